#pragma once
// Pointer (mouse and touch) events of the UI, and the interfaces components implement to receive them.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;

struct PointerEventData {
    /// -1 the mouse's left button; 0 and up the touches, by finger slot.
    int pointerId = -1;
    /// Screen pixels, origin bottom-left.
    Vector2 position{0.0f};
    /// Movement since the previous event of this pointer, in screen pixels.
    Vector2 delta{0.0f};
    Vector2 pressPosition{0.0f};
    /// The objects under the pointer at this event, top-most first.
    std::vector<GameObject*> hovered;
    /// The object that took the press (its down handler), if any.
    Ref<GameObject> pointerPress;
    /// The object whose drag handler follows this pointer, if any.
    Ref<GameObject> pointerDrag;

    bool IsHovering(const GameObject& object) const {
        for (GameObject* o : hovered)
            if (o == &object) return true;
        return false;
    }
};

/// A press on this object (or on a child that has no handler of its own).
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

/// The release of a pointer whose press this object took, wherever the release happens.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

/// Every move of a pointer pressed on this object, until its release.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
