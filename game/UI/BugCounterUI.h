#pragma once
// A row of icons, one per registered creature in registration order, each alive or dead. Rebuilt whenever
// the number of dead creatures changes; creatures that arrive later append their icon at once.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Template.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace Agents {
class AgentBase;
}
namespace Managers {
template <typename T>
class GenericRegistry;
}

namespace DefaultNamespace::Environment {

class BugCounterUI : public engine::Component {
    ENGINE_COMPONENT(BugCounterUI)
public:
    /// Dead creatures counted when the row was last rebuilt by the per-frame test.
    int32_t DeadCount() const { return _deadCount; }

    void Inject(engine::di::Resolver& resolver) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Describe(engine::FieldVisitor& v) override;

private:
    /// Every icon goes (last child first), then one per registered creature.
    void RebuildUI();
    /// Appends a copy of the dead or alive icon for `creature` to the row; a child of the copy named "Picture"
    /// takes the creature's own icon, if it has one.
    void Create(Agents::AgentBase* creature);
    void AgentsOnOnAdd(Agents::AgentBase* creature);
    void AgentOnRemove(Agents::AgentBase* creature);
    int32_t CountDead() const;

    engine::TemplateRef<engine::GameObject> _aliveBugPrefab;
    engine::TemplateRef<engine::GameObject> _deadBugPrefab;
    /// Every child of it counts as an icon.
    engine::Ref<engine::Transform> _parent;
    Managers::GenericRegistry<Agents::AgentBase>* _agents = nullptr;
    int32_t _deadCount = 0;
    /// A creature left the registry: the row is rebuilt on the next frame, never while its scene unloads.
    bool _rebuildPending = false;
    engine::ListenerId _addListener = 0;
    engine::ListenerId _removeListener = 0;
};

}  // namespace DefaultNamespace::Environment
