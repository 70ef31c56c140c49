#pragma once
#include "engine/input/InputAction.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventList.h"
#include "engine/scene/Object.h"
#include "engine/scene/Template.h"

class Actions;
namespace DefaultNamespace {
class Trap;
}

namespace Controllers::Player {

/// Lays the spider's trap lines: a press of Trap fixes a new line's first end where the spider stands, the
/// line then follows the spider on every physics step, and the next press fixes its second end. One line is
/// laid at a time; a half-laid line that a creature breaks is simply forgotten.
class TrapControllerComponent : public engine::Component {
    ENGINE_COMPONENT(TrapControllerComponent)
public:
    /// The line being laid, null when idle or once a creature broke it.
    DefaultNamespace::Trap* CurrentTrap() const { return _currentTrap.Get(); }
    /// Raised when a line is finished.
    engine::EventList<>& OnTrapStart() { return _onTrapStart; }
    /// Raised when a line is started.
    engine::EventList<>& OnTrapEnd() { return _onTrapEnd; }

    void Inject(engine::di::Resolver& resolver) override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void Describe(engine::FieldVisitor& v) override;

private:
    void OnTrapPerformed(const engine::InputAction::CallbackContext& context);
    void TrapStart();
    void TrapEnd();
    engine::Vector2 SpiderPosition() const;

    engine::TemplateRef<DefaultNamespace::Trap> _trapPrefab;
    /// Raised when a line is finished (the names are swapped on purpose: listeners in data expect it).
    engine::EventList<> _onTrapStart;
    /// Raised when a line is started.
    engine::EventList<> _onTrapEnd;
    Actions* _actions = nullptr;
    engine::di::Resolver* _objectResolver = nullptr;
    engine::Ref<DefaultNamespace::Trap> _currentTrap;
    engine::ListenerId _trapListener = 0;
};

}  // namespace Controllers::Player
