// Shooters: a shot after every random wait, in a random direction, for as long as the object is active.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "TrapSceneFixture.h"
#include "game/Agents/ShooterComponent.h"
#include "game/Projectiles/Projectile.h"
#include "game/Utilities/Util.h"

namespace game_tests {
namespace {

using engine::Vector2;

class ShooterTest : public TrapSceneFixture {
protected:
    void SetUp() override { OpenTrapScene("Yard"); }

    std::vector<Projectiles::Projectile*> LiveProjectiles() {
        std::vector<Projectiles::Projectile*> all;
        Scene().FindObjectsOfType(all);
        return all;
    }
    /// Runs frames for `seconds` and gives back the game time of each new projectile's first frame.
    std::vector<float> ShotTimes(float seconds) {
        std::vector<float> times;
        float end = Now() + seconds;
        while (Now() < end) {
            Step();
            for (auto* projectile : LiveProjectiles())
                if (_seen.insert(projectile->GetInstanceID()).second) times.push_back(Now());
        }
        return times;
    }
    // Holds IDs, not pointers, since a new projectile could reuse a destroyed one's address.
    std::set<int> _seen;
};

TEST_F(ShooterTest, ShotsComeOneRandomWaitApartFromTheStartOn) {
    float startedAt = Now();
    engine::GameObject* gunner = Spawn("Gunner", {0, 0});
    std::vector<float> shots = ShotTimes(10.0f);
    // At worst the first shot comes at about 1.23 s and the rest 1.22 s apart, which puts the
    // eighth near 9.75 s. Asking for 7 leaves one to spare.
    ASSERT_GE(shots.size(), 7u);
    // A timed wait ends in the first frame past it, so up to a frame late.
    const float frame = 1.0f / 60.0f + 1e-4f;
    EXPECT_GE(shots[0] - startedAt, 0.8f - frame);
    // startedAt is read before the gunner exists, so the first shot is allowed one frame more than
    // the later gaps.
    EXPECT_LE(shots[0] - startedAt, 1.2f + 2 * frame);
    for (size_t i = 1; i < shots.size(); ++i) {
        EXPECT_GE(shots[i] - shots[i - 1], 0.8f - frame) << "gap " << i;
        EXPECT_LE(shots[i] - shots[i - 1], 1.2f + frame) << "gap " << i;
    }
    for (auto* projectile : LiveProjectiles()) {
        engine::Vector3 right = projectile->transform().right();
        EXPECT_NEAR(engine::Magnitude(right), 1.0f, 1e-5f);
        EXPECT_NEAR(right.z, 0.0f, 1e-6f) << "turned about z only";
    }
    (void)gunner;
}

TEST_F(ShooterTest, AShotFliesAlongItsDirection) {
    struct Case {
        float degrees;
        Vector2 along;
    };
    const Case cases[] = {{0, {1, 0}}, {90, {0, 1}}, {180, {-1, 0}}, {270, {0, -1}}, {45, {0.70710678f, 0.70710678f}}};
    engine::GameObject* turret = Spawn("Turret", {2, 3});
    auto& shooter = *turret->GetComponent<Agents::ShooterComponent>();
    engine::TemplateRef<Projectiles::Projectile> pellet(TemplateNamed("Pellet"));
    for (const Case& c : cases) {
        // Calls Shoot directly, so the direction is chosen by the case and not by chance.
        Projectiles::Projectile* shot = shooter.Shoot(pellet, Utilities::Util::GetVectorFromAngle(c.degrees));
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(engine::ToVector2(shot->transform().position()), Vector2(2, 3)) << "made at the shooter";
        // 10 steps at 5 units a second.
        StepPhysics(10);
        // The shot covers exactly 1 unit in those steps, so the distance moved can be compared
        // with the unit vector as it is.
        Vector2 moved = engine::ToVector2(shot->transform().position()) - Vector2(2, 3);
        EXPECT_NEAR(moved.x, c.along.x, 1e-4f) << c.degrees << " degrees";
        EXPECT_NEAR(moved.y, c.along.y, 1e-4f) << c.degrees << " degrees";
        // Clears this shot away before the next case makes one at the same point.
        engine::Destroy(&shot->gameObject());
        Step();
    }
}

TEST_F(ShooterTest, ASwitchedOffShooterStopsForGood) {
    engine::GameObject* gunner = Spawn("Gunner", {0, 0});
    // Shorter than the shortest wait of 0.8 s, so no shot exists yet that ShotTimes could take for
    // a new one. Had shooting resumed, the 4 s below would hold at least three.
    Simulate(0.5f);
    gunner->SetActive(false);
    Simulate(2.0f);
    gunner->SetActive(true);
    EXPECT_TRUE(ShotTimes(4.0f).empty());
}

TEST_F(ShooterTest, AStunnedOrDeadCreatureKeepsShooting) {
    engine::GameObject* gunner = Spawn("Gunner", {0, 0});
    StatsOf(gunner)->SetStunned(true);
    // Even with the longest waits, two shots fit into about 2.45 s. The stun is still on when
    // health drops to 0, so the second window covers both at once.
    EXPECT_GE(ShotTimes(3.0f).size(), 2u);
    StatsOf(gunner)->SetHealth(0.0f);
    EXPECT_GE(ShotTimes(3.0f).size(), 2u);
}

}  // namespace
}  // namespace game_tests
