#pragma once
// A bare engine for tests: no data, no window. Frames run at 1/60 s.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tween.h"

namespace testing_support {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        // Every test is a run of its own: its random numbers never depend on the tests before it.
        engine::Random::StartRun(1);
        engine::TweenSystem::Instance().KillAll();
        _engine = std::make_unique<engine::Engine>();
        engine::InstallTweens(*_engine);
    }
    void TearDown() override {
        _engine.reset();
        engine::TweenSystem::Instance().KillAll();
    }

    engine::Engine& Engine() { return *_engine; }
    engine::Scene& Scene() { return _engine->ActiveScene(); }
    engine::GameObject* Create(std::string name) { return Scene().CreateGameObject(std::move(name)); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) _engine->Frame(1.0f / 60.0f);
    }
    // Adding 0.5 rounds to the nearest frame: 0.33 seconds is 19.8 frames and runs 20.
    void Simulate(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    std::unique_ptr<engine::Engine> _engine;
};

}  // namespace testing_support
