#pragma once
// The order the UI draws in, which is also the order pointers see it (reversed): canvases by sorting
// order, then each canvas's tree depth first, parents before children.
#include <functional>
#include <vector>

namespace engine {

class Canvas;
class UiGraphic;

/// Active, enabled canvases of every loaded scene, by sorting order (equal orders: scene, then creation).
void CollectCanvases(std::vector<Canvas*>& out);
/// Every active, enabled graphic of the canvas, in drawing order. A canvas nested inside is left to itself.
void ForEachGraphic(Canvas& canvas, const std::function<void(UiGraphic&)>& visit);

}  // namespace engine
