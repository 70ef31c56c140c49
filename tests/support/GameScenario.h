#pragma once
// A whole game run headless, for scenario tests: the real data, the real systems, input written to the
// virtual devices, frames of 1/60 s.
//     GameScenario game("Meadow");
//     game.Press("<Keyboard>/d"); game.Simulate(1.0f); game.Release("<Keyboard>/d");
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Math.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/GameComponents.h"

namespace testing_support {

/// The screen a scenario runs on: a desktop window by default.
struct ScenarioScreen {
    int widthPixels = 1280;
    int heightPixels = 720;
    /// 0: a desktop's 96.
    float pixelsPerInch = 0.0f;
    bool touch = false;
};

class GameScenario {
public:
    /// `inputScript`: a device-event script the run replays frame by frame (see InputScript), or none.
    /// `waitForBakes`: whether frames wait for navigation bakes (see ApplicationOptions; a headless run does).
    explicit GameScenario(std::string scene, uint32_t seed = 1, std::string dataRoot = "data",
                          ScenarioScreen screen = {}, std::string inputScript = {},
                          std::optional<bool> waitForBakes = {}) {
        RegisterGameComponents();
        engine::ApplicationOptions options;
        options.headless = true;
        options.widthPixels = screen.widthPixels;
        options.heightPixels = screen.heightPixels;
        options.pixelsPerInch = screen.pixelsPerInch;
        options.touch = screen.touch;
        options.scene = std::move(scene);
        options.seed = seed;
        options.dataRoot = std::move(dataRoot);
        options.inputScript = std::move(inputScript);
        options.waitForBakes = waitForBakes;
        options.recordAudioCalls = true;
        _app = std::make_unique<engine::Application>(std::move(options));
        engine::Status started = _app->Start();
        EXPECT_TRUE(started.Ok()) << (started.Ok() ? "" : started.ErrorMessage());
        _started = started.Ok();
    }

    bool Started() const { return _started; }
    engine::Engine& Engine() { return _app->engine(); }
    engine::Scene& Scene() { return _app->engine().ActiveScene(); }
    engine::InputSystem& Input() { return _app->input(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) _app->Frame();
    }
    void Simulate(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    void Press(const std::string& path) { Write(path, 1.0f); }
    void Release(const std::string& path) { Write(path, 0.0f); }
    // For controls that take a two-axis value; Press and Release write a single number, 1 or 0.
    void Move(const std::string& path, engine::Vector2 value) {
        engine::Status s = _app->input().SetControlValue(path, value);
        EXPECT_TRUE(s.Ok()) << (s.Ok() ? "" : s.ErrorMessage());
    }

    /// The first active object of the scene carrying T.
    template <typename T>
    T* Find() {
        // Searches the scenes in the engine's order, not just the active one, and gives null when
        // none has a T.
        for (engine::Scene* scene : Engine().Scenes())
            if (T* found = scene->FindObjectOfType<T>()) return found;
        return nullptr;
    }

private:
    void Write(const std::string& path, float value) {
        engine::Status s = _app->input().SetControlValue(path, value);
        EXPECT_TRUE(s.Ok()) << (s.Ok() ? "" : s.ErrorMessage());
    }
    std::unique_ptr<engine::Application> _app;
    bool _started = false;
};

}  // namespace testing_support
