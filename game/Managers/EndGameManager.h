#pragma once
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace Agents {
class AgentBase;
}

namespace Managers {

class LevelManager;
class PlayerStats;
template <typename T>
class GenericRegistry;

/// Decides, once per scene, how a level ends: the spider's death reloads the scene at once; when every
/// registered creature that has stats is dead, "Level Cleared" is logged and `_nextLevel` loads 5 seconds
/// of game time later. A level whose creatures cost more health to catch than the spider has is said so
/// once, when the level starts.
class EndGameManager : public engine::Component {
    ENGINE_COMPONENT(EndGameManager)
public:
    /// Seconds of game time between "Level Cleared" and the next scene.
    static constexpr float NextLevelDelaySeconds = 5.0f;

    bool IsFinished() const { return _finished; }
    const std::string& NextLevel() const { return _nextLevel; }

    /// Starts the level-clear sequence and returns at once.
    void NextLevelAnim();

    void Inject(engine::di::Resolver& resolver) override;
    void Start() override;
    void Update() override;
    void Describe(engine::FieldVisitor& v) override;

private:
    /// Every counted creature is dead; true also when none has stats.
    bool AreAllCreaturesDead() const;
    engine::Routine _NextLevelRoutine();

    std::string _nextLevel;
    GenericRegistry<Agents::AgentBase>* _agentRegistry = nullptr;
    LevelManager* _levelManager = nullptr;
    PlayerStats* _player = nullptr;
    bool _finished = false;
};

}  // namespace Managers
