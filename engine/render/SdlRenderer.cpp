/*
 * Draws each frame into an off-screen texture of the output's size and copies it to the window at
 * the end, which keeps the last frame readable for screenshots. A frame runs BeginFrame, then
 * DrawGeometry and SetClipRect calls, then EndFrame; the two in the middle turn y-up coordinates
 * into SDL's y-down ones. TextureFor supplies textures for the draws, rasterising files on demand
 * into a cache keyed by path and size bucket, with a placeholder for files that fail.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/render/SoftwareTriangles.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// Owns its SDL texture, so it must be released while the SDL renderer still exists: SDL frees a
// renderer's remaining textures along with it.
class SdlTexture final : public TextureHandle {
public:
    SdlTexture(SDL_Texture* texture, int w, int h) : TextureHandle(w, h), _texture(texture) {}
    ~SdlTexture() override { SDL_DestroyTexture(_texture); }
    SDL_Texture* get() const { return _texture; }

private:
    SDL_Texture* _texture;
};

SDL_Texture* Native(const TextureHandle* texture) {
    return texture ? static_cast<const SdlTexture*>(texture)->get() : nullptr;
}

// Rounds up to a power of two from 16 to 4096, so a picture whose drawn size varies reuses a few
// rasters: 100 gives 128, 5000 gives 4096.
int NextPowerOfTwo(float value) {
    int p = 16;
    while (p < value && p < 4096) p *= 2;
    return p;
}

}  // namespace

Result<std::unique_ptr<SdlRenderer>> SdlRenderer::Create(SDL_Window* window, bool vsync) {
    const char* driver = SDL_GetCurrentVideoDriver();
    bool offscreen = driver && std::strcmp(driver, "offscreen") == 0;
    Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (vsync && !offscreen ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* renderer = nullptr;
    if (!offscreen) renderer = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_ACCELERATED);
    // Also reached when no accelerated renderer could be made, so the kind in use is asked of SDL
    // below rather than assumed.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_SOFTWARE);
    if (!renderer) return Error{std::string("Cannot create the SDL renderer: ") + SDL_GetError()};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, software));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool software) : _renderer(renderer), _software(software) {
    RefreshOutputSize();
}

SdlRenderer::~SdlRenderer() {
    // Textures must go before their renderer.
    _cache.clear();
    _placeholder.reset();
    if (_target) SDL_DestroyTexture(_target);
    SDL_DestroyRenderer(_renderer);
}

// The target is reset first because SDL reports the size of the current render target while one is
// set, not the window's. Sizes stay at 1 or more, as SDL refuses a texture with a zero side. The
// window is left as the target, so BeginFrame must select the frame texture afterwards.
void SdlRenderer::RefreshOutputSize() {
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_GetRendererOutputSize(_renderer, &_width, &_height);
    _width = std::max(1, _width);
    _height = std::max(1, _height);
}

void SdlRenderer::BeginFrame(Color background) {
    _stats = {};
    RefreshOutputSize();
    // If creation fails, _target stays null, drawing goes straight to the window and the next
    // BeginFrame tries again.
    if (!_target || _targetWidth != _width || _targetHeight != _height) {
        if (_target) SDL_DestroyTexture(_target);
        _target = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, _width, _height);
        _targetWidth = _width;
        _targetHeight = _height;
        if (!_target) Log::Error("Cannot create the frame texture ({}x{}): {}", _width, _height, SDL_GetError());
    }
    SDL_SetRenderTarget(_renderer, _target);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, background.R8(), background.G8(), background.B8(), 255);
    SDL_RenderClear(_renderer);
    _frameOpen = true;
}

void SdlRenderer::DrawGeometry(const TextureHandle* texture, const Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount) {
    if (vertexCount <= 0) return;
    // The split arrays replace the caller's for the rest of this call, so the stats below count
    // the pieces.
    if (_software && texture &&
        HasOversizedTriangles(vertices, vertexCount, indices, indexCount, texture->width(), texture->height())) {
        SplitOversizedTriangles(vertices, vertexCount, indices, indexCount, texture->width(), texture->height(),
                                _splitVertices, _splitIndices);
        vertices = _splitVertices.data();
        vertexCount = static_cast<int>(_splitVertices.size());
        indices = _splitIndices.data();
        indexCount = static_cast<int>(_splitIndices.size());
    }
    ++_stats.drawCalls;
    _stats.vertices += vertexCount;
    _stats.triangles += (indices ? indexCount : vertexCount) / 3;
    // SDL wants y down from the top; ours runs up from the bottom.
    _vertexScratch.resize(sizeof(SDL_Vertex) * static_cast<size_t>(vertexCount));
    // SDL copies the vertices when it queues the draw, so one scratch buffer serves successive
    // draws.
    auto* out = reinterpret_cast<SDL_Vertex*>(_vertexScratch.data());
    float height = static_cast<float>(_height);
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        out[i].position = {v.position.x, height - v.position.y};
        out[i].color = {v.color.r, v.color.g, v.color.b, v.color.a};
        out[i].tex_coord = {v.uv.x, v.uv.y};
    }
    SDL_RenderGeometry(_renderer, Native(texture), out, vertexCount, indices, indices ? indexCount : 0);
}

void SdlRenderer::SetClipRect(std::optional<Rect> r) {
    if (!r) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    // SDL wants the top edge, which is yMax here: on a 720-pixel output a rect from y 100 to 150
    // starts at 720 - 150 = 570.
    SDL_Rect clip{static_cast<int>(r->xMin), static_cast<int>(static_cast<float>(_height) - r->yMax()),
                  static_cast<int>(r->width), static_cast<int>(r->height)};
    SDL_RenderSetClipRect(_renderer, &clip);
}

void SdlRenderer::EndFrame() {
    if (!_frameOpen) return;
    _frameOpen = false;
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);
    if (_target) SDL_RenderCopy(_renderer, _target, nullptr, nullptr);
    SDL_RenderPresent(_renderer);
}

// Expects rows of w * 4 bytes without padding. SDL copies the pixels, so the caller may free them
// afterwards. Returns null on failure.
std::shared_ptr<TextureHandle> SdlRenderer::CreateTexture(int w, int h, const uint8_t* rgba) {
    SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) {
        Log::Error("Cannot create a {}x{} texture: {}", w, h, SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, rgba, w * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return std::make_shared<SdlTexture>(texture, w, h);
}

// Built on first use and kept. If its creation fails the result is null, which draws untextured,
// and the next call tries again.
const TextureHandle* SdlRenderer::Placeholder() {
    if (!_placeholder) {
        // Magenta with a dark cross-hatch, so a missing picture is plain to see at any size.
        const int size = 16;
        std::vector<uint8_t> pixels(size * size * 4);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                bool dark = ((x / 4) + (y / 4)) % 2 == 1;
                uint8_t* p = &pixels[static_cast<size_t>((y * size + x) * 4)];
                p[0] = dark ? 128 : 255;
                p[1] = 0;
                p[2] = dark ? 128 : 255;
                p[3] = 255;
            }
        _placeholder = CreateTexture(size, size, pixels.data());
        if (_placeholder) SDL_SetTextureScaleMode(Native(_placeholder.get()), SDL_ScaleModeNearest);
    }
    return _placeholder.get();
}

std::shared_ptr<TextureHandle> SdlRenderer::Rasterise(const Texture2D& texture, int bucket) {
    std::string path = Texture2D::ResolvePath(texture.path());
    SDL_Surface* surface = nullptr;
    if (texture.kind() == Texture2D::Kind::Svg) {
        // Rasterise at the bucket's size, keeping the declared aspect.
        float scale = static_cast<float>(bucket) / static_cast<float>(std::max(texture.width(), texture.height()));
        // A 64x32 picture in bucket 256 has scale 4 and becomes 256x128. The minimum of 1 keeps a
        // very thin picture from rounding to an empty side.
        int w = std::max(1, static_cast<int>(static_cast<float>(texture.width()) * scale + 0.5f));
        int h = std::max(1, static_cast<int>(static_cast<float>(texture.height()) * scale + 0.5f));
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        if (rw) surface = IMG_LoadSizedSVG_RW(rw, w, h);
        // The SVG loader leaves the stream open, so it is closed here whether or not loading
        // worked.
        if (rw) SDL_RWclose(rw);
    } else {
        surface = IMG_Load(path.c_str());
    }
    if (!surface) {
        Log::Error("Sprite file '{}': cannot be rasterised ({}); drawing a placeholder", texture.path(),
                   IMG_GetError());
        // Recorded by path alone, so one failure covers all size buckets of the file.
        _failed.insert(texture.path());
        return nullptr;
    }
    SDL_Texture* native = SDL_CreateTextureFromSurface(_renderer, surface);
    // The handle carries the rasterised size, not the declared one; the software split measures
    // texels with it.
    int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!native) {
        Log::Error("Sprite file '{}': cannot make a texture ({})", texture.path(), SDL_GetError());
        _failed.insert(texture.path());
        return nullptr;
    }
    SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(native, SDL_ScaleModeLinear);
    return std::make_shared<SdlTexture>(native, w, h);
}

// Null stands for plain white, which DrawGeometry draws in vertex colours alone. Other pointers
// belong to the cache or the placeholder and stay valid as long as the renderer, since cache
// entries are not evicted before then.
const TextureHandle* SdlRenderer::TextureFor(const Texture2D& texture, float pixelWidth, float pixelHeight) {
    if (texture.isWhite()) return nullptr;
    if (texture.failed() || _failed.count(texture.path())) return Placeholder();
    int bucket = 0;  // bitmaps load once at their own size
    if (texture.kind() == Texture2D::Kind::Svg) {
        // The larger ratio serves both sides: a 64x32 picture drawn at 200x50 gets max(3.125,
        // 1.5625), so its long side needs 200 pixels and lands in bucket 256.
        float scale = std::max(pixelWidth / static_cast<float>(texture.width()),
                               pixelHeight / static_cast<float>(texture.height()));
        bucket = NextPowerOfTwo(scale * static_cast<float>(std::max(texture.width(), texture.height())));
    }
    auto key = std::make_pair(texture.path(), bucket);
    if (auto it = _cache.find(key); it != _cache.end()) return it->second.get();
    auto made = Rasterise(texture, bucket);
    if (!made) return Placeholder();
    return _cache.emplace(key, std::move(made)).first->second.get();
}

Status SdlRenderer::SaveScreenshot(const std::string& path) {
    if (!_target) return Error{"Cannot save screenshot '" + path + "': no frame has been drawn"};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, _targetWidth, _targetHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return Error{"Cannot save screenshot '" + path + "': " + SDL_GetError()};
    // SDL reads from the current target. Within an open frame the frame texture stays selected,
    // because later draws belong there; otherwise the window is restored.
    SDL_SetRenderTarget(_renderer, _target);
    int read = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch);
    if (!_frameOpen) SDL_SetRenderTarget(_renderer, nullptr);
    Status status;
    if (read != 0) {
        status = Error{"Cannot save screenshot '" + path + "': " + SDL_GetError()};
    } else if (IMG_SavePNG(surface, path.c_str()) != 0) {
        status = Error{"Cannot save screenshot '" + path + "': " + IMG_GetError()};
    }
    SDL_FreeSurface(surface);
    return status;
}

}  // namespace engine
