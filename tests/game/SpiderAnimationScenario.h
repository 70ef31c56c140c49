#pragma once
// The real Meadow run headless, with handles on the spider's walk animation, its sounds and the silent
// audio library that records what the game asked it to play.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "GameScenarioFixture.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/NullAudioLibrary.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "game/Controllers/Player/MovementAnimationComponent.h"
#include "game/Controllers/Player/PlayerMovementController.h"
#include "game/Managers/PlayerStats.h"
#include "game/WireComponent.h"

namespace game_tests {

class SpiderScenarioFixture : public testing_support::GameScenarioFixture {
protected:
    using Animation = Controllers::Player::MovementAnimationComponent;
    using Mover = DefaultNamespace::Controllers::Player::PlayerMovementController;

    void Open(const char* scene = "Meadow") { OpenGame(scene); }
    /// Opens Meadow and runs until the spider stands on the baked mesh and its first frames are behind it.
    void OpenOnMesh() {
        Open();
        for (int i = 0; i < 20 && !(Spider().GetComponent<engine::NavMeshAgent>()->isOnNavMesh()); ++i) Step();
        ASSERT_TRUE(Spider().GetComponent<engine::NavMeshAgent>()->isOnNavMesh());
        Step(2);
    }
    void Press(const char* path) { _game->Press(path); }
    void Release(const char* path) { _game->Release(path); }

    engine::Vector3 SpiderPosition() { return Spider().transform().position(); }
    void PlaceSpider(engine::Vector3 p) { Spider().transform().SetPosition(p); }
    Animation& Walk() { return *Spider().GetComponent<Animation>(); }
    Mover& Movement() { return *Spider().GetComponent<Mover>(); }
    WireComponent& Wire() { return *Spider().GetComponent<WireComponent>(); }
    engine::Transform& Visuals() { return *Spider().transform().Find("Visuals"); }
    engine::Animator& Animator() { return *Visuals().gameObject().GetComponent<engine::Animator>(); }

    engine::NullAudioLibrary& Audio() {
        auto* audio = dynamic_cast<engine::NullAudioLibrary*>(&engine::AudioLibrary::Current());
        EXPECT_NE(audio, nullptr) << "a headless run plays through the silent library";
        return *audio;
    }
    int Count(engine::AudioCallKind kind, std::string_view name = {}) { return Audio().Count(kind, name); }
};

}  // namespace game_tests
