// The JSON side of materials (nlohmann is slow to compile: kept to this file).
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/data/JsonFile.h"
#include "engine/render/Material.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Errors from here carry just the fault; LoadText puts the file and material names in front.
Result<Color> ParseColor(const Json& value) {
    if (value.is_array()) {
        if (value.size() < 3 || value.size() > 4) return Error{"\"color\" needs 3 or 4 numbers"};
        // A three-number array leaves the last entry at 1, so [1, 0.8, 0.2] comes out opaque.
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number()) return Error{"\"color\" holds a non-number"};
            // Beyond a float's range the value would be infinite (and the conversion undefined).
            double channel = value[i].get<double>();
            // The test is a negated <= so that a NaN, which fails every ordered comparison, is
            // refused along with infinities.
            if (!(std::fabs(channel) <= std::numeric_limits<float>::max()))
                return Error{"\"color\" holds a number too large (" + value[i].dump() + ")"};
            c[i] = static_cast<float>(channel);
        }
        return Color{c[0], c[1], c[2], c[3]};
    }
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return Error{"\"color\" is not #RRGGBB[AA]"};
        unsigned long bits = 0;
        try {
            bits = std::stoul(text.substr(1), nullptr, 16);
        } catch (...) {
            return Error{"\"color\" is not #RRGGBB[AA]"};
        }
        // Six digits get an opaque alpha so both forms share one layout: #FF8000 becomes
        // 0xFF8000FF, from which channel(24) gives 255 / 255 = 1 and channel(16) gives 128 / 255,
        // about 0.5.
        if (text.size() == 7) bits = (bits << 8) | 0xff;
        auto channel = [&](int shift) { return static_cast<float>((bits >> shift) & 0xff) / 255.0f; };
        return Color{channel(24), channel(16), channel(8), channel(0)};
    }
    return Error{"\"color\" must be an array or a string"};
}

// Starts from Material's defaults and overwrites the keys present, so an empty object gives a
// white, untextured, stretched material. An unknown key is an error, so a misspelt one cannot pass
// unnoticed. The texture path is just stored; the image loads on the first call of texture().
Result<Material> ParseMaterial(const std::string& name, const Json& body) {
    if (!body.is_object()) return Error{"must be an object"};
    Material m;
    m.name = name;
    for (auto& [key, value] : body.items()) {
        if (key == "color") {
            auto color = ParseColor(value);
            if (!color) return Error{color.ErrorMessage()};
            m.color = color.Value();
        } else if (key == "texture") {
            if (!value.is_string()) return Error{"\"texture\" must be a string"};
            m.texturePath = value.get<std::string>();
        } else if (key == "lineTextureMode") {
            std::string mode = value.is_string() ? value.get<std::string>() : "";
            if (mode == "Stretch") {
                m.lineTextureMode = LineTextureMode::Stretch;
            } else if (mode == "Tile") {
                m.lineTextureMode = LineTextureMode::Tile;
            } else {
                return Error{"\"lineTextureMode\" must be \"Stretch\" or \"Tile\""};
            }
        } else {
            return Error{"unknown key \"" + key + "\""};
        }
    }
    return m;
}

}  // namespace

Status MaterialLibrary::Load(const std::string& path) {
    std::ifstream file(path);
    if (!file) return Error{"Materials file '" + path + "': cannot be opened"};
    std::stringstream text;
    text << file.rdbuf();
    return LoadText(text.str(), path);
}

Status MaterialLibrary::LoadText(std::string_view text, const std::string& source) {
    Json document;
    if (Status parsed = data::ParseJsonText(text, source, document); !parsed) return parsed;
    if (!document.is_object()) return Error{"Materials file '" + source + "': the top level must be an object"};
    // Materials wait here until the whole document has passed: a fault in the third must not leave
    // the first two in the library.
    std::vector<Material> parsed;
    for (auto& [name, body] : document.items()) {
        auto material = ParseMaterial(name, body);
        if (!material) return Error{"Materials file '" + source + "', material \"" + name + "\": " + material.ErrorMessage()};
        parsed.push_back(std::move(material.Value()));
    }
    // Add overwrites a material of the same name in place, so pointers held by renderers stay
    // valid and see the new values. The overwrite also drops the cached texture, since a freshly
    // parsed material has none yet. Materials the document does not name stay as they are.
    for (auto& m : parsed) Add(std::move(m));
    return Status::Success();
}

}  // namespace engine
