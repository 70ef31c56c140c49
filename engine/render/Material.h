#pragma once
// Named looks for line renderers, read from data/materials.json:
//   { "SilkThick": { "color": [1, 0.8, 0.2, 1], "texture": "assets/sprites/silk.svg", "lineTextureMode": "Tile" } }
// "color" is an RGBA array in [0, 1] or "#RRGGBB[AA]"; "texture" and "lineTextureMode" ("Stretch", the
// default, or "Tile") are optional.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Result.h"
#include "engine/render/Texture2D.h"

namespace engine {

/// Stretch maps the texture once along the whole line; Tile repeats it once per world unit of length.
enum class LineTextureMode { Stretch, Tile };

struct Material {
    std::string name;
    Color color = Color::White();
    /// Asset path of the texture; empty for plain colour.
    std::string texturePath;
    LineTextureMode lineTextureMode = LineTextureMode::Stretch;

    /// The texture, loaded on first use (null for plain colour).
    std::shared_ptr<const Texture2D> texture() const;

private:
    mutable std::shared_ptr<const Texture2D> _texture;
};

class MaterialLibrary {
public:
    static constexpr const char* DefaultName = "Default-Line";

    static MaterialLibrary& Instance();

    /// Adds (or replaces) the materials of a file; on any fault nothing of the file is kept and the error
    /// names the file, the material and the fault.
    Status Load(const std::string& path);
    /// Parses a document already read (tests; `source` names it in errors).
    Status LoadText(std::string_view json, const std::string& source);
    void Add(Material material);
    /// The material, or null for an unknown name. The default plain white material always exists.
    const Material* Find(std::string_view name) const;
    const Material& Default() const;
    std::vector<std::string> Names() const;
    void Clear();

private:
    MaterialLibrary();
    std::vector<std::unique_ptr<Material>> _materials;  // stable addresses: renderers keep pointers
};

}  // namespace engine
