#pragma once
// The SDL_Renderer backend. Frames are drawn straight into the window; with frame capture on they are drawn
// into a texture first and copied to the window, so the last frame can be read back (screenshots) at any
// time, also under the offscreen video driver. The copy is a full-screen draw of its own, so capture is
// asked for only where pictures are wanted (--screenshot, pixel tests).
//
// SDL picks the renderer: an accelerated one wherever one exists (under the offscreen driver that is OpenGL
// through Mesa's software rasteriser, in a browser WebGL), else SDL's own software renderer;
// SDL_RENDER_DRIVER=software (or opengl, opengles2) forces one by name. Consecutive draws of one texture
// reach SDL as one call, and opaque pictures with opaque tints are drawn without blending.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/SdlGeometryBatch.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class SdlTexture;

class SdlRenderer final : public Renderer {
public:
    /// Makes an SDL renderer for `window` (see above). Fails with SDL's message.
    static Result<std::unique_ptr<SdlRenderer>> Create(SDL_Window* window, bool vsync, bool captureFrames);
    ~SdlRenderer() override;

    int OutputWidth() const override { return _width; }
    int OutputHeight() const override { return _height; }
    std::string Name() const override;
    /// SDL's own software renderer (slow; its triangles are cut to sizes it draws correctly).
    bool IsSoftware() const { return _software; }

    void BeginFrame(Color background) override;
    void DrawGeometry(const TextureHandle* texture, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount) override;
    void SetClipRect(std::optional<Rect> pixelRect) override;
    void EndFrame() override;
    std::shared_ptr<TextureHandle> CreateTexture(int widthPixels, int heightPixels, const uint8_t* rgba) override;
    const TextureHandle* TextureFor(const Texture2D& texture, float pixelWidth, float pixelHeight) override;
    Status SaveScreenshot(const std::string& path) override;

    SDL_Renderer* sdlRenderer() const { return _renderer; }
    /// Textures rasterised so far (files x size buckets), for tests of the cache.
    size_t CachedTextureCount() const { return _cache.size(); }
    /// Waits until the frame presented last is drawn (reads a pixel of it back). GPUs and Mesa's rasteriser
    /// draw behind the caller's back; benchmarks call this so a frame's time is the time to its picture.
    void Finish();
    /// The largest picture side rasterised for a sprite: SDL's texture limit, at most 4096.
    int MaxTextureSize() const { return _maxTextureSize; }

private:
    friend class SdlTexture;
    SdlRenderer(SDL_Renderer* renderer, bool captureFrames);
    void RefreshOutputSize();
    void EnsureFrameTarget();
    /// Hands the gathered draws to SDL.
    void Flush();
    /// A texture is going away: draws gathered with it go to SDL first.
    void Release(SDL_Texture* texture);
    /// Software renderer only: the draw's triangles, cut where SDL would draw them wrongly.
    void AppendSoftwareSafe(const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                            int textureSize);
    std::shared_ptr<TextureHandle> Wrap(SDL_Texture* texture, int width, int height, bool opaque);
    const TextureHandle* Placeholder();
    std::shared_ptr<TextureHandle> Rasterise(const Texture2D& texture, int bucket);

    SDL_Renderer* _renderer;
    bool _captureFrames;
    bool _software = false;
    int _maxTextureSize = 4096;
    SDL_Texture* _target = nullptr;  // the frame, while capturing
    int _width = 0, _height = 0;
    int _targetWidth = 0, _targetHeight = 0;
    bool _targetFailed = false;  // reported once per size; frames then go straight to the window
    bool _frameOpen = false;
    SdlGeometryBatch _batch;
    std::vector<SDL_Vertex> _softwareScratch, _softwarePieces;
    // Rasterised pictures by (file, size bucket); looked up without copying the path (a frame asks for
    // every sprite's picture).
    struct PictureKeyLess {
        using is_transparent = void;
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            int order = std::string_view(a.first).compare(std::string_view(b.first));
            return order < 0 || (order == 0 && a.second < b.second);
        }
    };
    std::map<std::pair<std::string, int>, std::shared_ptr<TextureHandle>, PictureKeyLess> _cache;
    std::set<std::string> _failed;  // files whose rasterisation failed: reported once, placeholder after
    std::shared_ptr<TextureHandle> _placeholder;
};

}  // namespace engine
