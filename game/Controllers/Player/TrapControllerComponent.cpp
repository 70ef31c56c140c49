/*
 * Toggles between starting and finishing a line each time the Trap action is performed. Injection
 * has to come before Start, which subscribes the handler that OnDestroy removes. The current-line
 * reference is the state that decides everything: while it is empty a press spawns a line, and
 * while it is set each physics step passes the spider's position to the line until the next press
 * ends it.
 */
#include "game/Controllers/Player/TrapControllerComponent.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/di/Resolver.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/Controllers/Actions.h"
#include "game/Trap.h"

namespace Controllers::Player {

void TrapControllerComponent::Inject(engine::di::Resolver& resolver) {
    _actions = &resolver.Resolve<Actions>();
    _objectResolver = &resolver.Resolve<engine::di::Resolver>();
}

void TrapControllerComponent::Start() {
    // A missing template is only reported: the listener is still added, and TrapStart returns
    // early on each press.
    if (!_trapPrefab)
        engine::Log::Error("TrapControllerComponent on '{}': _trapPrefab is not set; Trap lays nothing", name());
    if (!_actions) {
        engine::Log::Error("TrapControllerComponent on '{}': not injected; Trap is not listened to", name());
        return;
    }
    engine::InputAction& trap = _actions->Player().Trap();
    trap.Enable();
    // The lambda captures a bare this, so the id is kept for OnDestroy to remove the listener
    // before the component is gone.
    _trapListener = trap.performed.Add([this](const auto& context) { OnTrapPerformed(context); });
}

void TrapControllerComponent::OnDestroy() {
    // The action stays enabled: the map is shared for the whole run.
    if (_actions && _trapListener) _actions->Player().Trap().performed.Remove(_trapListener);
    _trapListener = 0;
}

void TrapControllerComponent::OnTrapPerformed(const engine::InputAction::CallbackContext& /*context*/) {
    // The reference reads as empty once a line has been broken, so the next press starts a new
    // line instead of finishing the old one.
    if (_currentTrap) {
        TrapEnd();
    } else {
        TrapStart();
    }
}

void TrapControllerComponent::TrapStart() {
    if (!_trapPrefab || !_objectResolver) return;
    engine::Vector2 p = SpiderPosition();
    DefaultNamespace::Trap* trap = nullptr;
    engine::InstantiateParams params;
    params.position = transform().position();
    params.rotation = engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    // Injected before it wakes, so the new line registers itself with the scene's trap registry.
    try {
        trap = _objectResolver->Instantiate(_trapPrefab, std::move(params));
    } catch (const engine::di::ResolveError& error) {
        engine::Log::Error("TrapControllerComponent on '{}': trap line '{}' could not be made: {}", name(),
                           _trapPrefab.Name(), error.what());
        // The current line is still unset here, so the next press simply tries again.
        return;
    }
    if (!trap) {
        engine::Log::Error("TrapControllerComponent on '{}': template '{}' has no Trap on its root", name(),
                           _trapPrefab.Name());
        return;
    }
    // Stored before the event is raised, so its listeners already find the new line through
    // CurrentTrap().
    _currentTrap.Reset(trap);
    trap->SetStart(p);
    _onTrapEnd.Invoke();
}

void TrapControllerComponent::TrapEnd() {
    if (DefaultNamespace::Trap* trap = _currentTrap.Get()) trap->SetEnd(SpiderPosition());
    // Cleared before the event, so its listeners see no current line and FixedUpdate no longer
    // moves the end just fixed.
    _currentTrap.Reset(nullptr);
    _onTrapStart.Invoke();
}

void TrapControllerComponent::FixedUpdate() {
    if (DefaultNamespace::Trap* trap = _currentTrap.Get()) trap->UpdateLine(SpiderPosition());
}

engine::Vector2 TrapControllerComponent::SpiderPosition() const { return engine::ToVector2(transform().position()); }

void TrapControllerComponent::Describe(engine::FieldVisitor& v) {
    v.Field("_trapPrefab", _trapPrefab);
    v.EventField("_onTrapStart", _onTrapStart);
    v.EventField("_onTrapEnd", _onTrapEnd);
}

}  // namespace Controllers::Player
