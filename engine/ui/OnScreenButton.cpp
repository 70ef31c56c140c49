/*
 * Turns pointer presses into 1 and releases into 0 on the button's control path.
 */
#include "engine/ui/OnScreenButton.h"

namespace engine {

void OnScreenButton::OnPointerDown(PointerEventData&) {
    _pressed = true;
    SendValueToControl(1.0f);
}

void OnScreenButton::OnPointerUp(PointerEventData&) {
    _pressed = false;
    SendValueToControl(0.0f);
}

}  // namespace engine
