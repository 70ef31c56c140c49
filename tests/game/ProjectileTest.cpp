// Projectiles: flight on the physics step with a steady turn and a sprite wobble, stopped by the silk line
// while it is drawn, removed once their lifetime is over and they are off the walkable ground.
#include <gtest/gtest.h>

#include <cmath>

#include "TrapSceneFixture.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Projectiles/Projectile.h"

namespace game_tests {
namespace {

using engine::Vector2;

class ProjectileTest : public TrapSceneFixture {
protected:
    /// A projectile made through the scope at `p`, heading `degrees`.
    Projectiles::Projectile* Fire(const std::string& name, Vector2 p, float degrees = 0.0f) {
        engine::InstantiateParams params;
        params.position = engine::Vector3(p.x, p.y, 0.0f);
        params.rotation = engine::RotationZ(degrees);
        engine::GameObject* object = Container().Instantiate(*TemplateNamed(name), params);
        return object ? object->GetComponent<Projectiles::Projectile>() : nullptr;
    }
    static Vector2 PositionOf(const Projectiles::Projectile* projectile) {
        return engine::ToVector2(projectile->transform().position());
    }
    static float SpriteOffset(Projectiles::Projectile* projectile) {
        return projectile->gameObject().GetComponentInChildren<engine::SpriteRenderer>()->transform().localPosition().y;
    }
};

TEST_F(ProjectileTest, ItFliesOnThePhysicsStepAndOnlyItsSpriteWobbles) {
    OpenTrapScene("Yard");
    Projectiles::Projectile* straight = Fire("Pellet", {0, 2});
    Projectiles::Projectile* wobbler = Fire("Wobbler", {0, 0});
    StepPhysics(25);
    float t = 25 * engine::Time::fixedDeltaTime;
    EXPECT_NEAR(wobbler->ElapsedTime(), t, 1e-5f);
    // The path runs along the right axis at 2 units a second; the wobble is the sprite's alone.
    EXPECT_NEAR(PositionOf(wobbler).x, 2.0f * t, 1e-4f);
    EXPECT_EQ(PositionOf(wobbler).y, 0.0f);
    EXPECT_NEAR(SpriteOffset(wobbler), 0.5f * std::sin(t * 3.0f) + 0.25f * std::sin(t * 7.0f), 1e-5f);
    // Without wobble amplitudes the sprite stays on the path.
    EXPECT_NEAR(PositionOf(straight).x, 5.0f * t, 1e-4f);
    EXPECT_EQ(SpriteOffset(straight), 0.0f);
}

TEST_F(ProjectileTest, TheSilkLineStopsItOnlyWhileItIsDrawn) {
    OpenTrapScene("Yard");
    DrawAlong({{2, -3}, {2, -2}, {2, -1}, {2, 0}, {2, 1}, {2, 2}, {2, 3}});
    ASSERT_TRUE(Wire().IsDrawing());
    engine::Ref<Projectiles::Projectile> blocked = Fire("Pellet", {0, 0.5f});
    engine::Ref<Projectiles::Projectile> past = Fire("Pellet", {0, 5});
    // 0.1 a step: the step that would carry it onto x = 2 is its last.
    float lastX = 0.0f;
    for (int i = 0; i < 30 && blocked; ++i) {
        lastX = PositionOf(blocked.Get()).x;
        StepPhysics();
    }
    EXPECT_FALSE(blocked) << "it flew through the line";
    EXPECT_LE(lastX, 2.0f);
    EXPECT_GT(lastX, 1.7f);
    ASSERT_TRUE(past) << "a projectile that misses the line flies on";

    // Once drawing stops, nothing stops it.
    Game().Release("<Keyboard>/shift");
    Step();
    engine::Ref<Projectiles::Projectile> free = Fire("Pellet", {0, 0.5f});
    StepPhysics(30);
    ASSERT_TRUE(free);
    EXPECT_GT(PositionOf(free.Get()).x, 2.5f);
}

TEST_F(ProjectileTest, OverTheGroundItOutlivesItsLifetimeAndGoesOnTheFirstStepOffIt) {
    OpenTrapScene("Range");
    Step(2);  // the mesh bakes in the background and is in place the frame after
    engine::NavMeshHit hit;
    ASSERT_TRUE(engine::NavMesh::SamplePosition({0, 0, 0}, hit, 1.0f));

    float firedAt = Now();
    engine::Ref<Projectiles::Projectile> drifter = Fire("Drifter", {0, 0});
    Vector2 before{0, 0};
    bool wasOnGround = true;
    while (drifter && Now() < firedAt + 20.0f) {
        before = PositionOf(drifter.Get());
        wasOnGround = engine::NavMesh::SamplePosition(engine::ToVector3(before), hit, 1.0f);
        StepPhysics();
        if (drifter && Now() > firedAt + 6.1f) {
            EXPECT_TRUE(wasOnGround) << "still alive off the ground";
        }
    }
    ASSERT_FALSE(drifter);
    EXPECT_GT(Now() - firedAt, 6.0f) << "it outlived its lifetime over the ground";
    EXPECT_FALSE(wasOnGround) << "removed on the first step that began off the ground";
    EXPECT_GT(before.x, 9.0f);
}

TEST_F(ProjectileTest, OffTheGroundItLivesOutItsLifetime) {
    OpenTrapScene("Range");
    Step(2);
    float firedAt = Now();
    engine::Ref<Projectiles::Projectile> drifter = Fire("Drifter", {50, 0});
    while (drifter && Now() < firedAt + 5.9f) StepPhysics();
    ASSERT_TRUE(drifter) << "removed before its lifetime was over";
    while (drifter && Now() < firedAt + 7.0f) StepPhysics();
    EXPECT_FALSE(drifter);
    EXPECT_LT(Now() - firedAt, 6.0f + 0.05f);
}

}  // namespace
}  // namespace game_tests
