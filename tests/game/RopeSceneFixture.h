#pragma once
// The yard of tests/game/RopeFixtures run headless through the whole game: a spawn point at (-8, 0), a wall
// north of it, three posts known by their tag (A at (4, 6) with the rope's own limit, Single at (6, -7)
// with a limit of 1, Ignored at (-2, -3) with a limit of 0) and a baked ground. The spider is moved by
// placing it, one physics step per placement, so every rope in a test is exactly where the test puts it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GameScenarioFixture.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Controllers/Player/RopePlayerComponent.h"
#include "game/Controllers/TargetComponent.h"
#include "game/Managers/PlayerStats.h"

namespace game_tests {

class RopeSceneFixture : public testing_support::GameScenarioFixture {
protected:
    using Rope = Controllers::Player::RopePlayerComponent;
    using KnotType = Rope::KnotType;
    using Vector2 = engine::Vector2;
    using Vector3 = engine::Vector3;

    static constexpr Vector2 Spawn{-8.0f, 0.0f};
    static constexpr Vector2 PostA{4.0f, 6.0f};
    static constexpr Vector2 PostSingle{6.0f, -7.0f};
    static constexpr Vector2 PostIgnored{-2.0f, -3.0f};

    void Open(const std::string& scene = "Yard") {
        OpenGame(scene, 1, "tests/game/RopeFixtures");
        if (HasFatalFailure()) return;
        // The ground bakes on a worker thread; the pull-back needs the spider on it.
        for (int i = 0; i < 120 && !Agent().isOnNavMesh(); ++i) Step();
        ASSERT_TRUE(Agent().isOnNavMesh()) << "the yard's ground never baked";
    }

    Rope& TheRope() { return *Spider().GetComponent<Rope>(); }
    engine::NavMeshAgent& Agent() { return *Spider().GetComponent<engine::NavMeshAgent>(); }
    Vector2 SpiderPosition() { return engine::ToVector2(Spider().transform().position()); }
    const Rope::TargetKnot& LastKnot() { return *TheRope().Targets().back(); }

    engine::GameObject* Post(const std::string& name) {
        engine::GameObject* found = engine::GameObject::Find(name);
        EXPECT_NE(found, nullptr) << "no object " << name;
        return found;
    }
    int IdOf(const std::string& name) { return Post(name)->transform().GetInstanceID(); }

    /// Puts the spider at `p` and runs frames until at least one physics step has seen it there.
    void PlaceSpider(Vector2 p) {
        Spider().transform().SetPosition(Vector3(p.x, p.y, 0.0f));
        PhysicsStep();
    }
    void PhysicsStep() {
        double before = engine::Time::time;
        // A frame of 1/60 s holds zero or one step of 0.02 s; two frames always hold one.
        Step(2);
        ASSERT_GT(engine::Time::time, before);
    }

    /// Walks the spider around `centre` at `radius` from `fromDegrees` by `turnDegrees` (negative: clockwise),
    /// `stepDegrees` per physics step.
    void Circle(Vector2 centre, float radius, float fromDegrees, float turnDegrees, float stepDegrees = 4.0f) {
        int steps = static_cast<int>(std::ceil(std::fabs(turnDegrees) / stepDegrees));
        for (int i = 1; i <= steps; ++i) {
            float degrees = fromDegrees + turnDegrees * static_cast<float>(i) / static_cast<float>(steps);
            float radians = degrees * engine::Mathf::Deg2Rad;
            PlaceSpider(centre + radius * Vector2(std::cos(radians), std::sin(radians)));
        }
    }

    /// Degrees of the spider seen from `centre`.
    float BearingFrom(Vector2 centre) {
        Vector2 d = SpiderPosition() - centre;
        return std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg;
    }

    /// Puts the spider past `post` on the line from the spawn point, a little to one side, so the rope's
    /// stretch runs over the post and catches it; returns the winding sense it was caught with (+1 counter-
    /// clockwise, -1 clockwise).
    float CatchFromSpawn(Vector2 post, float beyond = 3.0f) {
        Vector2 along = engine::Normalized(post - Spawn);
        Vector2 side = engine::Perpendicular(along) * 0.3f;
        PlaceSpider(post + along * beyond + side);
        EXPECT_EQ(LastKnot().Type, KnotType::Target) << "the post was not caught";
        return LastKnot().Direction < 0.0f ? -1.0f : 1.0f;
    }

    /// A post made through the scope, the way the rope-puzzle level makes them; it registers itself.
    engine::GameObject* SpawnPost(Vector2 position) { return GameScenarioFixture::Spawn("Post", position); }

    /// Length of the rope as drawn in the last step.
    float DrawnLength() {
        const auto& drawn = TheRope().RopePointPositions();
        float length = 0.0f;
        for (size_t i = 1; i < drawn.size(); ++i) length += engine::Magnitude(engine::ToVector2(drawn[i] - drawn[i - 1]));
        return length;
    }

    /// Every object of the scene, and every point of a rope that is still there, stands somewhere real.
    void ExpectNoNaN(const char* when) {
        for (const auto& object : Scene().Objects()) {
            Vector3 p = object->transform().position();
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))
                << object->name() << " " << when;
        }
        std::vector<Rope*> ropes;
        Scene().FindObjectsOfType(ropes, true);
        for (Rope* rope : ropes) {
            for (Vector3 p : rope->RopePointPositions())
                EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << "a drawn rope point " << when;
            EXPECT_TRUE(std::isfinite(rope->ChargedLength())) << when;
        }
    }
};

}  // namespace game_tests
