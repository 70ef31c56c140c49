/*
 * Runs the drawing side of a frame in two steps. LateFrame gathers the camera rigs of every scene
 * and moves them by the frame delta; Render then opens a frame, draws the world through the main
 * camera, lays overlays and debug lines over it and ends the frame. DrawWorld asks each scene's
 * RenderWorld for the visible renderers, sorts them and lets each one draw itself through a shared
 * context.
 */
#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Display.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screen.h"

namespace engine {

RenderSystem::RenderSystem(Renderer& renderer, Display* display) : _renderer(renderer), _display(display) {
    Screen::width = renderer.OutputWidth();
    Screen::height = renderer.OutputHeight();
}

int RenderSystem::AddOverlay(OverlayDrawer drawer, int order) {
    int id = _nextOverlayId++;
    Overlay overlay{id, order, std::move(drawer)};
    // Stable insert: after every overlay of the same or a lower order.
    auto at = std::upper_bound(_overlays.begin(), _overlays.end(), order,
                               [](int o, const Overlay& existing) { return o < existing.order; });
    // With orders 0, 0 and 5 already held, a new 0 goes in at position 2, just before the 5.
    _overlays.insert(at, std::move(overlay));
    return id;
}

void RenderSystem::RemoveOverlay(int id) {
    std::erase_if(_overlays, [id](const Overlay& o) { return o.id == id; });
}

void RenderSystem::SetDebugView(bool on) {
    _debugView = on;
    DebugDraw::SetEnabled(on);
}

bool RenderSystem::HandleEvent(const SDL_Event& event) {
    // SDL sets `repeat` on the key-down events it sends while a key is held, so holding F3 toggles
    // once.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F3 && event.key.repeat == 0) {
        SetDebugView(!_debugView);
        return true;
    }
    return false;
}

void RenderSystem::LateFrame() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    // CollectRigs appends, so the list is emptied once here and not between scenes.
    _rigs.clear();
    for (Scene* scene : engine->Scenes())
        if (auto* world = scene->FindService<RenderWorld>()) world->CollectRigs(_rigs);
    for (CameraRig* rig : _rigs) rig->UpdateRig(Time::deltaTime);
}

void RenderSystem::Render() {
    Screen::width = _renderer.OutputWidth();
    Screen::height = _renderer.OutputHeight();
    Camera* camera = Camera::main();
    _renderer.BeginFrame(camera ? camera->backgroundColor() : Color::Black());
    // Read again now that the frame is open: the overlays and the debug lines below work with this
    // size.
    Screen::width = _renderer.OutputWidth();
    Screen::height = _renderer.OutputHeight();
    // The headless backend draws nothing: building the world's geometry for it would be wasted.
    if (camera && !_renderer.IsHeadless()) DrawWorld(*camera);
    for (Overlay& overlay : _overlays) overlay.drawer(_renderer);
    if (_debugView && camera) DrawDebugLines(camera->View(Screen::width, Screen::height));
    // Runs even when no lines were drawn, so a frame without a camera passes none on to the next.
    DebugDraw::Clear();
    _renderer.EndFrame();
    if (_display && Engine::Current()) _display->SetCursorVisible(Engine::Current()->cursorVisible);
}

void RenderSystem::DrawWorld(const Camera& camera) {
    Engine* engine = Engine::Current();
    CameraView view = camera.View(_renderer.OutputWidth(), _renderer.OutputHeight());
    Rect visible = view.VisibleWorldRect();
    // Only what touches the view is collected (each scene's grid), so off-screen pieces cost nothing.
    _drawList.clear();
    if (engine) {
        for (Scene* scene : engine->Scenes())
            if (auto* world = scene->FindService<RenderWorld>()) world->CollectVisible(visible, _drawList);
    }
    // Each renderer has its own creation sequence, so no two compare equal and the order holds
    // from frame to frame although std::sort is not stable. Orders 0, 1, 0 with sequences 5, 6, 7
    // draw as 5, 7, 6.
    std::sort(_drawList.begin(), _drawList.end(), [](const RendererComponent* a, const RendererComponent* b) {
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return a->creationSequence() < b->creationSequence();
    });
    RenderContext context{_renderer, view, _vertices, _indices};
    for (RendererComponent* r : _drawList) r->Draw(context);
    _lastDrawn = static_cast<int>(_drawList.size());
}

void RenderSystem::DrawDebugLines(const CameraView& view) {
    for (const DebugLine& line : DebugDraw::Lines())
        _renderer.DrawLine(view.WorldToScreen(line.from), view.WorldToScreen(line.to), 2.0f, line.color);
}

}  // namespace engine
