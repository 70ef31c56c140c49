#pragma once
// The web (silk line) button: held, it presses its own control and fades the jump button out; while it is
// held, sliding the same finger onto the jump button presses jump too, and sliding off releases it, so one
// thumb can draw and roll.
#include "engine/scene/Object.h"
#include "engine/ui/OnScreenControl.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class GameObject;
class OnScreenButton;
}  // namespace engine

namespace DefaultNamespace::Environment {

class WebAndJumpButton final : public engine::OnScreenControl,
                               public engine::IPointerDownHandler,
                               public engine::IDragHandler,
                               public engine::IPointerUpHandler {
    ENGINE_COMPONENT(WebAndJumpButton)
public:
    std::string controlPathInternal() const override { return m_ControlPath; }
    void SetControlPathInternal(std::string path) override { m_ControlPath = std::move(path); }

    /// This button is holding the jump button down for the finger.
    bool OverJump() const { return _overJump; }

    void Start() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void Describe(engine::FieldVisitor& v) override;

private:
    /// The jump button's object (or a child of it) is under the pointer.
    bool IsOverJumpButton(const engine::PointerEventData& eventData) const;
    void SetJumpButtonAlpha(float alpha);
    void ShowActive(bool shown);

    /// A control of layout "Button", e.g. "<Gamepad>/buttonSouth".
    std::string m_ControlPath;
    engine::Ref<engine::OnScreenButton> _jumpButton;
    engine::Ref<engine::GameObject> _active;
    bool _overJump = false;
};

}  // namespace DefaultNamespace::Environment
