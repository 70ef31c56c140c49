/*
 * Turns changes of a component's enabled and sleeping flags into hook calls and into refreshed
 * hook entries in its scene. The new flag is stored before the scene is told, so a refresh reads
 * the current state. Name and tag come from the owning object, so they need one attached.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

const std::string& Component::name() const { return _gameObject->name(); }
const std::string& Component::tag() const { return _gameObject->tag(); }
bool Component::CompareTag(std::string_view tag) const { return _gameObject->CompareTag(tag); }


void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (_gameObject) _gameObject->scene().RefreshHookEntries(*this);
    // While the object is inactive or has not awoken, only the flag changes and no hook runs.
    if (!_hasBehaviour || !_gameObject->activeInHierarchy() || !_awoken) return;
    if (enabled && !_enabledCalled) {
        // Set before the hook runs, so a SetEnabled(false) made inside OnEnable still gets its
        // OnDisable.
        _enabledCalled = true;
        RunHook(*this, "OnEnable", [&] { OnEnable(); });
        _gameObject->scene().QueueStart(*this);
    } else if (!enabled && _enabledCalled) {
        _enabledCalled = false;
        RunHook(*this, "OnDisable", [&] { OnDisable(); });
    }
}

bool Component::CanStartRoutines() const {
    // A scene being built (entry points run before activation) may start the sequences it will need.
    if (_destroyRequested) return false;
    return _gameObject->activeInHierarchy() || (_gameObject->activeSelf() && _gameObject->IsActivationDeferred());
}

const char* Component::RoutineOwnerName() const { return TypeName(); }

void Component::SetHookAsleep(ComponentHooks hook, bool asleep) {
    const uint8_t was = _sleepingHooks;
    // With bit 1 asleep, putting bit 2 to sleep gives 3; waking bit 1 then leaves 2.
    _sleepingHooks = asleep ? static_cast<uint8_t>(_sleepingHooks | hook) : static_cast<uint8_t>(_sleepingHooks & ~hook);
    if (_sleepingHooks != was && _gameObject) _gameObject->scene().RefreshHookEntry(*this, hook);
}

void LogHookFailure(Component& component, const char* hook, const char* what) {
    Log::Error("{}.{} on '{}' failed: {}", component.TypeName(), hook, component.name(), what);
}

}  // namespace engine
