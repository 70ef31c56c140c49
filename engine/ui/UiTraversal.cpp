/*
 * Gives drawing and hit testing one common order: canvases are gathered from the scenes' UiWorld
 * services and sorted, then each tree is walked depth first.
 */
#include "engine/ui/UiTraversal.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiWorld.h"

namespace engine {

namespace {
void Visit(GameObject& object, GraphicVisitor visit) {
    for (auto& c : object.components()) {
        if (auto* graphic = dynamic_cast<UiGraphic*>(c.get()); graphic && graphic->enabled()) visit(*graphic);
    }
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        // Skipping a nested canvas also skips its subtree, which is walked when that canvas has
        // its own turn.
        if (!child.activeSelf() || child.GetComponent<Canvas>()) continue;
        Visit(child, visit);
    }
}
}  // namespace

// Appends to `out` and then sorts all of it, so callers pass an empty list.
void CollectCanvases(std::vector<Canvas*>& out) {
    Engine* engine = Engine::Current();
    if (!engine) return;
    for (Scene* scene : engine->Scenes())
        if (auto* world = scene->FindService<UiWorld>()) world->Collect(out);
    // A stable insertion sort: a scene has a handful of canvases, and std::stable_sort would allocate a
    // buffer every frame.
    for (size_t i = 1; i < out.size(); ++i) {
        Canvas* canvas = out[i];
        size_t j = i;
        // The strict comparison keeps equal orders in place: 2, 0, 2 becomes 0, 2, 2 with the two
        // 2s unswapped.
        for (; j > 0 && canvas->sortingOrder() < out[j - 1]->sortingOrder(); --j) out[j] = out[j - 1];
        out[j] = canvas;
    }
}

void ForEachGraphic(Canvas& canvas, GraphicVisitor visit) {
    if (!canvas.isActiveAndEnabled()) return;
    Visit(canvas.gameObject(), visit);
}

}  // namespace engine
