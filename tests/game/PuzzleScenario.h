#pragma once
// The real China Shop run headless: its puzzle is generated from a fixed seed on the first frame, so a test
// may change the generation settings (or the scene) after opening and before the first step. The spider is
// moved by placing it, one physics step per placement, as the rope's own tests do.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameScenario.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/di/LifetimeScope.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Controllers/Player/RopePlayerComponent.h"
#include "game/Controllers/TargetComponent.h"
#include "game/Environment/ChinaShopManager.h"
#include "game/Environment/RopePuzzleVisualizer.h"
#include "game/Managers/GenericRegistry.h"
#include "game/Managers/PlayerStats.h"
#include "game/UI/ChinaShopUI.h"

namespace game_tests {

class PuzzleScenario : public ::testing::Test {
protected:
    using Rope = Controllers::Player::RopePlayerComponent;
    using KnotType = Rope::KnotType;
    using Post = DefaultNamespace::Controllers::TargetComponent;
    using Shop = DefaultNamespace::Environment::ChinaShopManager;
    using Vector2 = engine::Vector2;
    using Vector3 = engine::Vector3;

    /// Opens the level; `before` runs on it before its first frame (the puzzle is not made yet).
    void Open(uint32_t seed = 3, const std::function<void(Shop&)>& before = {}) {
        _game = std::make_unique<testing_support::GameScenario>("ChinaShop", seed);
        ASSERT_TRUE(_game->Started());
        ASSERT_NE(TheShop(), nullptr);
        if (before) before(*TheShop());
    }
    /// Opens the level and waits for its floor to bake around the vases.
    void OpenAndBake(uint32_t seed = 3) {
        Open(seed);
        for (int i = 0; i < 120 && !Agent().isOnNavMesh(); ++i) Step();
        ASSERT_TRUE(Agent().isOnNavMesh()) << "the shop floor never baked";
    }
    void TearDown() override { _game.reset(); }

    void Step(int frames = 1) { _game->Step(frames); }
    void PhysicsStep() {
        double before = engine::Time::time;
        Step(2);  // a frame of 1/60 s holds zero or one step of 0.02 s; two frames always hold one
        ASSERT_GT(engine::Time::time, before);
    }
    engine::Scene& Scene() { return _game->Scene(); }
    Shop* TheShop() { return Scene().FindObjectOfType<Shop>(true); }
    const RopePuzzleData& Puzzle() { return *TheShop()->GetComponent<DefaultNamespace::Environment::RopePuzzleVisualizer>()->CurrentPuzzle(); }
    Managers::PlayerStats& Spider() { return *Scene().FindObjectOfType<Managers::PlayerStats>(true); }
    Rope& TheRope() { return *Spider().GetComponent<Rope>(); }
    engine::NavMeshAgent& Agent() { return *Spider().GetComponent<engine::NavMeshAgent>(); }
    DefaultNamespace::Environment::ChinaShopUI* Hud() {
        return Scene().FindObjectOfType<DefaultNamespace::Environment::ChinaShopUI>(true);
    }
    std::vector<Post*> Posts() {
        std::vector<Post*> posts;
        for (const auto& ref : TheShop()->AllPoints()) posts.push_back(ref.Get());
        return posts;
    }
    static Vector2 At(const Post& post) { return engine::ToVector2(post.transform().position()); }
    Vector2 SpiderPosition() { return engine::ToVector2(Spider().transform().position()); }
    const Rope::TargetKnot& LastKnot() { return *TheRope().Targets().back(); }

    engine::di::Resolver& Container() {
        std::vector<engine::di::LifetimeScope*> scopes;
        Scene().FindObjectsOfType(scopes, true);
        engine::di::Resolver* found = nullptr;
        for (auto* scope : scopes)
            if (scope->Container()) found = scope->Container();
        EXPECT_NE(found, nullptr);
        return *found;
    }

    void PlaceSpider(Vector2 p) {
        Spider().transform().SetPosition(Vector3(p.x, p.y, 0.0f));
        PhysicsStep();
    }
    /// Degrees of the spider seen from `centre`.
    float BearingFrom(Vector2 centre) {
        Vector2 d = SpiderPosition() - centre;
        return std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg;
    }
    /// Walks the spider around `centre` at `radius` from its present bearing by `turnDegrees` (negative:
    /// clockwise), 4 degrees per physics step.
    void Circle(Vector2 centre, float radius, float turnDegrees) {
        float from = BearingFrom(centre);
        int steps = static_cast<int>(std::ceil(std::fabs(turnDegrees) / 4.0f));
        for (int i = 1; i <= steps; ++i) {
            float radians = (from + turnDegrees * static_cast<float>(i) / static_cast<float>(steps)) *
                            engine::Mathf::Deg2Rad;
            PlaceSpider(centre + radius * Vector2(std::cos(radians), std::sin(radians)));
        }
    }
    /// Sweeps the spider round the far side of `post` (seen from the rope's start) until the rope's last
    /// stretch runs over the post and catches it; returns the winding sense (+1 counter-clockwise).
    float Catch(const Post& post, Vector2 ropeStart, float radius = 2.0f) {
        Vector2 centre = At(post);
        Vector2 away = engine::Normalized(centre - ropeStart);
        float behind = std::atan2(away.y, away.x) * engine::Mathf::Rad2Deg;
        float radians = (behind - 80.0f) * engine::Mathf::Deg2Rad;
        PlaceSpider(centre + radius * Vector2(std::cos(radians), std::sin(radians)));
        for (int i = 0; i < 40 && !IsLastOn(post); ++i) Circle(centre, radius, 4.0f);
        EXPECT_TRUE(IsLastOn(post)) << "the vase was never caught";
        return LastKnot().Direction < 0.0f ? -1.0f : 1.0f;
    }
    bool IsLastOn(const Post& post) {
        return LastKnot().Type == KnotType::Target && LastKnot().Metadata.Id == post.transform().GetInstanceID();
    }
    /// The post nearest to `from`.
    Post* Nearest(Vector2 from) {
        Post* best = nullptr;
        for (Post* post : Posts())
            if (!best || glm::distance(At(*post), from) < glm::distance(At(*best), from)) best = post;
        return best;
    }

    std::unique_ptr<testing_support::GameScenario> _game;
};

}  // namespace game_tests
