#pragma once
// A gtest fixture around one GameScenario: the run is opened by the test (or its fixture's SetUp) and closed
// when the test ends, with handles on the spider, the active scene's container and the data's templates.
//     class MyTest : public testing_support::GameScenarioFixture {};
//     TEST_F(MyTest, Walks) { OpenGame("Meadow"); Game().Press("<Keyboard>/d"); Simulate(1.0f); ... }
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameScenario.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/data/DataSceneSource.h"
#include "engine/di/LifetimeScope.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Managers/PlayerStats.h"

namespace testing_support {

class GameScenarioFixture : public ::testing::Test {
protected:
    void OpenGame(const std::string& scene, uint32_t seed = 1, const std::string& dataRoot = "data",
                  ScenarioScreen screen = {}) {
        _game = std::make_unique<GameScenario>(scene, seed, dataRoot, screen);
        ASSERT_TRUE(_game->Started());
    }
    void TearDown() override { _game.reset(); }

    GameScenario& Game() { return *_game; }
    engine::Scene& Scene() { return _game->Scene(); }
    void Step(int frames = 1) { _game->Step(frames); }
    void Simulate(float seconds) { _game->Simulate(seconds); }
    float Now() const { return engine::Time::Now(); }

    Managers::PlayerStats& Spider() { return *Scene().FindObjectOfType<Managers::PlayerStats>(true); }
    void PlaceSpider(engine::Vector2 p) { Spider().transform().SetPosition(engine::Vector3(p.x, p.y, 0.0f)); }

    /// The container of the active scene's built scope (the last one, where a scene has several).
    engine::di::Resolver& Container() {
        engine::di::Resolver* found = nullptr;
        std::vector<engine::di::LifetimeScope*> scopes;
        Scene().FindObjectsOfType(scopes, true);
        for (auto* scope : scopes)
            if (scope->Container()) found = scope->Container();
        EXPECT_NE(found, nullptr) << "no built scope in scene " << Scene().name();
        return *found;
    }

    const engine::TemplateAsset* TemplateNamed(const std::string& name) {
        auto* source = dynamic_cast<engine::DataSceneSource*>(Game().Engine().Source());
        EXPECT_NE(source, nullptr);
        const engine::TemplateAsset* asset = source ? source->Templates().Find(name) : nullptr;
        EXPECT_NE(asset, nullptr) << "no template " << name;
        return asset;
    }
    /// An object made through the scope, the way the game makes creatures and posts while it runs.
    engine::GameObject* Spawn(const std::string& templateName, engine::Vector2 position) {
        const engine::TemplateAsset* asset = TemplateNamed(templateName);
        if (!asset) return nullptr;
        engine::InstantiateParams params;
        params.position = engine::Vector3(position.x, position.y, 0.0f);
        return Container().Instantiate(*asset, params);
    }

    std::unique_ptr<GameScenario> _game;
};

}  // namespace testing_support
