/*
 * Finds the font file, measures text with it and turns strings into cached textures. FontMetrics
 * and Rasterise both take their fonts from one shared FontShelf, so a layout is measured with the
 * same font at the same size as it is drawn. Get rasterises a string on its first use and returns
 * the stored entry afterwards. Without a font, measuring falls back to estimates and drawing
 * yields entries with no texture.
 */
#include "engine/ui/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {
constexpr const char* kFontAsset = "assets/fonts/DejaVuSans.ttf";
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// A busy HUD rewrites a few counters; far more strings than this means text that changes every frame.
constexpr size_t kMaxEntries = 512;

// The error_code overload reports a failed query as false instead of throwing.
bool Exists(const std::string& path) {
    std::error_code ignored;
    return !path.empty() && std::filesystem::is_regular_file(path, ignored);
}

// Fonts by file and pixel size, opened once and kept for the run. At exit they are closed, and SDL_ttf with
// them when it was started here, so nothing of theirs outlives the program's own memory.
class FontShelf {
public:
    ~FontShelf() {
        for (auto& [key, font] : _fonts)
            if (font) TTF_CloseFont(font);
        // Fonts must be closed before this call, as TTF_Quit shuts down the library they belong
        // to.
        if (_startedTtf) TTF_Quit();
    }

    TTF_Font* OfSize(const std::string& path, int pixelSize, std::string& error) {
        if (!TTF_WasInit()) {
            if (TTF_Init() != 0) {
                error = std::string("SDL_ttf cannot start: ") + TTF_GetError();
                return nullptr;
            }
            _startedTtf = true;
        }
        // A failed open leaves null in the map, so the next request for that font and size tries
        // again.
        auto& font = _fonts[{path, pixelSize}];
        if (!font) font = TTF_OpenFont(path.c_str(), pixelSize);
        if (!font) error = path + ": cannot open the font: " + TTF_GetError();
        return font;
    }

private:
    std::map<std::pair<std::string, int>, TTF_Font*> _fonts;
    bool _startedTtf = false;
};

TTF_Font* FontOfSize(const std::string& path, int pixelSize, std::string& error) {
    // Built on first use and destroyed at exit, which is when the fonts are closed.
    static FontShelf shelf;
    return shelf.OfSize(path, pixelSize, error);
}
}  // namespace

FontMetrics::FontMetrics() : _path(TextCache::FontPath()) {}

int FontMetrics::LineHeight(int pixelSize) {
    std::string error;
    TTF_Font* font = _path.empty() ? nullptr : FontOfSize(_path, std::max(1, pixelSize), error);
    // DejaVu's own line spacing, for an estimate that keeps layouts sane without the font.
    return font ? TTF_FontLineSkip(font) : static_cast<int>(std::ceil(pixelSize * 1.17f));
}

int FontMetrics::Width(std::string_view text, int pixelSize) {
    std::string error;
    TTF_Font* font = _path.empty() ? nullptr : FontOfSize(_path, std::max(1, pixelSize), error);
    // A string_view need not end in a null character, but TTF_SizeUTF8 needs one; the member
    // buffer can be reused between calls.
    _scratch.assign(text);
    int width = 0;
    if (font && TTF_SizeUTF8(font, _scratch.c_str(), &width, nullptr) == 0) return width;
    // Counts bytes, not characters: 4 bytes at size 16 give 38.4, rounded up to 39.
    return static_cast<int>(std::ceil(pixelSize * 0.6f * static_cast<float>(text.size())));
}

std::string TextCache::FontPath() {
    if (std::string asset = Texture2D::ResolvePath(kFontAsset); Exists(asset)) return asset;
#ifdef SPIDER_BUILD_ASSETS_DIR
    if (std::string built = std::string(SPIDER_BUILD_ASSETS_DIR) + "/fonts/DejaVuSans.ttf"; Exists(built)) return built;
#endif
    return Exists(kSystemFont) ? kSystemFont : "";
}

Result<TextPixels> TextCache::Rasterise(const std::string& text, int pixelSize, int wrapWidthPixels) {
    std::string path = FontPath();
    if (path.empty())
        return Error{std::string("no font: neither ") + kFontAsset + " nor " + kSystemFont + " exists"};
    std::string error;
    TTF_Font* font = FontOfSize(path, std::max(1, pixelSize), error);
    if (!font) return Error{error};
    SDL_Color white{255, 255, 255, 255};
    // A wrap width of 0 breaks at newlines only. The glyphs are white so that the tint given at
    // drawing sets their colour.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                           static_cast<Uint32>(std::max(0, wrapWidthPixels)));
    if (!rendered) return Error{"cannot render text \"" + text + "\": " + TTF_GetError()};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the check, so a failed conversion does not leak the first surface.
    SDL_FreeSurface(rendered);
    if (!rgba) return Error{std::string("cannot convert rendered text: ") + SDL_GetError()};
    TextPixels pixels;
    pixels.width = rgba->w;
    pixels.height = rgba->h;
    pixels.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    // Copied row by row, because a surface's pitch may be larger than its width times 4, while the
    // output is tightly packed.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(pixels.rgba.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch, rgba->w * 4);
    SDL_FreeSurface(rgba);
    return pixels;
}

const TextCache::Entry& TextCache::Get(Renderer& renderer, const std::string& text, int pixelSize, int wrap) {
    static const Entry none;
    if (text.empty() || renderer.IsHeadless()) return none;
    // The look-up uses a view; a Key with its own string is built only on a miss.
    if (auto it = _entries.find(KeyView(text, pixelSize, wrap)); it != _entries.end())
        return it->second;
    Key key{text, pixelSize, wrap};
    // Clearing ends every reference returned earlier, so a caller must finish with an entry before
    // it calls Get again.
    if (_entries.size() >= kMaxEntries) _entries.clear();
    Entry entry;
    auto pixels = Rasterise(text, pixelSize, wrap);
    if (pixels) {
        entry.width = pixels->width;
        entry.height = pixels->height;
        entry.texture = renderer.CreateTexture(pixels->width, pixels->height, pixels->rgba.data());
    } else if (!_reported) {
        _reported = true;
        Log::Error("Text: {}", pixels.ErrorMessage());
    }
    // A failed string is stored as well, without a texture, so it is not rasterised again on each
    // frame while it stays cached.
    return _entries.emplace(std::move(key), std::move(entry)).first->second;
}

}  // namespace engine
