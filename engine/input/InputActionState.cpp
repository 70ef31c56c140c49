// How control changes move an action through its phases.
#include <algorithm>
#include <cmath>

#include "engine/input/InputAction.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {

// A part of a composite reads its control as one amount: a button's or axis's value, a vector's length.
float PartAmount(const InputValue& v) {
    // A negative float counts as 0, so an axis at -0.6 bound to the Right part adds nothing and
    // does not push the vector left.
    return v.kind == ValueKind::Float ? std::max(0.0f, v.raw.x) : Magnitude(v.raw, v.kind);
}

}  // namespace

// Appends one source per plain binding and one per composite. A composite is evaluated when its
// first part turns up, and its later parts find it in `out` and are skipped: a button plus a
// four-part composite gives two sources. Nothing is cleared here, so callers pass an empty list.
void InputAction::CollectSources(std::vector<Source>& out) const {
    for (size_t i = 0; i < _resolved.size(); ++i) {
        const Resolved& r = _resolved[i];
        if (r.composite < 0) {
            Source s;
            s.entry = static_cast<int>(i);
            s.value = r.device->ReadActionValue(r.control);
            s.magnitude = Magnitude(s.value.raw, s.value.kind);
            out.push_back(s);
        } else if (std::none_of(out.begin(), out.end(), [&](const Source& s) { return s.composite == r.composite; })) {
            out.push_back(EvaluateComposite(r.composite));
        }
    }
}

// Folds the parts into one vector. The source's entry is the strongest part, which is how
// callbacks come to name a real device and control for a composite.
InputAction::Source InputAction::EvaluateComposite(int composite) const {
    CompositeMode mode = _map->bindingInfo(composite).mode;
    float amount[5] = {};  // by CompositePart
    Source s;
    s.composite = composite;
    // Starts below any float part's amount, so the first part becomes the entry even when every
    // part is at rest, and a cancel can still name a control.
    float strongest = -1;
    for (size_t i = 0; i < _resolved.size(); ++i) {
        const Resolved& r = _resolved[i];
        if (r.composite != composite) continue;
        float a = PartAmount(r.device->ReadActionValue(r.control));
        // A part bound twice (both sticks, a letter and an arrow) counts its strongest control.
        float& slot = amount[static_cast<int>(r.part)];
        slot = std::max(slot, a);
        if (a > strongest) {
            strongest = a;
            s.entry = static_cast<int>(i);
        }
    }
    if (mode != CompositeMode::Analog) {
        // Thresholds before subtracting, so opposite held parts cancel exactly: Left and Right
        // both on give x = 0.
        for (float& a : amount) a = a >= PressPoint ? 1.0f : 0.0f;
    }
    Vector2 v(amount[int(CompositePart::Right)] - amount[int(CompositePart::Left)],
              amount[int(CompositePart::Up)] - amount[int(CompositePart::Down)]);
    // Up and Right held give (1, 1), scaled here to about (0.71, 0.71) with magnitude 1; plain
    // Digital keeps (1, 1) and magnitude 1.41.
    if (mode == CompositeMode::DigitalNormalized) v = Normalized(v);
    s.value = {glm::vec4(v, 0, 0), ValueKind::Vector2};
    s.magnitude = std::sqrt(v.x * v.x + v.y * v.y);
    return s;
}

// Returns the index of the source with the largest magnitude, or -1 for an empty list. The first
// of equals wins unless the current driver is among them.
int InputAction::PickDriving(const std::vector<Source>& sources) const {
    int best = -1;
    for (size_t i = 0; i < sources.size(); ++i) {
        const Source& s = sources[i];
        // A composite is recognised by its own index, because its entry moves whenever another
        // part becomes strongest. A plain entry counts only when no composite drives, since
        // _drivingEntry is also set for composites.
        bool current = s.composite >= 0 ? s.composite == _drivingComposite
                                        : _drivingComposite < 0 && s.entry == _drivingEntry;
        // Ties keep the control already driving, so two equally held keys do not flip the action's control.
        if (best < 0 || s.magnitude > sources[best].magnitude || (s.magnitude == sources[best].magnitude && current))
            best = static_cast<int>(i);
    }
    return best;
}

// Reads every source again, not just the changed one, because releasing one control may hand the
// action to another that is still held.
void InputAction::OnControlChanged(const InputDevice& device, int control) {
    if (!_enabled) return;
    _pendingInitialCheck = false;  // a change says more than the state seen at enable
    // The kept room, taken for this call: a callback that reaches this action again starts its own.
    std::vector<Source> sources = std::move(_sources);
    sources.clear();
    CollectSources(sources);
    int trigger = -1;
    for (size_t i = 0; i < sources.size() && trigger < 0; ++i) {
        // Finds the source the changed control belongs to; any part of a composite leads to that
        // composite. It stays -1 when nothing matches, and only PassThrough depends on it.
        for (size_t e = 0; e < _resolved.size(); ++e) {
            const Resolved& r = _resolved[e];
            if (r.device != &device || r.control != control) continue;
            bool same = sources[i].composite >= 0 ? r.composite == sources[i].composite
                                                  : int(e) == sources[i].entry;
            if (same) {
                trigger = static_cast<int>(i);
                break;
            }
        }
    }
    switch (_type) {
        case InputActionType::Button: UpdateButton(sources, trigger); break;
        case InputActionType::Value: UpdateValue(sources, trigger); break;
        case InputActionType::PassThrough:
            if (trigger >= 0) UpdatePassThrough(sources[trigger]);
            break;
    }
    // Hands the storage back so the next call can reuse its capacity.
    _sources = std::move(sources);
}

