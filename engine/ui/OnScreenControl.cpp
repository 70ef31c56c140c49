/*
 * Writes widget values to the input system by control path and remembers the kind last accepted,
 * so that disabling the widget can send the matching zero. Without a current input system, a write
 * is dropped and nothing is logged.
 */
#include "engine/ui/OnScreenControl.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"

namespace engine {

void OnScreenControl::Report(const std::string& error) {
    if (_reported) return;
    _reported = true;
    Log::Error("{} on '{}': {}", TypeName(), gameObject().name(), error);
}

void OnScreenControl::SendValueToControl(float value) {
    InputSystem* input = InputSystem::Current();
    if (!input) return;
    std::string path = controlPathInternal();
    // The kind is recorded only after an accepted write.
    if (Status written = input->SetControlValue(path, value); !written) return Report(written.ErrorMessage());
    _sent = Sent::Float;
}

void OnScreenControl::SendValueToControl(Vector2 value) {
    InputSystem* input = InputSystem::Current();
    if (!input) return;
    std::string path = controlPathInternal();
    if (Status written = input->SetControlValue(path, value); !written) return Report(written.ErrorMessage());
    _sent = Sent::Vector2;
}

void OnScreenControl::SentDefaultValueToControl() {
    switch (_sent) {
        case Sent::Nothing: return;
        case Sent::Float: SendValueToControl(0.0f); break;
        case Sent::Vector2: SendValueToControl(Vector2(0.0f)); break;
    }
    // The sends above set _sent again, so it is cleared last and a second call writes nothing.
    _sent = Sent::Nothing;
}

void OnScreenControl::OnDisable() { SentDefaultValueToControl(); }

}  // namespace engine
