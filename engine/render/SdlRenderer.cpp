#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/SdlSoftwareTriangles.h"
#include "engine/render/Texture2D.h"

namespace engine {

/// A texture of one SdlRenderer; tells it when it goes, so draws still gathered with it reach SDL first.
class SdlTexture final : public TextureHandle {
public:
    SdlTexture(SdlRenderer& owner, SDL_Texture* texture, int w, int h, bool opaque)
        : TextureHandle(w, h, opaque), _owner(owner), _texture(texture) {}
    ~SdlTexture() override {
        _owner.Release(_texture);
        SDL_DestroyTexture(_texture);
    }
    SDL_Texture* get() const { return _texture; }

private:
    SdlRenderer& _owner;
    SDL_Texture* _texture;
};

namespace {

constexpr int kLargestPicture = 4096;

SDL_Texture* Native(const TextureHandle* texture) {
    return texture ? static_cast<const SdlTexture*>(texture)->get() : nullptr;
}

int NextPowerOfTwo(float value, int largest) {
    int p = 16;
    while (p < value && p < largest) p *= 2;
    return std::min(p, largest);
}

// Scans the alpha of a 32-bit surface; any other layout counts as translucent (it is then blended, which
// is always correct).
bool AllOpaque(SDL_Surface* surface) {
    const SDL_PixelFormat* format = surface->format;
    if (format->Amask == 0) return true;
    if (format->BytesPerPixel != 4) return false;
    bool opaque = true;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    for (int y = 0; y < surface->h && opaque; ++y) {
        const auto* bytes = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        const auto* row = reinterpret_cast<const Uint32*>(bytes);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] & format->Amask) != format->Amask) {
                opaque = false;
                break;
            }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return opaque;
}

bool AllOpaque(const uint8_t* rgba, int w, int h) {
    for (size_t i = 3, n = static_cast<size_t>(w) * static_cast<size_t>(h) * 4; i < n; i += 4)
        if (rgba[i] != 255) return false;
    return true;
}

// SDL wants y down from the top; ours runs up from the bottom. SDL refuses a whole draw with a texture
// coordinate outside [0, 1], so those are clamped.
void ToSdl(const Vertex* in, int count, float height, SDL_Vertex* out) {
    for (int i = 0; i < count; ++i) {
        const Vertex& v = in[i];
        out[i].position = {v.position.x, height - v.position.y};
        out[i].color = {v.color.r, v.color.g, v.color.b, v.color.a};
        out[i].tex_coord = {std::clamp(v.uv.x, 0.0f, 1.0f), std::clamp(v.uv.y, 0.0f, 1.0f)};
    }
}

}  // namespace

Result<std::unique_ptr<SdlRenderer>> SdlRenderer::Create(SDL_Window* window, bool vsync, bool captureFrames) {
    const char* driver = SDL_GetCurrentVideoDriver();
    bool offscreen = driver && std::strcmp(driver, "offscreen") == 0;
    Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (vsync && !offscreen ? SDL_RENDERER_PRESENTVSYNC : 0);
    // SDL tries the driver SDL_RENDER_DRIVER names, then its drivers in order, accelerated ones first.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_SOFTWARE);
    if (!renderer) return Error{std::string("Cannot create the SDL renderer: ") + SDL_GetError()};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, captureFrames));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool captureFrames)
    : _renderer(renderer), _captureFrames(captureFrames) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        _software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        int limit = std::min(info.max_texture_width, info.max_texture_height);
        if (limit > 0) _maxTextureSize = std::min(kLargestPicture, limit);
    }
    RefreshOutputSize();
}

SdlRenderer::~SdlRenderer() {
    // Textures must go before their renderer.
    _batch.Clear();
    _cache.clear();
    _placeholder.reset();
    if (_target) SDL_DestroyTexture(_target);
    SDL_DestroyRenderer(_renderer);
}

std::string SdlRenderer::Name() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(_renderer, &info) != 0 || !info.name) return "unknown";
    return info.name;
}

void SdlRenderer::RefreshOutputSize() {
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_GetRendererOutputSize(_renderer, &_width, &_height);
    _width = std::max(1, _width);
    _height = std::max(1, _height);
}

