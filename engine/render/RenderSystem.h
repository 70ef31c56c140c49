#pragma once
// The frame's drawing: camera rigs move after everything else has (LateFrame); Render draws the world
// through the main camera by sorting order, then the overlays (UI canvases, debug views) in their order,
// then the debug lines when the debug view is on, and presents.
#include <functional>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/RendererComponent.h"
#include "engine/scene/Engine.h"

union SDL_Event;

namespace engine {

class Camera;
class CameraRig;
class Display;

class RenderSystem final : public EngineSystem {
public:
    using OverlayDrawer = std::function<void(Renderer&)>;

    /// `display` (optional) receives the cursor visibility the engine asks for.
    explicit RenderSystem(Renderer& renderer, Display* display = nullptr);

    Renderer& renderer() { return _renderer; }

    /// Draws after the world, lower orders first (equal orders in the order added); returns an id.
    int AddOverlay(OverlayDrawer drawer, int order = 0);
    void RemoveOverlay(int id);

    /// Debug lines (DebugDraw) are collected and drawn only while on. Off at start.
    void SetDebugView(bool on);
    bool debugView() const { return _debugView; }
    /// A platform event from the app's loop: F3 toggles the debug view. True when used.
    bool HandleEvent(const SDL_Event& event);

    /// Writes the last frame as a PNG (see Renderer::SaveScreenshot).
    Status SaveScreenshot(const std::string& path) { return _renderer.SaveScreenshot(path); }

    /// Renderers drawn in the last frame, after culling (tests, the debug overlay).
    int lastDrawnCount() const { return _lastDrawn; }

    void LateFrame() override;
    void Render() override;

    /// The world as `camera` sees it, into the open frame (Render uses it with the main camera).
    void DrawWorld(const Camera& camera);

private:
    void DrawDebugLines(const CameraView& view);

    struct Overlay {
        int id;
        int order;
        OverlayDrawer drawer;
    };
    Renderer& _renderer;
    Display* _display;
    std::vector<Overlay> _overlays;
    int _nextOverlayId = 1;
    bool _debugView = false;
    int _lastDrawn = 0;
    // Kept between frames so collecting and drawing reuse their capacity instead of allocating.
    std::vector<CameraRig*> _rigs;
    std::vector<RendererComponent*> _drawList;
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace engine
