/*
 * Draws the canvases in sorted order and ties the UI to the engine's lifetime. Each graphic
 * receives its canvas's scale for the current output size, its effective group alpha and the
 * scratch buffers shared by the whole pass.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiTraversal.h"

namespace engine {

void UiRenderer::Draw(Renderer& renderer) {
    _canvases.clear();
    CollectCanvases(_canvases);
    for (Canvas* canvas : _canvases) {
        float scale = canvas->ScaleFactorFor(renderer.OutputWidth(), renderer.OutputHeight());
        ForEachGraphic(*canvas, [&](UiGraphic& graphic) {
            UiDrawContext context{renderer, scale, CanvasGroup::EffectiveAlpha(graphic.gameObject()), _vertices,
                                  _indices, _text};
            graphic.DrawUi(context);
        });
    }
}

UiSystem::UiSystem(Engine& engine, RenderSystem* render)
    : _engine(engine), _render(render), _events(std::make_unique<UiEventSystem>()) {
    _engine.AddSystem(_events.get());
    // Order 100: over the default-order overlays (debug views), so the HUD stays readable.
    if (_render) _overlay = _render->AddOverlay([this](Renderer& r) { _drawer.Draw(r); }, 100);
}

// The overlay's lambda captures this object and the engine was given a raw pointer to the event
// system, so both are withdrawn before the members are destroyed.
UiSystem::~UiSystem() {
    if (_render) _render->RemoveOverlay(_overlay);
    _engine.RemoveSystem(_events.get());
}

}  // namespace engine
