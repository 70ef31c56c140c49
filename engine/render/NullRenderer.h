/*
 * Stands in for a drawing backend by answering size queries from two stored numbers and turning
 * each draw call into statistics. BeginFrame zeroes the counts, DrawGeometry adds to them, and
 * EndFrame leaves them alone, so a frame's totals stay readable until the next BeginFrame. Texture
 * requests yield null handles, which DrawGeometry ignores.
 */
#pragma once
// The headless backend: keeps an output size so cameras and layouts work, counts what would be drawn,
// draws nothing and loads no pixels.
#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer final : public Renderer {
public:
    explicit NullRenderer(int widthPixels = 1280, int heightPixels = 720) : _width(widthPixels), _height(heightPixels) {}

    void SetOutputSize(int widthPixels, int heightPixels) {
        _width = widthPixels;
        _height = heightPixels;
    }
    int OutputWidth() const override { return _width; }
    int OutputHeight() const override { return _height; }
    bool IsHeadless() const override { return true; }
    std::string Name() const override { return "headless"; }

    void BeginFrame(Color) override { _stats = {}; }
    void DrawGeometry(const TextureHandle*, const Vertex*, int vertexCount, const int* indices,
                      int indexCount) override {
        ++_stats.drawCalls;
        _stats.vertices += vertexCount;
        // Indexed geometry counts by its indices: a quad of 4 vertices and 6 indices is 2
        // triangles. Without indices, each three vertices make one.
        _stats.triangles += (indices ? indexCount : vertexCount) / 3;
    }
    void SetClipRect(std::optional<Rect>) override {}
    void EndFrame() override {}
    std::shared_ptr<TextureHandle> CreateTexture(int, int, const uint8_t*) override { return nullptr; }
    const TextureHandle* TextureFor(const Texture2D&, float, float) override { return nullptr; }
    Status SaveScreenshot(const std::string& path) override {
        return Error{"Cannot save screenshot '" + path + "': the headless renderer keeps no pixels"};
    }

private:
    int _width, _height;
};

}  // namespace engine
