#pragma once
// Draws every canvas over the world, as an overlay of the render system.
#include <memory>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/ui/TextCache.h"

namespace engine {

class Canvas;
class Engine;
class Renderer;
class RenderSystem;
class UiEventSystem;

class UiRenderer {
public:
    /// All canvases of the loaded scenes, by sorting order, each tree parents first.
    void Draw(Renderer& renderer);
    TextCache& textCache() { return _text; }

private:
    // Drawn every frame: these keep their capacity so a frame's drawing does not allocate.
    std::vector<Canvas*> _canvases;
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
    TextCache _text;
};

/// The UI's share of the frame: pointer events (an engine system, added after those already installed,
/// so install it after the input system) and the canvases drawn after the world (an overlay of `render`,
/// when given). Uninstalls itself when destroyed; keep it as long as the engine runs.
class UiSystem {
public:
    UiSystem(Engine& engine, RenderSystem* render);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    UiEventSystem& events() { return *_events; }
    UiRenderer& drawer() { return _drawer; }

private:
    Engine& _engine;
    RenderSystem* _render;
    std::unique_ptr<UiEventSystem> _events;
    UiRenderer _drawer;
    int _overlay = 0;
};

}  // namespace engine
