#pragma once
// A headless meadow for the silk line: the game scope, a scene scope with the creature registry and the
// effects manager, the spider with its line on a child object, and the input system pumped every frame.
// The test walks the spider by placing it, one physics step at a time, and presses Draw (Shift).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DataSceneFixture.h"
#include "engine/di/LifetimeScope.h"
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

class WireSceneFixture : public testing_support::DataSceneFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterGameComponents();
        engine::RegisterRenderComponents();
        engine::di::RegisterDiComponents();
        engine::ComponentRegistry::Instance().Register<WireTestScope>();
        ASSERT_TRUE(engine::MaterialLibrary::Instance().Load("data/materials.json"));
        StartInput();
        OpenSource("tests/game/fixtures/wire");
        if (HasFatalFailure()) return;
        LoadPersistent("Game");
    }

    void Load(const char* scene = "WireMeadow") {
        DataSceneFixture::Load(scene);
        if (HasFatalFailure()) return;
        _wire = Scene().FindObjectOfType<WireComponent>();
        ASSERT_NE(_wire, nullptr);
        _stats = _wire->GetComponent<Managers::PlayerStats>();
        Step();  // everything starts
    }

    void PressDraw() { Press("<Keyboard>/shift"); }
    void ReleaseDraw() { Release("<Keyboard>/shift"); }

    /// Puts the spider at `p` and runs frames until at least one physics step has seen it there.
    void WalkTo(engine::Vector2 p) {
        _wire->transform().SetPosition(engine::ToVector3(p));
        StepPhysics();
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

    WireComponent* _wire = nullptr;
    Managers::PlayerStats* _stats = nullptr;
};

}  // namespace wire_testing
