#include "engine/render/Material.h"

namespace engine {

std::shared_ptr<const Texture2D> Material::texture() const {
    if (texturePath.empty()) return nullptr;
    if (!_texture) _texture = Texture2D::Load(texturePath);
    return _texture;
}

MaterialLibrary& MaterialLibrary::Instance() {
    static MaterialLibrary library;
    return library;
}

MaterialLibrary::MaterialLibrary() { Clear(); }

void MaterialLibrary::Add(Material material) {
    for (auto& existing : _materials) {
        if (existing->name == material.name) {
            // Renderers hold pointers: replace in place.
            *existing = std::move(material);
            return;
        }
    }
    _materials.push_back(std::make_unique<Material>(std::move(material)));
}

const Material* MaterialLibrary::Find(std::string_view name) const {
    for (auto& m : _materials)
        if (m->name == name) return m.get();
    return nullptr;
}

const Material& MaterialLibrary::Default() const { return *_materials.front(); }

std::vector<std::string> MaterialLibrary::Names() const {
    std::vector<std::string> names;
    for (auto& m : _materials) names.push_back(m->name);
    return names;
}

void MaterialLibrary::Clear() {
    // Clearing keeps the default so lines always have something to draw with. Pointers to other materials
    // die here: only tests and a full reload clear.
    _materials.clear();
    Material fallback;
    fallback.name = DefaultName;
    _materials.push_back(std::make_unique<Material>(std::move(fallback)));
}

}  // namespace engine
