#pragma once
// The real Lobby, headless, with handles on what a travel through one of its exits touches.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameScenario.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/Controllers/Actions.h"
#include "game/Controllers/Player/TriggerController.h"
#include "game/LevelTrigger.h"
#include "game/Managers/FadeInManager.h"
#include "game/Managers/LobbyLifetimeScope.h"
#include "game/Managers/PlayerStats.h"

namespace exit_tests {

using Controllers::Player::TriggerController;

class LobbyRun : public testing_support::GameScenario {
public:
    LobbyRun() : GameScenario("Lobby") {}

    TriggerController* Traveller() { return Find<TriggerController>(); }
    engine::GameObject& Spider() { return Traveller()->gameObject(); }
    engine::Vector3 SpiderPosition() { return Spider().transform().position(); }
    Managers::FadeInManager* Fade() { return Find<Managers::FadeInManager>(); }
    Actions& Input() { return Find<Managers::LobbyLifetimeScope>()->Container()->Resolve<Actions>(); }
    std::string SceneName() { return Scene().name(); }
    bool SpiderTraveling() { return Spider().GetComponentInChildren<engine::Animator>()->GetBool("Traveling"); }
    bool FadeOutAsked() { return Fade()->GetComponent<engine::Animator>()->GetBool("FadeOut"); }

    /// The exit object of that name in the Lobby.
    engine::GameObject* Exit(const std::string& name) {
        for (auto& object : Scene().Objects())
            if (object->name() == name && object->GetComponent<LevelTrigger>()) return object.get();
        return nullptr;
    }
    void PutExitAt(const std::string& name, engine::Vector3 position) { Exit(name)->transform().SetPosition(position); }

    /// Steps frame by frame until `done` holds; false after `seconds` without it.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    /// Walks with the key held until a travel starts.
    bool WalkIntoExit(const std::string& key, float seconds = 4.0f) {
        Press(key);
        bool started = StepUntil([&] { return Traveller()->IsTraveling(); }, seconds);
        Release(key);
        return started;
    }
};

}  // namespace exit_tests
