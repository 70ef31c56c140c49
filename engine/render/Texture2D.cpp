/*
 * Finds out an image's kind and pixel size without keeping its pixels, and shares one immutable
 * texture object per path. Load looks in the cache under a lock, and on a miss resolves the path
 * against the asset root and probes the file by its extension. A probe reports trouble through its
 * fault text, which Load turns into a logged error and a placeholder-sized texture, so callers
 * always get an object.
 */
#include "engine/render/Texture2D.h"

#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <regex>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int PlaceholderSize = 64;

struct ImageProbe {
    Texture2D::Kind kind = Texture2D::Kind::Bitmap;
    int width = 0, height = 0;
    std::string fault;  // empty when the file reads as an image
};

// Ignores ASCII case in the text only, so the suffix must be given in lower case: "LEAF.SVG" ends
// with ".svg".
bool EndsWith(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i) {
        char a = text[text.size() - suffix.size() + i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (a != suffix[i]) return false;
    }
    return true;
}

// Gives 0 when the attribute is missing or has a unit other than px, such as "100%", which sends
// the caller to the view box. The leading whitespace in the pattern keeps "stroke-width" from
// passing for "width".
float SvgLength(const std::string& tag, const char* attribute) {
    std::regex pattern(std::string("\\s") + attribute + "\\s*=\\s*[\"']\\s*([0-9.]+)\\s*(px)?\\s*[\"']");
    std::smatch match;
    if (std::regex_search(tag, match, pattern)) return std::stof(match[1].str());
    return 0.0f;
}

// The size an SVG declares: width and height in pixels, else the view box. Only the root tag is read, so
// a malformed body is caught when the backend rasterises it.
void ProbeSvg(const std::string& text, ImageProbe& probe) {
    probe.kind = Texture2D::Kind::Svg;
    size_t start = text.find("<svg");
    size_t end = start == std::string::npos ? start : text.find('>', start);
    if (end == std::string::npos) {
        probe.fault = "not an SVG image (no complete <svg> element)";
        return;
    }
    std::string tag = text.substr(start, end - start);
    float w = SvgLength(tag, "width"), h = SvgLength(tag, "height");
    std::smatch match;
    static const std::regex viewBox("viewBox\\s*=\\s*[\"']\\s*[-0-9.]+[\\s,]+[-0-9.]+[\\s,]+([0-9.]+)[\\s,]+([0-9.]+)");
    // One missing length replaces both, so the two come from the same source: width="200" without
    // a height and a view box of "0 0 24 24" gives 24 x 24, not 200 x 24.
    if ((w <= 0 || h <= 0) && std::regex_search(tag, match, viewBox)) {
        w = std::stof(match[1].str());
        h = std::stof(match[2].str());
    }
    if (w <= 0 || h <= 0) {
        probe.fault = "SVG declares no size (width/height or viewBox)";
        return;
    }
    // Rounds to the nearest pixel, 23.5 to 24, and keeps a tiny positive size such as 0.3 from
    // becoming 0.
    probe.width = std::max(1, static_cast<int>(w + 0.5f));
    probe.height = std::max(1, static_cast<int>(h + 0.5f));
}

void ProbePng(const std::string& bytes, ImageProbe& probe) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes cover the signature (8), the chunk's length and type (4 each), and the width and
    // height (4 each), so the reads at 16 and 20 stay inside the data.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), signature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0) {
        probe.fault = "not a PNG image";
        return;
    }
    // Big-endian: the bytes 0, 0, 1, 0 give 256. They are read as unsigned so that a byte above
    // 127 does not spread its sign into the higher ones.
    auto be32 = [&](size_t at) {
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        return static_cast<int>((uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3]);
    };
    probe.width = be32(16);
    probe.height = be32(20);
    // A value with the top bit set turns negative in the conversion to int and is refused here
    // too.
    if (probe.width <= 0 || probe.height <= 0) probe.fault = "PNG declares an empty size";
}

ImageProbe Probe(const std::string& path) {
    ImageProbe probe;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        probe.fault = "file not found";
        return probe;
    }
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (EndsWith(path, ".svg")) {
        ProbeSvg(bytes, probe);
    } else if (EndsWith(path, ".png")) {
        ProbePng(bytes, probe);
    } else {
        // Other formats: let SDL_image decode it once to learn the size.
        SDL_Surface* surface = IMG_Load(path.c_str());
        if (!surface) {
            probe.fault = std::string("cannot be read as an image: ") + IMG_GetError();
            return probe;
        }
        probe.width = surface->w;
        probe.height = surface->h;
        SDL_FreeSurface(surface);
    }
    return probe;
}

/// Looks paths up as views: drawing asks for its textures by path every frame.
struct PathHash {
    using is_transparent = void;
    size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
};

struct Cache {
    std::mutex mutex;
    std::string root;
    // Keyed by the path as the caller wrote it, before the root is added; two spellings of one
    // file get separate entries.
    std::unordered_map<std::string, std::shared_ptr<const Texture2D>, PathHash, std::equal_to<>> byPath;
};
Cache& TheCache() {
    static Cache cache;
    return cache;
}

}  // namespace

Texture2D::Texture2D(std::string path, Kind kind, int w, int h, bool failed)
    : _path(std::move(path)), _kind(kind), _width(w), _height(h), _failed(failed) {}

std::shared_ptr<const Texture2D> Texture2D::whiteTexture() {
    static const auto white = std::make_shared<const Texture2D>("", Kind::White, 4, 4, false);
    return white;
}

void Texture2D::SetAssetRoot(std::string root) {
    std::lock_guard lock(TheCache().mutex);
    TheCache().root = std::move(root);
}

// With the root "data", "a/b.png" becomes "data/a/b.png"; a path starting with '/' is left as it
// is.
std::string Texture2D::ResolvePath(std::string_view path) {
    const std::string& root = TheCache().root;
    if (root.empty() || (!path.empty() && path.front() == '/')) return std::string(path);
    return root + "/" + std::string(path);
}

// Textures still held elsewhere live on through their shared pointers; the next Load of the same
// path makes a different object, which Sprite::Load detects by comparing pointers.
void Texture2D::ClearCache() {
    std::lock_guard lock(TheCache().mutex);
    TheCache().byPath.clear();
}

std::shared_ptr<const Texture2D> Texture2D::Load(std::string_view path) {
    Cache& cache = TheCache();
    // Held while the file is read, so two threads asking for the same new path probe it once and
    // share the result.
    std::lock_guard lock(cache.mutex);
    if (auto it = cache.byPath.find(path); it != cache.byPath.end()) return it->second;
    std::string key(path);
    ImageProbe probe = Probe(ResolvePath(path));
    std::shared_ptr<const Texture2D> texture;
    if (probe.fault.empty()) {
        texture = std::make_shared<const Texture2D>(key, probe.kind, probe.width, probe.height, false);
    } else {
        Log::Error("Sprite file '{}': {}; drawing a placeholder", key, probe.fault);
        texture = std::make_shared<const Texture2D>(key, probe.kind, PlaceholderSize, PlaceholderSize, true);
    }
    // Failures are cached as well, so a bad file is not read and logged again at each request
    // until the cache is cleared.
    cache.byPath.emplace(key, texture);
    return texture;
}

}  // namespace engine
