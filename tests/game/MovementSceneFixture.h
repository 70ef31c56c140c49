#pragma once
// Scenes of the spider's own test data (tests/game/MovementFixtures) or of the game's data/, loaded with
// their scopes and run headless with input, navigation and trigger contacts, 60 frames a second.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "DataSceneFixture.h"
#include "engine/anim/AnimComponents.h"
#include "engine/di/LifetimeScope.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSystem2D.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiComponents.h"
#include "game/Controllers/Player/PlayerMovementController.h"
#include "game/GameComponents.h"
#include "game/Managers/PlayerStats.h"

namespace game_tests {

class PlayerSceneFixture : public testing_support::DataSceneFixture {
protected:
    using Movement = DefaultNamespace::Controllers::Player::PlayerMovementController;

    void SetUp() override { OpenData("tests/game/MovementFixtures"); }

    void OpenData(const std::string& root) {
        EngineFixture::SetUp();
        engine::NavMesh::RemoveAll();
        RegisterGameComponents();
        engine::RegisterPhysicsComponents();
        engine::RegisterNavComponents();
        engine::RegisterRenderComponents();
        engine::di::RegisterDiComponents();
        engine::RegisterAnimComponents();
        // The real scenes carry UI (the fade panel).
        engine::RegisterUiComponents();
        StartInput();
        AddSystem(std::make_unique<engine::NavSystem>());  // agents move before contacts are found
        AddSystem(std::make_unique<engine::PhysicsSystem2D>());
        OpenSource(root);
        if (HasFatalFailure()) return;
        LoadPersistent(_source->PersistentSceneName());
    }

    void TearDown() override {
        DataSceneFixture::TearDown();
        engine::NavMesh::RemoveAll();
    }

    Managers::PlayerStats* Spider() { return Scene().FindObjectOfType<Managers::PlayerStats>(true); }
    Movement& Mover() { return *Spider()->GetComponent<Movement>(); }
    engine::NavMeshAgent& Agent() { return *Spider()->GetComponent<engine::NavMeshAgent>(); }
    engine::Vector3 SpiderPosition() { return Spider()->transform().position(); }

    /// Runs frames until the spider stands on a baked mesh (the level bakes a frame after it is built).
    void RunUntilOnMesh(int maxFrames = 10) {
        for (int i = 0; i < maxFrames && !Agent().isOnNavMesh(); ++i) Step();
        ASSERT_TRUE(Agent().isOnNavMesh()) << "no mesh under the spider after " << maxFrames << " frames";
    }
};

}  // namespace game_tests
