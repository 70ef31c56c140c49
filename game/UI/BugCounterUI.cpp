#include "game/UI/BugCounterUI.h"

#include "engine/core/Log.h"
#include "engine/di/Resolver.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "game/Agents/AgentBase.h"
#include "game/Controllers/CommonStats.h"
#include "game/Managers/GenericRegistry.h"

namespace DefaultNamespace::Environment {

namespace {
/// A creature with no health record is never dead (the level end does not count it either).
bool IsDead(const Agents::AgentBase& creature) {
    const auto* stats = creature.GetComponent<DefaultNamespace::Controllers::CommonStats>();
    return stats && stats->Health() <= 0.0f;
}
}  // namespace

void BugCounterUI::Inject(engine::di::Resolver& resolver) {
    _agents = &resolver.Resolve<Managers::GenericRegistry<Agents::AgentBase>>();
}

void BugCounterUI::Start() {
    if (!_agents || !_parent || !_aliveBugPrefab || !_deadBugPrefab) {
        engine::Log::Error("BugCounterUI on '{}': {} is not set", gameObject().name(),
                           !_agents ? "the creature registry (injection)"
                           : !_parent ? "_parent"
                           : !_aliveBugPrefab ? "_aliveBugPrefab"
                                              : "_deadBugPrefab");
        SetEnabled(false);
        return;
    }
    _addListener = _agents->OnAdd.Add([this](Agents::AgentBase* creature) { AgentsOnOnAdd(creature); });
    _removeListener = _agents->OnRemove.Add([this](Agents::AgentBase* creature) { AgentOnRemove(creature); });
    RebuildUI();
}

void BugCounterUI::Update() {
    int32_t dead = CountDead();
    if (dead != _deadCount || _rebuildPending) {
        _deadCount = dead;
        RebuildUI();
    }
}

void BugCounterUI::OnDestroy() {
    if (!_agents) return;
    _agents->OnAdd.Remove(_addListener);
    _agents->OnRemove.Remove(_removeListener);
}

int32_t BugCounterUI::CountDead() const {
    int32_t dead = 0;
    for (const Agents::AgentBase* creature : _agents->All())
        if (IsDead(*creature)) ++dead;
    return dead;
}

void BugCounterUI::RebuildUI() {
    _rebuildPending = false;
    engine::Transform* row = _parent.Get();
    for (int i = row->childCount() - 1; i >= 0; --i) {
        engine::GameObject& icon = row->GetChild(i)->gameObject();
        if (!icon.IsDestroyRequested()) engine::Destroy(&icon);
    }
    for (Agents::AgentBase* creature : _agents->All()) Create(creature);
}

void BugCounterUI::Create(Agents::AgentBase* creature) {
    const auto& icon = IsDead(*creature) ? _deadBugPrefab : _aliveBugPrefab;
    // Plain copies: icons have nothing to inject, and the row owns them.
    engine::InstantiateParams params;
    params.parent = _parent.Get();
    engine::GameObject* copy = engine::Instantiate(*icon.Asset(), params);
    // An icon with a "Picture" child shows the creature's own picture there, when it has one.
    if (!copy || creature->Icon().empty()) return;
    for (int i = 0; i < copy->transform().childCount(); ++i) {
        engine::GameObject& child = copy->transform().GetChild(i)->gameObject();
        if (child.name() != "Picture") continue;
        if (auto* picture = child.GetComponent<engine::Image>()) picture->SetSpritePath(creature->Icon());
    }
}

void BugCounterUI::AgentsOnOnAdd(Agents::AgentBase* creature) { Create(creature); }

void BugCounterUI::AgentOnRemove(Agents::AgentBase* /*creature*/) {
    // Creatures leave only when destroyed, in practice while the scene unloads; making icons then would
    // create objects in a dying scene. A later frame shows the registry as it stands.
    _rebuildPending = true;
}

void BugCounterUI::Describe(engine::FieldVisitor& v) {
    v.Field("_aliveBugPrefab", _aliveBugPrefab);
    v.Field("_deadBugPrefab", _deadBugPrefab);
    v.Field("_parent", _parent);
}

}  // namespace DefaultNamespace::Environment