void SdlRenderer::EnsureFrameTarget() {
    if (!_captureFrames) return;
    bool sameSize = _targetWidth == _width && _targetHeight == _height;
    if (sameSize && (_target || _targetFailed)) return;
    if (_target) SDL_DestroyTexture(_target);
    _target = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, _width, _height);
    _targetWidth = _width;
    _targetHeight = _height;
    _targetFailed = !_target;
    if (!_target) {
        Log::Error("Cannot create the {}x{} frame texture ({}): drawing straight to the window; no screenshots",
                   _width, _height, SDL_GetError());
        return;
    }
    // The frame replaces the window's picture pixel for pixel: no blending, no filtering.
    SDL_SetTextureBlendMode(_target, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(_target, SDL_ScaleModeNearest);
}

void SdlRenderer::BeginFrame(Color background) {
    _stats = {};
    _batch.Clear();
    RefreshOutputSize();
    EnsureFrameTarget();
    SDL_SetRenderTarget(_renderer, _target);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, background.R8(), background.G8(), background.B8(), 255);
    SDL_RenderClear(_renderer);
    _frameOpen = true;
}

void SdlRenderer::DrawGeometry(const TextureHandle* texture, const Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount) {
    int count = indices ? indexCount : vertexCount;
    if (vertexCount <= 0 || count < 3) return;
    ++_stats.drawCalls;
    _stats.vertices += vertexCount;
    _stats.triangles += count / 3;

    // Opaque pictures under opaque tints replace what is below: no blending, which spares the GPU (and
    // Mesa's and SDL's software rasterisers far more) reading the frame back.
    bool opaque = !texture || texture->opaque();
    for (int i = 0; i < vertexCount && opaque; ++i) opaque = vertices[i].color.a == 255;
    SDL_BlendMode blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    SDL_Texture* native = Native(texture);
    if (!_batch.Accepts(native, blend)) Flush();
    if (_batch.empty()) _batch.Begin(native, blend);

    if (_software) {
        AppendSoftwareSafe(vertices, vertexCount, indices, count,
                           texture ? std::max(texture->width(), texture->height()) : 0);
        return;
    }
    int first = _batch.vertexCount();
    ToSdl(vertices, vertexCount, static_cast<float>(_height), _batch.AddVertices(vertexCount));
    if (indices) {
        _batch.AddIndices(indices, count, first);
    } else {
        _batch.AddSequentialIndices(count, first);
    }
}

void SdlRenderer::AppendSoftwareSafe(const Vertex* vertices, int vertexCount, const int* indices, int count,
                                     int textureSize) {
    _softwareScratch.resize(static_cast<size_t>(vertexCount));
    ToSdl(vertices, vertexCount, static_cast<float>(_height), _softwareScratch.data());
    SoftwareTriangleLimits limits{.widthPixels = _width, .heightPixels = _height, .textureSizePixels = textureSize};
    auto corner = [&](int i) -> const SDL_Vertex& {
        return _softwareScratch[static_cast<size_t>(indices ? indices[i] : i)];
    };
    bool allSafe = true;
    for (int i = 0; i + 2 < count && allSafe; i += 3)
        allSafe = IsSafeForSoftware(corner(i), corner(i + 1), corner(i + 2), limits);
    int first = _batch.vertexCount();
    if (allSafe) {
        std::copy(_softwareScratch.begin(), _softwareScratch.end(), _batch.AddVertices(vertexCount));
        if (indices) {
            _batch.AddIndices(indices, count, first);
        } else {
            _batch.AddSequentialIndices(count, first);
        }
        return;
    }
    std::vector<SDL_Vertex>& pieces = _softwarePieces;
    pieces.clear();
    for (int i = 0; i + 2 < count; i += 3)
        AppendSoftwareSafeTriangle(corner(i), corner(i + 1), corner(i + 2), limits, pieces);
    int n = static_cast<int>(pieces.size());
    std::copy(pieces.begin(), pieces.end(), _batch.AddVertices(n));
    _batch.AddSequentialIndices(n, first);
}

void SdlRenderer::Flush() {
    if (_batch.Flush(_renderer)) ++_stats.batches;
}

void SdlRenderer::Release(SDL_Texture* texture) {
    if (!_batch.empty() && _batch.texture() == texture) Flush();
}

void SdlRenderer::SetClipRect(std::optional<Rect> r) {
    Flush();
    if (!r) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    SDL_Rect clip{static_cast<int>(r->xMin), static_cast<int>(static_cast<float>(_height) - r->yMax()),
                  static_cast<int>(r->width), static_cast<int>(r->height)};
    SDL_RenderSetClipRect(_renderer, &clip);
}

