#pragma once
// Pointer events for the UI: each frame, the mouse's left button and every touch are compared with the
// previous frame and turned into press, drag and release events for the objects under them.
//
// Install after the input system's frame step (its BeginFrame), so the pointers read are this frame's.
#include <map>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class InputSystem;

class UiEventSystem final : public EngineSystem {
public:
    UiEventSystem();
    ~UiEventSystem() override;
    /// The last one constructed and still alive.
    static UiEventSystem* Current();

    /// Reads the mouse and touchscreen devices of the current input system and dispatches.
    void BeginFrame() override;
    /// One pointer's state now (tests and code that drive the UI directly); dispatches at once.
    void ProcessPointer(int pointerId, Vector2 positionPixels, bool pressed);
    /// Objects with a pointer-target graphic under the point, top-most first.
    void RaycastAll(Vector2 positionPixels, std::vector<GameObject*>& out) const;
    /// Whether the pointer is pressed on some UI object (the game ignores such presses in the world).
    bool IsPointerOverUi(Vector2 positionPixels) const;
    /// Whether a press there lands on a widget that takes presses (an on-screen stick or button): such a
    /// press is the widget's alone, and the input system keeps it from the actions.
    bool IsPressTaken(Vector2 positionPixels) const;

private:
    struct Pointer {
        bool pressed = false;
        PointerEventData data;
    };
    void Press(Pointer& p, Vector2 position);
    void Move(Pointer& p, Vector2 position);
    void Release(Pointer& p, Vector2 position);
    /// Makes this the input system's press claimer (once per input system).
    void ClaimPressesOf(InputSystem* input);

    std::map<int, Pointer> _pointers;
    InputSystem* _claiming = nullptr;
    UiEventSystem* _previous = nullptr;
};

/// The component of `object`, or of its nearest ancestor, that implements T; null when none does.
template <typename T>
GameObject* FindEventHandler(GameObject* object);

}  // namespace engine
