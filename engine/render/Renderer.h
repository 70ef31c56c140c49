#pragma once
// The drawing interface of the engine. Everything is triangles in screen pixels (origin bottom-left, y up);
// backends: SdlRenderer (a window or an offscreen target) and NullRenderer (headless: counts, draws nothing).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Result.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Texture2D;

/// What one frame cost, for tests and benchmarks.
struct RenderStats {
    /// Draws asked for; `batches` is how many of them reached the backend's library after merging
    /// neighbours that share a texture.
    int drawCalls = 0;
    int batches = 0;
    int vertices = 0;
    int triangles = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    /// Size of the output in pixels (the window's drawable size; changes when it is resized).
    virtual int OutputWidth() const = 0;
    virtual int OutputHeight() const = 0;
    /// True for the headless backend: nothing reaches a screen.
    virtual bool IsHeadless() const { return false; }
    /// The backend's name for logs and benchmarks ("opengl", "software", "headless"...).
    virtual std::string Name() const = 0;

    /// Starts a frame: clears to `background` and resets the stats.
    virtual void BeginFrame(Color background) = 0;
    /// Indexed triangles; `texture` null draws the vertex colours alone. `indices` null draws the
    /// vertices as a triangle list in order.
    virtual void DrawGeometry(const TextureHandle* texture, const Vertex* vertices, int vertexCount,
                              const int* indices, int indexCount) = 0;
    /// Limits drawing to a pixel rectangle (bottom-left origin); nullopt draws everywhere.
    virtual void SetClipRect(std::optional<Rect> pixelRect) = 0;
    /// Ends the frame and shows it; the frame stays readable for SaveScreenshot until the next one.
    virtual void EndFrame() = 0;

    /// A texture from RGBA pixels (4 bytes per pixel, rows top to bottom); null on the headless backend.
    virtual std::shared_ptr<TextureHandle> CreateTexture(int widthPixels, int heightPixels,
                                                         const uint8_t* rgbaPixels) = 0;
    /// The texture of an image asset rasterised for about `pixelWidth` x `pixelHeight` on screen (SVGs are
    /// rasterised per size bucket and cached; PNGs load once). Null for the plain white texture, for a file
    /// that failed (the caller draws the placeholder) and on the headless backend.
    virtual const TextureHandle* TextureFor(const Texture2D& texture, float pixelWidth, float pixelHeight) = 0;

    /// Writes the last finished frame as a PNG; fails naming the file (and where the backend keeps no
    /// frames: headless, or the SDL backend without frame capture).
    virtual Status SaveScreenshot(const std::string& path) = 0;

    const RenderStats& stats() const { return _stats; }

    // ---- Shapes built on DrawGeometry (screen pixels, bottom-left origin) ----
    void FillRect(const Rect& pixelRect, Color color);
    /// `uvRect` picks the part of the texture (v down, as textures are stored).
    void DrawTexture(const TextureHandle* texture, const Rect& pixelRect, Color tint,
                     const Rect& uvRect = {0, 0, 1, 1});
    void DrawLine(Vector2 a, Vector2 b, float widthPixels, Color color);
    void DrawCircle(Vector2 center, float radiusPixels, float widthPixels, Color color, int segments = 32);
    void FillCircle(Vector2 center, float radiusPixels, Color color, int segments = 32);
    /// A convex or star-shaped polygon filled as a fan from its first point.
    void FillConvexPolygon(const Vector2* points, int count, Color color);

protected:
    RenderStats _stats;

private:
    std::vector<Vertex> _scratch;
};

}  // namespace engine
