#pragma once
// A headless meadow for the silk line: the game scope, a scene scope with the creature registry and the
// effects manager, the spider with its line on a child object, and the input system pumped every frame.
// The test walks the spider by placing it, one physics step at a time, and presses Draw (Shift).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/data/DataSceneSource.h"
#include "engine/di/LifetimeScope.h"
#include "engine/di/ScopeBuilder.h"
#include "engine/input/InputSystem.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/GameComponents.h"
#include "game/Managers/GenericRegistry.h"
#include "game/Managers/PlayerStats.h"
#include "game/Managers/VFXManager.h"
#include "game/WireComponent.h"

namespace Agents {
class AgentBase;
}

namespace wire_testing {

/// The scene scope of the fixture scenes: only what the silk line is injected with (the real scene scope
/// also makes the spider and places it, which these tests do themselves).
class WireTestScope : public engine::di::LifetimeScope {
    ENGINE_COMPONENT(WireTestScope)
public:
    void Configure(engine::di::ContainerBuilder& builder) override {
        engine::di::LifetimeScope::Configure(builder);
        builder.Register<Managers::GenericRegistry<Agents::AgentBase>>();
        builder.RegisterComponentInHierarchy<Managers::VFXManager>();
    }
};

/// Runs the input system's update at the start of every frame, as the app's frame input does.
class InputPump final : public engine::EngineSystem {
public:
    explicit InputPump(engine::InputSystem& input) : _input(input) {}
    void BeginFrame() override { _input.Update(); }
    void AfterFixedUpdate() override { ++physicsSteps; }
    int physicsSteps = 0;

private:
    engine::InputSystem& _input;
};

class WireSceneFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterGameComponents();
        engine::RegisterRenderComponents();
        engine::di::RegisterDiComponents();
        engine::ComponentRegistry::Instance().Register<WireTestScope>();
        ASSERT_TRUE(engine::MaterialLibrary::Instance().Load("data/materials.json"));
        _input = std::make_unique<engine::InputSystem>();
        _pump = std::make_unique<InputPump>(*_input);
        Engine().AddSystem(_pump.get());
        auto opened = engine::DataSceneSource::Open("tests/game/fixtures/wire");
        ASSERT_TRUE(opened) << opened.ErrorMessage();
        _source = std::move(*opened);
        Engine().SetSceneSource(_source.get());
        engine::di::InstallScopeBuilder(Engine());
        engine::Status game = Engine().LoadPersistent("Game");
        ASSERT_TRUE(game) << game.ErrorMessage();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        _source.reset();
        _pump.reset();
        _input.reset();
    }

    void Load(const char* scene = "WireMeadow") {
        engine::Status status = Engine().LoadSceneNow(scene);
        ASSERT_TRUE(status) << status.ErrorMessage();
        _wire = Scene().FindObjectOfType<WireComponent>();
        ASSERT_NE(_wire, nullptr);
        _stats = _wire->GetComponent<Managers::PlayerStats>();
        Step();  // everything starts
    }

    void PressDraw() { ASSERT_TRUE(_input->SetControlValue("<Keyboard>/shift", 1.0f)); }
    void ReleaseDraw() { ASSERT_TRUE(_input->SetControlValue("<Keyboard>/shift", 0.0f)); }

    /// Puts the spider at `p` and runs frames until at least one physics step has seen it there.
    void WalkTo(engine::Vector2 p) {
        _wire->transform().SetPosition(engine::ToVector3(p));
        int before = _pump->physicsSteps;
        while (_pump->physicsSteps == before) Step();
    }
    void WalkAlong(const std::vector<engine::Vector2>& path) {
        for (engine::Vector2 p : path) WalkTo(p);
    }

    /// Line copies alive in the scene: every LineRenderer but the spider's own.
    int LineCopies() {
        std::vector<engine::LineRenderer*> lines;
        Scene().FindObjectsOfType(lines, true);
        int copies = 0;
        for (auto* line : lines)
            if (line != _wire->LineRenderer() && !line->gameObject().IsDestroyRequested()) ++copies;
        return copies;
    }
    int RingFills() {
        std::vector<engine::SpriteRenderer*> fills;
        Scene().FindObjectsOfType(fills, true);
        int live = 0;
        for (auto* fill : fills)
            if (!fill->gameObject().IsDestroyRequested()) ++live;
        return live;
    }

    std::unique_ptr<engine::InputSystem> _input;
    std::unique_ptr<InputPump> _pump;
    std::unique_ptr<engine::DataSceneSource> _source;
    WireComponent* _wire = nullptr;
    Managers::PlayerStats* _stats = nullptr;
};

}  // namespace wire_testing
