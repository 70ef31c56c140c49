#pragma once
// The SDL_Renderer backend. Frames are drawn into a target texture and copied to the window, so the last
// frame can be read back (screenshots) at any time, also under the offscreen video driver.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class SdlRenderer final : public Renderer {
public:
    /// Makes an SDL renderer for `window` (accelerated when available, else software; software always under
    /// the offscreen driver). Fails with SDL's message.
    static Result<std::unique_ptr<SdlRenderer>> Create(SDL_Window* window, bool vsync);
    ~SdlRenderer() override;

    int OutputWidth() const override { return _width; }
    int OutputHeight() const override { return _height; }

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

private:
    SdlRenderer(SDL_Renderer* renderer, bool software);
    void RefreshOutputSize();
    const TextureHandle* Placeholder();
    std::shared_ptr<TextureHandle> Rasterise(const Texture2D& texture, int bucket);

    SDL_Renderer* _renderer;
    SDL_Texture* _target = nullptr;
    int _width = 0, _height = 0;
    int _targetWidth = 0, _targetHeight = 0;
    bool _frameOpen = false;
    /// SDL's software rasteriser: large textured triangles are split for it (SoftwareTriangles.h).
    bool _software = false;
    std::vector<unsigned char> _vertexScratch;
    std::vector<Vertex> _splitVertices;
    std::vector<int> _splitIndices;
    std::map<std::pair<std::string, int>, std::shared_ptr<TextureHandle>> _cache;
    std::set<std::string> _failed;  // files whose rasterisation failed: reported once, placeholder after
    std::shared_ptr<TextureHandle> _placeholder;
};

}  // namespace engine
