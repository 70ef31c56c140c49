#pragma once
// Scenes of the spider's own test data (tests/game/MovementFixtures) or of the game's data/, loaded with
// their scopes and run headless with input, navigation and trigger contacts, 60 frames a second.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "EngineFixture.h"
#include "engine/anim/AnimComponents.h"
#include "engine/data/DataSceneSource.h"
#include "engine/di/LifetimeScope.h"
#include "engine/di/ScopeBuilder.h"
#include "engine/input/InputSystem.h"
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

/// The loop's first step in a test: device changes queued since the last frame become action callbacks.
class InputStep final : public engine::EngineSystem {
public:
    explicit InputStep(engine::InputSystem& input) : _input(input) {}
    void BeginFrame() override { _input.Update(); }

private:
    engine::InputSystem& _input;
};

class PlayerSceneFixture : public testing_support::EngineFixture {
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
        _input = std::make_unique<engine::InputSystem>();
        _inputStep = std::make_unique<InputStep>(*_input);
        _nav = std::make_unique<engine::NavSystem>();
        _physics = std::make_unique<engine::PhysicsSystem2D>();
        Engine().AddSystem(_inputStep.get());
        Engine().AddSystem(_nav.get());  // agents move before contacts are found
        Engine().AddSystem(_physics.get());
        auto opened = engine::DataSceneSource::Open(root);
        ASSERT_TRUE(opened) << opened.ErrorMessage();
        _source = std::move(*opened);
        Engine().SetSceneSource(_source.get());
        engine::di::InstallScopeBuilder(Engine());
        engine::Status status = Engine().LoadPersistent(_source->PersistentSceneName());
        ASSERT_TRUE(status) << status.ErrorMessage();
    }

    void TearDown() override {
        // The scenes (and the input map in the game scope) go before the systems and devices they use.
        EngineFixture::TearDown();
        _physics.reset();
        _nav.reset();
        _inputStep.reset();
        _input.reset();
        _source.reset();
        engine::NavMesh::RemoveAll();
    }

    void Load(std::string_view scene) {
        engine::Status status = Engine().LoadSceneNow(scene);
        ASSERT_TRUE(status) << status.ErrorMessage();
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

    /// Device writes take effect when the next frame begins.
    void Press(std::string_view path) { ASSERT_TRUE(_input->SetControlValue(path, 1.0f)); }
    void Release(std::string_view path) { ASSERT_TRUE(_input->SetControlValue(path, 0.0f)); }

    std::unique_ptr<engine::InputSystem> _input;
    std::unique_ptr<InputStep> _inputStep;
    std::unique_ptr<engine::NavSystem> _nav;
    std::unique_ptr<engine::PhysicsSystem2D> _physics;
    std::unique_ptr<engine::DataSceneSource> _source;
};

}  // namespace game_tests
