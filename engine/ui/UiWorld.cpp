/*
 * Keeps one reference per canvas, ignoring repeated registration, and drops dead references on
 * collection.
 */
#include "engine/ui/UiWorld.h"

#include "engine/ui/Canvas.h"

namespace engine {

void UiWorld::Add(Canvas& canvas) {
    for (auto& known : _canvases)
        if (known.Get() == &canvas) return;
    _canvases.emplace_back(&canvas);
}

void UiWorld::Collect(std::vector<Canvas*>& out) {
    // Must come first, because the loop below dereferences each entry.
    std::erase_if(_canvases, [](const Ref<Canvas>& c) { return !c; });
    for (auto& c : _canvases)
        if (c->isActiveAndEnabled()) out.push_back(c.Get());
}

}  // namespace engine
