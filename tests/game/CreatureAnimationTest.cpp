// The creature animation: the visuals tilt, bob and face the way the creature moves, the animator hears
// "Walking", "WalkSpeed", "Charge", "Dead" and "Stunned", and stun particles show while it is stunned.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>

#include "CreatureKindSceneFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "game/Agents/AgentAnimator.h"
#include "game/Agents/BeeAgent.h"
#include "game/Agents/RhinoAgent.h"

namespace game_tests {
namespace {

using engine::Vector2;
using engine::Vector3;

class CreatureAnimationTest : public CreatureKindSceneFixture {
protected:
    void Watch(engine::GameObject* creature) {
        ASSERT_NE(creature, nullptr);
        _creature = creature;
        _visuals = creature->transform().Find("Visuals");
        ASSERT_NE(_visuals, nullptr);
        _animator = _visuals->gameObject().GetComponent<engine::Animator>();
        ASSERT_NE(_animator, nullptr);
        _particles = creature->GetComponentInChildren<engine::ParticleSystem>(true);
        ASSERT_NE(_particles, nullptr);
        _stats = StatsOf(creature);
    }
    /// Moves the creature by `offset` on the mesh and runs one physics step (a frame of 1/60 s may hold
    /// none; step until one ran).
    void MoveAndStep(Vector2 offset) {
        _creature->GetComponent<engine::NavMeshAgent>()->Move(Vector3(offset.x, offset.y, 0));
        float walked = Animation().WalkedDistance();
        for (int i = 0; i < 3 && Animation().WalkedDistance() == walked; ++i) Step();
    }
    Agents::AgentAnimator& Animation() { return *_creature->GetComponent<Agents::AgentAnimator>(); }
    bool Param(const char* name) const { return _animator->GetBool(name); }

