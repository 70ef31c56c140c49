#pragma once
// Where a UI object sits while the screen is taller than wide: a second layout for the RectTransform beside
// it. The game asks the platform for landscape, but a desktop window or a browser may be portrait anyway,
// and a row of widgets laid out for a wide screen does not fit a narrow one.
#include "engine/scene/Component.h"
#include "engine/ui/RectLayout.h"

namespace engine {

class PortraitLayout final : public Component {
    ENGINE_COMPONENT(PortraitLayout)
public:
    /// Read by the RectTransform beside it in place of its own while the screen is portrait.
    RectLayout& layout() { return _layout; }
    const RectLayout& layout() const { return _layout; }

    void Describe(FieldVisitor& v) override { _layout.Describe(v); }

private:
    RectLayout _layout;
};

}  // namespace engine
