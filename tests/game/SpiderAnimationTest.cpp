// The spider's walk animation on the real Meadow: steps counted off the walked distance, facing, the
// animator's parameters and its "Drawing" layer, drag dust while something else moves the spider, the roll,
// and the screen position the shaders read.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FieldValues.h"
#include "SpiderAnimationScenario.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"

namespace {

using engine::Vector3;
constexpr float kPi = 3.1415927f;

class SpiderAnimationTest : public game_tests::SpiderScenarioFixture {
protected:
    void SetUp() override {
        OpenOnMesh();
        Walk().OnStep().Add([this](float s) { steps.push_back(s); });
    }
    float Tuning(const char* field) {
        game_tests::FieldValues values;
        values.Apply(Walk());
        return values.read.at(field);
    }
    void SetTuning(const char* field, float value) {
        game_tests::FieldValues values;
        values.write[field] = value;
        values.Apply(Walk());
    }
    engine::ParticleSystem& Dust() { return *Spider().transform().Find("Dust")->gameObject().GetComponent<engine::ParticleSystem>(); }

    std::vector<float> steps;
};

TEST(SpiderAnimationFirstFrame, TheFirstFrameMeasuresFromTheWorldOrigin) {
    // The spider starts near the spawn point at x = -12: its first frame "moved" all the way from the origin
    // without Move input, so it is dragged for that one frame and turns to face left.
    testing_support::GameScenario game("Meadow");
    ASSERT_TRUE(game.Started());
    game.Step();
    auto* spider = game.Scene().FindObjectOfType<Managers::PlayerStats>(true);
    auto& walk = *spider->GetComponent<Controllers::Player::MovementAnimationComponent>();
    ASSERT_LT(spider->transform().position().x, -1.0f);
    EXPECT_TRUE(walk.IsDragging());
    auto* dust = spider->transform().Find("Dust")->gameObject().GetComponent<engine::ParticleSystem>();
    EXPECT_TRUE(dust->isPlaying());
    EXPECT_EQ(spider->transform().Find("Visuals")->localScale().x, -1.0f);
    game.Step(3);
    EXPECT_FALSE(walk.IsDragging());
    EXPECT_FALSE(dust->isPlaying()) << "the dust stops on the next still frame";
}

TEST_F(SpiderAnimationTest, WalkingRaisesOneStepPerPiOfWalkAndFacesTheWayItGoes) {
    const float stepSpeed = Tuning("_stepSpeed");
    ASSERT_GT(stepSpeed, 0.0f);
    Vector3 start = SpiderPosition();
    Press("<Keyboard>/d");
    Step(66);  // 1.1 s at 5 units a second: 5.5 units, clear of a step boundary
    float walked = SpiderPosition().x - start.x;
    ASSERT_NEAR(walked, 5.5f, 0.05f);

    // The walk amount is the distance at full push; a step each time it passes a multiple of pi / stepSpeed.
    EXPECT_EQ(static_cast<int>(steps.size()), static_cast<int>(std::floor(walked * stepSpeed / kPi)));
    for (float s : steps) EXPECT_NEAR(s, 5.0f / 60.0f, 1e-4f) << "the step carries this frame's walk speed";
    EXPECT_TRUE(Animator().GetBool("Walking"));
    EXPECT_NEAR(Animator().GetFloat("WalkSpeed"), 5.0f / 60.0f, 1e-4f) << "a distance per frame, not per second";
    EXPECT_FALSE(Animator().GetBool("Jump"));
    EXPECT_EQ(Visuals().localScale(), Vector3(1, 1, 1));
    EXPECT_GE(Visuals().localPosition().y, 0.0f) << "the bounce only lifts";

    // Turning round flips the sprite on the first frame that moves left.
    Release("<Keyboard>/d");
    Press("<Keyboard>/a");
    Step();
    EXPECT_EQ(Visuals().localScale().x, -1.0f);

    // Standing still: no walking, no wobble, no bounce, and the facing stays.
    Release("<Keyboard>/a");
    Step(2);
    EXPECT_FALSE(Animator().GetBool("Walking"));
    EXPECT_EQ(Visuals().localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(Visuals().localScale().x, -1.0f);
    EXPECT_FALSE(Walk().IsDragging());
}

TEST_F(SpiderAnimationTest, PulledWithoutMoveInputIsDraggedAndTakesNoSteps) {
    Vector3 p = SpiderPosition();
    for (int i = 0; i < 20; ++i) {
        p.y += 0.05f;  // what the tether rope's pull does to the spider
        PlaceSpider(p);
        Step();
        ASSERT_TRUE(Walk().IsDragging()) << "frame " << i;
    }
    EXPECT_TRUE(Dust().isPlaying());
    EXPECT_TRUE(steps.empty());
    EXPECT_FALSE(Animator().GetBool("Walking"));
    EXPECT_EQ(Animator().GetFloat("WalkSpeed"), 0.0f);

    Step();
    EXPECT_FALSE(Walk().IsDragging());
    EXPECT_FALSE(Dust().isPlaying());
    EXPECT_TRUE(Dust().IsAlive()) << "dust already shown settles by itself";
}

TEST_F(SpiderAnimationTest, PushingWithoutMovingNeitherWalksNorDrags) {
    // Held against an obstacle: Move is pushed, and the spider ends every frame where the last one ended.
    Vector3 p = SpiderPosition();
    Press("<Keyboard>/d");
    Step();
    p = SpiderPosition();
    steps.clear();
    for (int i = 0; i < 30; ++i) {
        PlaceSpider(p - Vector3(5.0f / 60.0f, 0, 0));  // this frame's walk brings it back to p
        Step();
        ASSERT_NEAR(SpiderPosition().x, p.x, 1e-4f);
        EXPECT_FALSE(Walk().IsDragging());
        EXPECT_FALSE(Animator().GetBool("Walking")) << "frame " << i;
        EXPECT_EQ(Visuals().localPosition(), Vector3(0, 0, 0));
    }
    EXPECT_TRUE(steps.empty());
}

TEST_F(SpiderAnimationTest, FacingTurnsOnlyBeyondTheThreshold) {
    SetTuning("_flipVelocityTreshold", 0.25f);
    struct Case {
        float dx;
        float facing;
    };
    // From facing right: exactly at the threshold keeps it, beyond it turns.
    const Case cases[] = {{-0.25f, 1.0f}, {-0.5f, -1.0f}, {0.25f, -1.0f}, {0.5f, 1.0f}};
    Press("<Keyboard>/d");
    Step(3);
    Release("<Keyboard>/d");
    Step();
    PlaceSpider({-6.0f, 0.0f, 0.0f});  // to the right of where it walked: still facing right
    Step();
    ASSERT_EQ(Visuals().localScale().x, 1.0f);
    Vector3 p = SpiderPosition();
    for (const Case& c : cases) {
        p.x += c.dx;
        PlaceSpider(p);
        Step();
        EXPECT_EQ(Visuals().localScale().x, c.facing) << "dx " << c.dx;
    }
}

TEST_F(SpiderAnimationTest, ARollTakesNoStepsAndFacesTheRollWithoutWobble) {
    Press("<Keyboard>/d");
    Step(10);
    steps.clear();
    Release("<Keyboard>/d");
    Press("<Keyboard>/a");
    Press("<Keyboard>/space");
    Step();
    ASSERT_TRUE(Movement().IsRolling());
    EXPECT_EQ(Visuals().localScale().x, -1.0f) << "facing follows the roll velocity";
    int rollFrames = 0;
    while (Movement().IsRolling() && rollFrames < 120) {
        EXPECT_TRUE(Animator().GetBool("Jump"));
        EXPECT_EQ(Visuals().localPosition(), Vector3(0, 0, 0));
        EXPECT_EQ(Visuals().localRotation(), engine::Quaternion(1, 0, 0, 0));
        Step();
        ++rollFrames;
    }
    EXPECT_GT(rollFrames, 5);
    EXPECT_TRUE(steps.empty()) << "Move held through the roll walks on, silently";
    Step();
    EXPECT_FALSE(Animator().GetBool("Jump"));
}

TEST_F(SpiderAnimationTest, TheDrawingLayerShowsWhileSilkIsLaid) {
    int layer = Animator().GetLayerIndex("Drawing");
    ASSERT_GE(layer, 0);
    EXPECT_EQ(Animator().GetLayerWeight(layer), 0.0f);
    Press("<Keyboard>/shift");
    Press("<Keyboard>/d");
    Step(5);
    ASSERT_TRUE(Wire().IsDrawing());
    EXPECT_EQ(Animator().GetLayerWeight(layer), 1.0f);
    Release("<Keyboard>/shift");
    Step(2);
    EXPECT_FALSE(Wire().IsDrawing());
    EXPECT_EQ(Animator().GetLayerWeight(layer), 0.0f);
}

TEST_F(SpiderAnimationTest, TheShadersReadTheSpiderScreenPosition) {
    Press("<Keyboard>/w");
    Step(10);
    // The camera rig follows after the spider's frame; once it has caught up, the two agree.
    Release("<Keyboard>/w");
    Step(180);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    Vector3 screen = camera->WorldToScreenPoint(SpiderPosition());
    engine::Vector4 published = engine::Shader::GetGlobalVector("PlayerScreenPosition");
    EXPECT_NEAR(published.x, screen.x, 1e-3f);
    EXPECT_NEAR(published.y, screen.y, 1e-3f);
    EXPECT_NEAR(published.z, screen.z, 1e-3f) << "z is the distance from the camera";
    EXPECT_EQ(published.w, 0.0f);
}

}  // namespace