    engine::GameObject* _creature = nullptr;
    engine::Transform* _visuals = nullptr;
    engine::Animator* _animator = nullptr;
    engine::ParticleSystem* _particles = nullptr;
    Agents::AgentStats* _stats = nullptr;
};

TEST_F(CreatureAnimationTest, TheFirstStepCountsTheWayFromTheOriginAndFacesByItsSign) {
    Watch(Spawn("Bee", {-3, 2}));
    Step(2);
    // Measured from the origin: 3.6 units, facing -x, walking.
    EXPECT_NEAR(Animation().WalkedDistance(), std::sqrt(13.0f), 0.01f);
    EXPECT_EQ(_visuals->localScale().x, -1.0f);
}

TEST_F(CreatureAnimationTest, WalkingTiltsBobsAndFacesTheWayItGoes) {
    Watch(Spawn("Bee", {0, 0}));
    Step(3);
    MoveAndStep({0.1f, 0});
    EXPECT_TRUE(Param("Walking"));
    EXPECT_NEAR(_animator->GetFloat("WalkSpeed"), 0.1f, 1e-4f);
    EXPECT_EQ(_visuals->localScale().x, 1.0f);
    EXPECT_NE(engine::AngleZ(_visuals->localRotation()), 0.0f) << "no tilt while walking";
    EXPECT_GE(_visuals->localPosition().y, 0.0f) << "the bouncing bob only lifts";
    EXPECT_FLOAT_EQ(_visuals->localPosition().z, -0.1f);

    MoveAndStep({-0.1f, 0});
    EXPECT_EQ(_visuals->localScale().x, -1.0f);
    // Straight up: dx is 0, the facing stays.
    MoveAndStep({0, 0.1f});
    EXPECT_EQ(_visuals->localScale().x, -1.0f);
}

TEST_F(CreatureAnimationTest, MovingExactlyTheThresholdNeitherTurnsNorWalks) {
    Watch(Spawn("Bee", {0, 0}));
    Step(3);
    MoveAndStep({-0.005f, 0});
    EXPECT_EQ(_visuals->localScale().x, 1.0f);
    EXPECT_FALSE(Param("Walking"));
}

TEST_F(CreatureAnimationTest, StandingStillTheTiltAndStepBobFadeToRest) {
    Watch(Spawn("Bee", {0, 0}));
    Step(3);
    MoveAndStep({0.2f, 0});
    Step(3);
    EXPECT_FALSE(Param("Walking"));
    EXPECT_FLOAT_EQ(_animator->GetFloat("WalkSpeed"), 0.0f);
    EXPECT_FLOAT_EQ(engine::AngleZ(_visuals->localRotation()), 0.0f);
    EXPECT_FLOAT_EQ(_visuals->localPosition().y, 0.0f);
}

TEST_F(CreatureAnimationTest, AStunShowsParticlesAndDeathClearsItAndRestsThePose) {
    Watch(Spawn("Bee", {0, 0}));
    Step(3);
    _stats->SetStunned(true);
    Step(6);  // past the animator's short cross-fade
    EXPECT_TRUE(Param("Stunned"));
    EXPECT_TRUE(_particles->isEmitting());
    EXPECT_EQ(_animator->GetCurrentStateName(), "Stunned");

    // Killed while stunned: death clears the flag, so the particles stop at the next physics step.
    MoveAndStep({0.3f, 0});
    _stats->SetHealth(0.0f);
    EXPECT_FLOAT_EQ(engine::AngleZ(_visuals->localRotation()), 0.0f);
    EXPECT_TRUE(engine::VectorsEqual(_visuals->localPosition(), Vector3(0, 0, -0.1f)));
    Step(2);
    EXPECT_FALSE(_particles->isEmitting());
    EXPECT_TRUE(Param("Dead"));
    EXPECT_FALSE(Param("Stunned"));

    // A dead creature moved keeps its rest pose, but still faces the way it was moved.
    MoveAndStep({-0.3f, 0});
    EXPECT_FLOAT_EQ(engine::AngleZ(_visuals->localRotation()), 0.0f);
    EXPECT_FLOAT_EQ(_visuals->localPosition().y, 0.0f);
    EXPECT_EQ(_visuals->localScale().x, -1.0f);
    Simulate(0.6f);
    EXPECT_EQ(_animator->GetCurrentStateName(), "Dead");
}

TEST_F(CreatureAnimationTest, AChargingRhinoShowsTheChargeStandingUprightWithoutBob) {
    Watch(Spawn("Rhino", {-5, 0}));
    auto* rhino = _creature->GetComponent<Agents::RhinoAgent>();
    PlaceSpider({-1, 0});
    Simulate(1.2f + 0.3f);  // into the rush
    ASSERT_TRUE(rhino->IsCharging());
    EXPECT_TRUE(Param("Charge"));
    EXPECT_TRUE(Param("Walking")) << "the rush moves it";
    EXPECT_FLOAT_EQ(engine::AngleZ(_visuals->localRotation()), 0.0f);
    EXPECT_FLOAT_EQ(_visuals->localPosition().y, 0.0f);
    Simulate(0.3f);
    EXPECT_EQ(_animator->GetCurrentStateName(), "Charge");

    // Resting: the charge is over.
    Simulate(1.0f);
    EXPECT_FALSE(rhino->IsCharging());
    EXPECT_FALSE(Param("Charge"));
}

TEST_F(CreatureAnimationTest, ANewControllerMidRunGetsTheParametersUnderItsOwnOrder) {
    // The creature keeps where each parameter sits; a controller swapped in lists them otherwise, and one
    // lacks "Charge" (a bool it never sets must not land on another parameter).
    Watch(Spawn("Bee", {0, 0}));
    Step(3);
    MoveAndStep({0.1f, 0});
    ASSERT_TRUE(Param("Walking"));
    auto swapped = std::make_shared<engine::AnimatorController>();
    swapped->name = "Swapped";
    using Type = engine::AnimatorParameterType;
    for (auto [name, type] : {std::pair{"Stunned", Type::Bool}, {"Walking", Type::Bool}, {"WalkSpeed", Type::Float},
                              {"Dead", Type::Bool}})
        swapped->parameters.push_back({name, type, 0.0f});
    swapped->layers.push_back({});
    swapped->layers[0].states.push_back({"Only"});
    _animator->SetController(swapped);
    _stats->SetStunned(true);
    MoveAndStep({0.15f, 0});
    EXPECT_TRUE(Param("Stunned"));
    EXPECT_TRUE(Param("Walking"));
    EXPECT_NEAR(_animator->GetFloat("WalkSpeed"), 0.15f, 1e-4f);
    EXPECT_FALSE(Param("Dead"));
}

TEST_F(CreatureAnimationTest, EveryCreatureTemplateOfTheGameCarriesTheFiveParameters) {
    // The game's own controllers: an animator without one of them would log and drop the write.
    for (const char* name : {"Creature", "Rhino"}) {
        SCOPED_TRACE(name);
        auto controller = engine::AnimatorControllerLibrary::Instance().Load(name);
        ASSERT_TRUE(controller.Ok()) << controller.ErrorMessage();
        for (const char* parameter : {"Dead", "WalkSpeed", "Walking", "Charge", "Stunned"})
            EXPECT_GE((*controller)->FindParameter(parameter), 0) << parameter;
    }
}

}  // namespace
}  // namespace game_tests
