#pragma once
// An engine on a folder of editor data, without the app around it: the folder's templates and scenes, their
// scopes built as they load, and (for tests that want it) the input system pumped at the start of every
// frame. Fixtures derive, register the components their scenes carry, add the systems they need and open:
//     EngineFixture::SetUp(); RegisterGameComponents(); StartInput();
//     OpenSource("tests/game/MovementFixtures"); LoadPersistent(_source->PersistentSceneName());
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "EngineFixture.h"
#include "engine/data/DataSceneSource.h"
#include "engine/di/ScopeBuilder.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"

namespace testing_support {

/// The loop's first step in a test: device changes queued since the last frame become action callbacks. It
/// also counts physics steps, so a test can run exactly one.
class FrameInput final : public engine::EngineSystem {
public:
    explicit FrameInput(engine::InputSystem& input) : _input(input) {}
    void BeginFrame() override { _input.Update(); }
    void AfterFixedUpdate() override { ++physicsSteps; }
    int physicsSteps = 0;

private:
    engine::InputSystem& _input;
};

class DataSceneFixture : public EngineFixture {
protected:
    void TearDown() override {
        // The scenes (and the input map in the game scope) go before the systems, devices and templates
        // they use; the systems go in the reverse of the order they were added.
        EngineFixture::TearDown();
        while (!_systems.empty()) _systems.pop_back();
        _frameInput.reset();
        _input.reset();
        _source.reset();
    }

    /// The input system, pumped from the next frame on; add it before the systems that act on input.
    void StartInput() {
        _input = std::make_unique<engine::InputSystem>();
        _frameInput = std::make_unique<FrameInput>(*_input);
        Engine().AddSystem(_frameInput.get());
    }
    /// A system that lives until the scenes are gone.
    template <typename S>
    S& AddSystem(std::unique_ptr<S> system) {
        S& added = *system;
        Engine().AddSystem(&added);
        _systems.push_back(std::move(system));
        return added;
    }

    void OpenSource(const std::string& root) {
        auto opened = engine::DataSceneSource::Open(root);
        ASSERT_TRUE(opened) << opened.ErrorMessage();
        _source = std::move(*opened);
        Engine().SetSceneSource(_source.get());
        engine::di::InstallScopeBuilder(Engine());
    }
    void LoadPersistent(std::string_view scene) {
        engine::Status status = Engine().LoadPersistent(scene);
        ASSERT_TRUE(status) << status.ErrorMessage();
    }
    void Load(std::string_view scene) {
        engine::Status status = Engine().LoadSceneNow(scene);
        ASSERT_TRUE(status) << status.ErrorMessage();
    }

    /// Device writes take effect when the next frame begins.
    void Press(std::string_view path) { ASSERT_TRUE(_input->SetControlValue(path, 1.0f)); }
    void Release(std::string_view path) { ASSERT_TRUE(_input->SetControlValue(path, 0.0f)); }

    /// Runs frames until at least one physics step has been taken (needs StartInput).
    void StepPhysics() {
        int before = _frameInput->physicsSteps;
        while (_frameInput->physicsSteps == before) Step();
    }

    std::unique_ptr<engine::InputSystem> _input;
    std::unique_ptr<FrameInput> _frameInput;
    std::vector<std::unique_ptr<engine::EngineSystem>> _systems;
    std::unique_ptr<engine::DataSceneSource> _source;
};

}  // namespace testing_support