void SdlRenderer::EndFrame() {
    if (!_frameOpen) return;
    Flush();
    _frameOpen = false;
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);
    if (_target) SDL_RenderCopy(_renderer, _target, nullptr, nullptr);
    SDL_RenderPresent(_renderer);
}

void SdlRenderer::Finish() {
    Uint32 pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_RenderReadPixels(_renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}

std::shared_ptr<TextureHandle> SdlRenderer::Wrap(SDL_Texture* texture, int width, int height, bool opaque) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return std::make_shared<SdlTexture>(*this, texture, width, height, opaque);
}

std::shared_ptr<TextureHandle> SdlRenderer::CreateTexture(int w, int h, const uint8_t* rgba) {
    SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) {
        Log::Error("Cannot create a {}x{} texture: {}", w, h, SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, rgba, w * 4);
    return Wrap(texture, w, h, AllOpaque(rgba, w, h));
}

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
        int w = std::max(1, static_cast<int>(static_cast<float>(texture.width()) * scale + 0.5f));
        int h = std::max(1, static_cast<int>(static_cast<float>(texture.height()) * scale + 0.5f));
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        if (rw) surface = IMG_LoadSizedSVG_RW(rw, w, h);
        if (rw) SDL_RWclose(rw);
    } else {
        surface = IMG_Load(path.c_str());
    }
    if (!surface) {
        Log::Error("Sprite file '{}': cannot be rasterised ({}); drawing a placeholder", texture.path(),
                   IMG_GetError());
        _failed.insert(texture.path());
        return nullptr;
    }
    SDL_Texture* native = SDL_CreateTextureFromSurface(_renderer, surface);
    int w = surface->w, h = surface->h;
    bool opaque = native && AllOpaque(surface);
    SDL_FreeSurface(surface);
    if (!native) {
        Log::Error("Sprite file '{}': cannot make a texture ({})", texture.path(), SDL_GetError());
        _failed.insert(texture.path());
        return nullptr;
    }
    return Wrap(native, w, h, opaque);
}

const TextureHandle* SdlRenderer::TextureFor(const Texture2D& texture, float pixelWidth, float pixelHeight) {
    if (texture.isWhite()) return nullptr;
    if (texture.failed() || _failed.count(texture.path())) return Placeholder();
    int bucket = 0;  // bitmaps load once at their own size
    if (texture.kind() == Texture2D::Kind::Svg) {
        float scale = std::max(pixelWidth / static_cast<float>(texture.width()),
                               pixelHeight / static_cast<float>(texture.height()));
        bucket = NextPowerOfTwo(scale * static_cast<float>(std::max(texture.width(), texture.height())),
                                _maxTextureSize);
    }
    if (auto it = _cache.find(std::pair<std::string_view, int>(texture.path(), bucket)); it != _cache.end())
        return it->second.get();
    auto made = Rasterise(texture, bucket);
    if (!made) return Placeholder();
    return _cache.emplace(std::make_pair(texture.path(), bucket), std::move(made)).first->second.get();
}

Status SdlRenderer::SaveScreenshot(const std::string& path) {
    if (!_captureFrames) return Error{"Cannot save screenshot '" + path + "': frame capture is off"};
    if (!_target) return Error{"Cannot save screenshot '" + path + "': no frame has been drawn"};
    if (_frameOpen) Flush();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, _targetWidth, _targetHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return Error{"Cannot save screenshot '" + path + "': " + SDL_GetError()};
    SDL_SetRenderTarget(_renderer, _target);
    int read = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch);
    if (!_frameOpen) SDL_SetRenderTarget(_renderer, nullptr);
    Status status;
    if (read != 0) {
        status = Error{"Cannot save screenshot '" + path + "': " + SDL_GetError()};
    } else if (SDL_RWops* file = SDL_RWFromFile(path.c_str(), "wb"); !file) {
        status = Error{"Cannot save screenshot '" + path + "': " + SDL_GetError()};
    } else {
        // The file is closed here, not by IMG_SavePNG_RW: a full disk often shows only when the last
        // buffered bytes are flushed on close, and IMG_SavePNG ignores that result.
        int saved = IMG_SavePNG_RW(surface, file, 0);
        std::string fault = saved != 0 ? IMG_GetError() : "";
        int closed = SDL_RWclose(file);
        if (saved == 0 && closed != 0) fault = SDL_GetError();
        if (saved != 0 || closed != 0) status = Error{"Cannot save screenshot '" + path + "': " + fault};
    }
    SDL_FreeSurface(surface);
    return status;
}

}  // namespace engine
