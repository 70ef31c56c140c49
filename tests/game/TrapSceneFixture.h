#pragma once
// The trap, cut and shooter scenes of tests/game/TrapFixtures, run headless through the whole game: the
// spider lays trap lines with E and draws with Shift, and the test moves it and the creatures by placing
// them between physics steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AgentSceneFixture.h"
#include "engine/scene/Engine.h"
#include "game/Controllers/Player/TrapControllerComponent.h"
#include "game/Managers/GenericRegistry.h"
#include "game/Trap.h"

namespace game_tests {

/// Counts physics steps, so a test can run exactly one.
class PhysicsStepCounter final : public engine::EngineSystem {
public:
    void AfterFixedUpdate() override { ++steps; }
    int steps = 0;
};

class TrapSceneFixture : public AgentSceneFixture {
protected:
    void OpenTrapScene(const std::string& scene) {
        Open(scene, 1, "tests/game/TrapFixtures");
        Game().Engine().AddSystem(&_counter);
        Step();  // everything starts
    }
    void TearDown() override {
        if (_game) Game().Engine().RemoveSystem(&_counter);
        AgentSceneFixture::TearDown();
    }

    /// Runs frames up to and including the next one that holds a physics step (frames of 1/60 s hold at
    /// most one step of 0.02 s), so that step's deferred destroys are done too.
    void StepPhysics(int count = 1) {
        for (int i = 0; i < count; ++i) {
            int before = _counter.steps;
            while (_counter.steps == before) Step();
        }
    }

    Controllers::Player::TrapControllerComponent& Controller() {
        return *Spider().GetComponent<Controllers::Player::TrapControllerComponent>();
    }
    Managers::GenericRegistry<DefaultNamespace::Trap>& Traps() {
        return Container().Resolve<Managers::GenericRegistry<DefaultNamespace::Trap>>();
    }
    /// One press of Trap; the callback arrives at the start of the next frame.
    void PressTrap() {
        Game().Press("<Keyboard>/e");
        Step();
        Game().Release("<Keyboard>/e");
    }
    /// Lays a whole trap line from `from` to `to` and gives it back.
    DefaultNamespace::Trap* LayTrap(engine::Vector2 from, engine::Vector2 to) {
        PlaceSpider(from);
        PressTrap();
        DefaultNamespace::Trap* trap = Controller().CurrentTrap();
        PlaceSpider(to);
        PressTrap();
        EXPECT_TRUE(trap && trap->Deployed());
        return trap;
    }
    static void Place(engine::GameObject* object, engine::Vector2 p) {
        object->transform().SetPosition(engine::Vector3(p.x, p.y, 0.0f));
    }

    /// Holds Draw and lays one silk point at each position, one physics step each; Draw stays held.
    void DrawAlong(const std::vector<engine::Vector2>& points) {
        Game().Press("<Keyboard>/shift");
        for (engine::Vector2 p : points) {
            PlaceSpider(p);
            StepPhysics();
        }
    }

    /// A walker (radius 0.5) at `p` whose stuns are counted in `_stuns`.
    engine::GameObject* SpawnWalker(engine::Vector2 p) {
        engine::GameObject* walker = Spawn("Walker", p);
        StatsOf(walker)->Stunned.Add([this] { ++_stuns; });
        return walker;
    }
    /// `trap` is still in the registry, not yet used up or destroyed.
    bool Exists(DefaultNamespace::Trap* trap) {
        for (auto* live : Traps().All())
            if (live == trap) return true;
        return false;
    }
    int _stuns = 0;

    PhysicsStepCounter _counter;
};

}  // namespace game_tests
