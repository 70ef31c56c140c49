/*
 * Gives each test its own engine with navigation and physics, driven by hand: frames pass only
 * when a test calls Step or Simulate. MakeLevel bakes at once, so agents made after it find a mesh
 * straight away, while asynchronous bakes need a further Step to install theirs. Installed meshes
 * are global rather than owned by the engine, so teardown clears them separately.
 */
#pragma once
// A headless engine with the navigation system, and a 50 x 50 level surface whose obstacles the test lists.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsSystem2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace navtest {

class NavSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first so that frame numbers start afresh in every test; some tests check them.
        engine::Time::Reset();
        _engine = std::make_unique<engine::Engine>();
        _engine->AddSystem(&_nav);
        _engine->AddSystem(&_physics);
    }
    void TearDown() override {
        // The engine goes first, while its components can still reach the global meshes removed
        // next.
        _engine.reset();
        engine::NavMesh::RemoveAll();
    }

    engine::Scene& Scene() { return _engine->ActiveScene(); }

    /// The 50 x 50 level centred on the origin: an 8 x 8 box at the origin, a circle of radius 3 at (12, 12).
    engine::NavMeshSurface* MakeLevel(std::vector<engine::NavObstacle> obstacles = {
                                          engine::NavObstacle::MakeBox({0, 0}, {8, 8}),
                                          engine::NavObstacle::MakeCircle({12, 12}, 3)}) {
        auto* surface = Scene().CreateGameObject("Level")->AddComponent<engine::NavMeshSurface>();
        surface->size = {50, 50};
        // The list is captured by value because the surface calls this again on later bakes, long
        // after the parameter is gone.
        surface->SetObstacleSource([obstacles](engine::NavMeshSurface&, std::vector<engine::NavObstacle>& out) {
            out.insert(out.end(), obstacles.begin(), obstacles.end());
        });
        EXPECT_TRUE(surface->BuildNavMesh().Ok());
        return surface;
    }

    engine::NavMeshAgent* MakeAgent(engine::Vector2 at, const char* name = "Agent") {
        auto* object = Scene().CreateGameObject(name);
        object->transform().SetPosition({at.x, at.y, 0});
        auto* agent = object->AddComponent<engine::NavMeshAgent>();
        // Rotation is off by default here, so a test that wants it has to turn it on.
        agent->updateRotation = false;
        agent->updateUpAxis = false;
        return agent;
    }

    static engine::Vector2 XY(engine::NavMeshAgent* agent) {
        return engine::ToVector2(agent->transform().position());
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) _engine->Frame(1.0f / 60.0f);
    }
    // Adding 0.5 rounds to the nearest frame, so half a second is 30 frames even if the product
    // falls just short.
    void Simulate(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    engine::NavSystem _nav;
    engine::PhysicsSystem2D _physics;
    // Declared after the systems it was given pointers to, so it is destroyed before them.
    std::unique_ptr<engine::Engine> _engine;
};

}  // namespace navtest
