/*
 * Runs a whole game for each test and reads back what its environment generator made. Open must
 * come first, since every other accessor except Layout goes through the game it creates. Objects
 * are looked up afresh on each call rather than cached, so results follow regenerations and
 * stepped frames; pointers kept from before a Step may no longer be valid.
 */
#pragma once
// Generated levels run headless through the whole game: the fixture yards of tests/game/EnvironmentFixtures
// and the real Wilds. The generator's children are read back by kind (their template's root name).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameScenario.h"
#include "engine/data/DataSceneSource.h"
#include "engine/di/LifetimeScope.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Agents/AgentBase.h"
#include "game/Environment/EnvironmentGenerator.h"
#include "game/Managers/GenericRegistry.h"
#include "game/Managers/PlayerStats.h"

namespace game_tests {

class EnvironmentScenario : public ::testing::Test {
protected:
    void Open(const std::string& scene, const std::string& dataRoot = "tests/game/EnvironmentFixtures",
              uint32_t runSeed = 1) {
        // A second Open in one test builds the new game before the old one is released.
        _game = std::make_unique<testing_support::GameScenario>(scene, runSeed, dataRoot);
        // A failed ASSERT returns from Open only, so the test body still runs on unless it checks
        // for fatal failures itself.
        ASSERT_TRUE(_game->Started());
        ASSERT_NE(Generator(), nullptr);
    }
    void TearDown() override { _game.reset(); }

    engine::Scene& Scene() { return _game->Scene(); }
    void Step(int frames = 1) { _game->Step(frames); }
    void Simulate(float seconds) { _game->Simulate(seconds); }

    EnvironmentGenerator* Generator() { return Scene().FindObjectOfType<EnvironmentGenerator>(true); }
    Managers::PlayerStats& Spider() { return *Scene().FindObjectOfType<Managers::PlayerStats>(true); }

    /// The generator's children that are not on their way out.
    std::vector<engine::GameObject*> Children() {
        std::vector<engine::GameObject*> out;
        engine::Transform& t = Generator()->transform();
        for (int i = 0; i < t.childCount(); ++i) {
            engine::GameObject& child = t.GetChild(i)->gameObject();
            // Objects marked for destruction stay attached until the frame ends; without this
            // check, a count taken straight after a second generation would include both layouts.
            if (!child.IsDestroyRequested()) out.push_back(&child);
        }
        return out;
    }
    std::vector<engine::GameObject*> ChildrenNamed(const std::string& name) {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* child : Children())
            if (child->name() == name) out.push_back(child);
        return out;
    }

    Managers::GenericRegistry<Agents::AgentBase>& Registry() {
        std::vector<engine::di::LifetimeScope*> scopes;
        Scene().FindObjectsOfType(scopes, true);
        // Scopes that have no container yet are skipped; the first built one supplies the
        // registry.
        for (auto* scope : scopes)
            if (auto* r = scope->Container()) return r->Resolve<Managers::GenericRegistry<Agents::AgentBase>>();
        ADD_FAILURE() << "no built scope";
        // Static so that the returned reference stays valid after the failure is recorded.
        static Managers::GenericRegistry<Agents::AgentBase> none;
        return none;
    }

    engine::TemplateRef<engine::GameObject> Template(const std::string& name) {
        auto* source = dynamic_cast<engine::DataSceneSource*>(_game->Engine().Source());
        EXPECT_NE(source, nullptr);
        const engine::TemplateAsset* asset = source ? source->Templates().Find(name) : nullptr;
        EXPECT_NE(asset, nullptr) << "no template " << name;
        return engine::TemplateRef<engine::GameObject>(asset);
    }

    /// Every working list of the last generation, for comparing two generations.
    static std::vector<std::vector<engine::Vector2>> Layout(const EnvironmentGenerator& g) {
        // Order matters: tests index into the result, with [1] being the cluster centres.
        return {g.PathNodes(),      g.ClusterCenters(), g.FencePositions(),
                g.GrassPositions(), g.EnemyPositions(), g.PlacedPositions()};
    }

    std::unique_ptr<testing_support::GameScenario> _game;
};

}  // namespace game_tests
