#pragma once
// The order the UI draws in, which is also the order pointers see it (reversed): canvases by sorting
// order, then each canvas's tree depth first, parents before children.
#include <concepts>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

class Canvas;
class UiGraphic;

/// A borrowed callable for the walk below. The walk calls it only while it runs, so it need not own a copy
/// of the lambda, which as a std::function would cost an allocation per canvas each frame.
class GraphicVisitor {
public:
    template <typename F>
        requires std::invocable<F&, UiGraphic&> && (!std::same_as<std::remove_cvref_t<F>, GraphicVisitor>)
    GraphicVisitor(F&& visit)  // implicit on purpose: a lambda converts, as it would to std::function
        : _callable(const_cast<void*>(static_cast<const void*>(std::addressof(visit)))),
          _call([](void* callable, UiGraphic& graphic) {
              (*static_cast<std::remove_reference_t<F>*>(callable))(graphic);
          }) {}

    void operator()(UiGraphic& graphic) const { _call(_callable, graphic); }

private:
    void* _callable;
    void (*_call)(void*, UiGraphic&);
};

/// Active, enabled canvases of every loaded scene, by sorting order (equal orders: scene, then creation).
void CollectCanvases(std::vector<Canvas*>& out);
/// Every active, enabled graphic of the canvas, in drawing order. A canvas nested inside is left to itself.
void ForEachGraphic(Canvas& canvas, GraphicVisitor visit);

}  // namespace engine