// Runs the normal update on what the controls read now, so one already held starts the action
// without a new change. PassThrough performs once for each source away from rest.
void InputAction::RunInitialStateCheck() {
    _pendingInitialCheck = false;
    std::vector<Source> sources = std::move(_sources);
    sources.clear();
    CollectSources(sources);
    if (_type != InputActionType::PassThrough) {
        if (_type == InputActionType::Button) UpdateButton(sources, -1);
        else UpdateValue(sources, -1);
    } else {
        for (const Source& s : sources) {
            // A performed callback may disable the action, so this is tested before each source.
            if (!_enabled) break;
            if (s.magnitude > 0) UpdatePassThrough(s);
        }
    }
    _sources = std::move(sources);
}

// The threshold depends on the current state: PressPoint to go down, ReleasePoint to stay down.
// The update numbers are stamped only when the state flips.
void InputAction::TrackPress(float magnitude) {
    bool now = _pressed ? magnitude >= ReleasePoint : magnitude >= PressPoint;
    if (now && !_pressed) _pressedUpdate = CurrentUpdate();
    if (!now && _pressed) _releasedUpdate = CurrentUpdate();
    _pressed = now;
}

void InputAction::UpdateButton(const std::vector<Source>& sources, int /*trigger*/) {
    int d = PickDriving(sources);
    Source driving = d >= 0 ? sources[d] : Source{};
    // Saved before TrackPress overwrites it; the comparison below is what finds the edge. Movement
    // while held changes _value but raises nothing.
    bool wasPressed = _pressed;
    _value = driving.value;
    _drivingComposite = driving.composite;
    _drivingEntry = driving.entry;
    TrackPress(driving.magnitude);
    if (_pressed && !wasPressed) {
        Raise(InputActionPhase::Started, driving);
        // The started callback may have disabled the action, in which case performed must not
        // follow.
        if (_enabled) Raise(InputActionPhase::Performed, driving);
    } else if (!_pressed && wasPressed) {
        Raise(InputActionPhase::Canceled, driving);
        if (_enabled) _phase = InputActionPhase::Waiting;
    }
}

// Any magnitude above 0 counts as in progress; the press points do not decide the phase. A stick
// going 0, 0.3, 0.5, 0 raises started and performed, then performed, then canceled.
void InputAction::UpdateValue(const std::vector<Source>& sources, int /*trigger*/) {
    int d = PickDriving(sources);
    Source driving = d >= 0 ? sources[d] : Source{};
    // Compared before _value is replaced. Without it, a weaker control moving behind the driving
    // one would raise performed again with the same value.
    bool changed = driving.value.raw != _value.raw || driving.value.kind != _value.kind;
    _value = driving.value;
    _drivingComposite = driving.composite;
    _drivingEntry = driving.entry;
    TrackPress(driving.magnitude);
    bool inProgress = _phase == InputActionPhase::Started || _phase == InputActionPhase::Performed;
    if (driving.magnitude > 0) {
        if (!inProgress) {
            Raise(InputActionPhase::Started, driving);
            if (_enabled) Raise(InputActionPhase::Performed, driving);
        } else if (changed) {
            Raise(InputActionPhase::Performed, driving);
        }
    } else if (inProgress) {
        Raise(InputActionPhase::Canceled, driving);
        if (_enabled) _phase = InputActionPhase::Waiting;
    }
}

// Takes the changed source as it is, without choosing a strongest. A return to rest also raises
// performed, and the phase stays there.
void InputAction::UpdatePassThrough(const Source& source) {
    _value = source.value;
    _drivingComposite = source.composite;
    _drivingEntry = source.entry;
    TrackPress(source.magnitude);
    Raise(InputActionPhase::Performed, source);
}

// The context carries _value, not the source's value, so callers store the value first. The phase
// is set before the callbacks run, so they see the new one.
void InputAction::Raise(InputActionPhase phase, const Source& source) {
    _phase = phase;
    if (phase == InputActionPhase::Performed) _performedUpdate = CurrentUpdate();
    CallbackContext context;
    context.action = this;
    context.phase = phase;
    context.value = _value;
    // A source without a valid entry, as when nothing is bound, leaves the context's device and
    // control unset.
    if (source.entry >= 0 && source.entry < static_cast<int>(_resolved.size())) {
        context.device = _resolved[source.entry].device;
        context.control = _resolved[source.entry].control;
    }
    switch (phase) {
        case InputActionPhase::Started: started.Invoke(context); break;
        case InputActionPhase::Performed: performed.Invoke(context); break;
        case InputActionPhase::Canceled: canceled.Invoke(context); break;
        default: break;
    }
}

}  // namespace engine
