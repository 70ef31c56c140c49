/*
 * Drives its own control directly and a second button by forwarding pointer events to it. A press
 * sends 1 to the control, drags forward only the moments when the finger enters or leaves the jump
 * button, and the release sends 0. The _overJump flag carries the state between these calls, so
 * that each forwarded press is paired with one release.
 */
#include "game/UI/WebAndJumpButton.h"

#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/OnScreenButton.h"

namespace DefaultNamespace::Environment {

void WebAndJumpButton::Start() {
    if (!_jumpButton || !_active)
        engine::Log::Error("WebAndJumpButton on '{}': {} is not set", gameObject().name(),
                           !_jumpButton ? "_jumpButton" : "_active");
    ShowActive(false);
}

void WebAndJumpButton::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    SendValueToControl(1.0f);
    // Only its look goes: the jump button still takes the finger that slides onto it.
    SetJumpButtonAlpha(0.0f);
    ShowActive(true);
}

void WebAndJumpButton::OnDrag(engine::PointerEventData& eventData) {
    engine::OnScreenButton* jump = _jumpButton.Get();
    if (!jump) return;
    bool over = IsOverJumpButton(eventData);
    // Only a change is forwarded: if four drags read off, on, on, off, the jump button gets one
    // press at the second and one release at the fourth.
    if (over && !_overJump) {
        jump->OnPointerDown(eventData);
        _overJump = true;
    } else if (!over && _overJump) {
        jump->OnPointerUp(eventData);
        _overJump = false;
    }
}

void WebAndJumpButton::OnPointerUp(engine::PointerEventData& eventData) {
    SendValueToControl(0.0f);
    SetJumpButtonAlpha(1.0f);
    ShowActive(false);
    // Lifting the finger while on the jump button may bring no further drag, so the held jump is
    // released here.
    if (_overJump) {
        if (engine::OnScreenButton* jump = _jumpButton.Get()) jump->OnPointerUp(eventData);
        _overJump = false;
    }
}

bool WebAndJumpButton::IsOverJumpButton(const engine::PointerEventData& eventData) const {
    // Dereferenced without a check: the caller must make sure that _jumpButton is set, as OnDrag
    // does.
    const engine::GameObject& jump = _jumpButton->gameObject();
    // The hovered list names the graphics hit; the button's picture may sit on a child of its object.
    for (engine::GameObject* hit : eventData.hovered) {
        for (engine::Transform* t = &hit->transform(); t; t = t->parent())
            if (&t->gameObject() == &jump) return true;
    }
    return false;
}

void WebAndJumpButton::SetJumpButtonAlpha(float alpha) {
    engine::OnScreenButton* jump = _jumpButton.Get();
    // Without a CanvasGroup on the jump button's object the fade is skipped.
    auto* group = jump ? jump->GetComponent<engine::CanvasGroup>() : nullptr;
    if (group) group->SetAlpha(alpha);
}

void WebAndJumpButton::ShowActive(bool shown) {
    if (engine::GameObject* indicator = _active.Get()) indicator->SetActive(shown);
}

void WebAndJumpButton::Describe(engine::FieldVisitor& v) {
    v.Field("m_ControlPath", m_ControlPath);
    v.Field("_jumpButton", _jumpButton);
    v.Field("_active", _active);
}

}  // namespace DefaultNamespace::Environment
