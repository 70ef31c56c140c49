#include "game/Managers/EndGameManager.h"

#include "engine/core/Log.h"
#include "engine/di/Resolver.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Agents/AgentBase.h"
#include "game/Controllers/CommonStats.h"
#include "game/Managers/CaptureBudget.h"
#include "game/Managers/GenericRegistry.h"
#include "game/Managers/LevelManager.h"
#include "game/Managers/PlayerStats.h"

namespace Managers {

void EndGameManager::Inject(engine::di::Resolver& resolver) {
    _agentRegistry = &resolver.Resolve<GenericRegistry<Agents::AgentBase>>();
    _levelManager = &resolver.Resolve<LevelManager>();
    _player = &resolver.Resolve<PlayerStats>();
}

void EndGameManager::Start() {
    if (!_agentRegistry || !_player) return;  // Update reports it
    // A hand-made level can ask for more than the spider has; it still loads, and the designer hears of it.
    CaptureBudget budget = MeasureCaptureBudget(*_agentRegistry, *_player);
    if (budget.HealthLeft() <= 0.0f) engine::Log::Warning("{}", budget.Describe(gameObject().scene().name()));
}

void EndGameManager::Update() {
    if (_finished) return;
    if (!_agentRegistry || !_levelManager || !_player) {
        // A composition fault: reported once, and the level simply never ends.
        engine::Log::Error("EndGameManager on '{}' in scene '{}': not injected; the level cannot end", name(),
                           gameObject().scene().name());
        _finished = true;
        return;
    }
    // Death first: a spider that dies with the last creature replays the level.
    if (_player->Health() <= 0.0f) {
        _levelManager->Load(gameObject().scene());
        _finished = true;
        return;
    }
    if (!AreAllCreaturesDead()) return;
    NextLevelAnim();
    // From here Update returns at its first line, so a death during the delay does not trigger the
    // reload.
    _finished = true;
}

bool EndGameManager::AreAllCreaturesDead() const {
    // Creatures without a health record count for nothing. Asked every frame while most of the swarm lives:
    // the first living creature settles it, so the walk seldom goes past the first few.
    for (const Agents::AgentBase* creature : _agentRegistry->All()) {
        const auto* stats = creature->HealthRecord();
        if (stats && !(stats->Health() <= 0.0f)) return false;
    }
    return true;
}

void EndGameManager::NextLevelAnim() { StartRoutine(_NextLevelRoutine()); }

engine::Routine EndGameManager::_NextLevelRoutine() {
    engine::Log::Info("Level Cleared");
    co_await engine::WaitForSeconds(NextLevelDelaySeconds);
    _levelManager->Load(_nextLevel);
}

void EndGameManager::Describe(engine::FieldVisitor& v) { v.Field("_nextLevel", _nextLevel); }

}  // namespace Managers
