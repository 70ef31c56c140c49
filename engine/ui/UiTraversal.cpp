#include "engine/ui/UiTraversal.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiWorld.h"

namespace engine {

namespace {
void Visit(GameObject& object, const std::function<void(UiGraphic&)>& visit) {
    for (auto& c : object.components()) {
        if (auto* graphic = dynamic_cast<UiGraphic*>(c.get()); graphic && graphic->enabled()) visit(*graphic);
    }
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        if (!child.activeSelf() || child.GetComponent<Canvas>()) continue;
        Visit(child, visit);
    }
}
}  // namespace

void CollectCanvases(std::vector<Canvas*>& out) {
    Engine* engine = Engine::Current();
    if (!engine) return;
    for (Scene* scene : engine->Scenes())
        if (auto* world = scene->FindService<UiWorld>()) world->Collect(out);
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
}

void ForEachGraphic(Canvas& canvas, const std::function<void(UiGraphic&)>& visit) {
    if (!canvas.isActiveAndEnabled()) return;
    Visit(canvas.gameObject(), visit);
}

}  // namespace engine
