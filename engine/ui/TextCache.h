#pragma once
// Text rasterised with SDL_ttf (DejaVu Sans), one texture per string, pixel size and wrap width, kept for
// reuse frame after frame. One cache per renderer: its textures belong to that backend.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/Result.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Renderer;

/// White text on a transparent background (tinted when drawn), rows top to bottom.
struct TextPixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

/// The font of FontPath measured with SDL_ttf (no renderer needed, so layouts are the same headless). A
/// missing font measures as an estimate; drawing then reports the fault.
class FontMetrics final : public TextMetrics {
public:
    FontMetrics();
    int LineHeight(int pixelSize) override;
    int Width(std::string_view text, int pixelSize) override;

private:
    std::string _path;
    std::string _scratch;
};

class TextCache {
public:
    struct Entry {
        std::shared_ptr<TextureHandle> texture;
        int width = 0, height = 0;
    };

    /// The font file used: assets/fonts/DejaVuSans.ttf under the asset root, then the copy the build made,
    /// then the system's fonts-dejavu-core. Empty when none exists.
    static std::string FontPath();
    /// Rasterises one string at `pixelSize` (wrapped at `wrapWidthPixels` when above 0, at newlines always).
    /// Fails naming the font file or SDL_ttf's fault.
    static Result<TextPixels> Rasterise(const std::string& text, int pixelSize, int wrapWidthPixels = 0);

    /// The cached texture (made on first use); null texture for empty text, a failure (logged once) or a
    /// headless renderer.
    const Entry& Get(Renderer& renderer, const std::string& text, int pixelSize, int wrapWidthPixels);
    size_t size() const { return _entries.size(); }
    void Clear() { _entries.clear(); }

private:
    using Key = std::tuple<std::string, int, int>;
    // Looked up by a view every frame, so a warm frame copies no string.
    std::map<Key, Entry, std::less<>> _entries;
    bool _reported = false;
};

}  // namespace engine
