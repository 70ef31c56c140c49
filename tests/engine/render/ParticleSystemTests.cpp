// The particle system's life cycle, emission and shapes, stepped headless through the engine loop.
#include "EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

class ParticleSystemTest : public testing_support::EngineFixture {
protected:
    // Starts from a silent system: it does not play by itself, emits nothing over time, and its
    // particles stand still and live for one second. Each test then switches on only what it
    // examines.
    ParticleSystem* Make(const char* name = "fx", Transform* parent = nullptr) {
        GameObject* object = Scene().CreateGameObject(name, parent);
        auto* ps = object->AddComponent<ParticleSystem>();
        ps->main.playOnAwake = false;
        ps->main.startLifetime = MinMaxFloat::Constant(1.0f);
        ps->main.startSpeed = MinMaxFloat::Constant(0.0f);
        ps->emission.rateOverTime = 0.0f;
        return ps;
    }
};

TEST_F(ParticleSystemTest, RateOverTimeEmitsThatManyPerSecond) {
    auto* ps = Make();
    ps->emission.rateOverTime = 30.0f;
    // Longer than the whole test, so no particle dies and the count equals the number emitted.
    ps->main.startLifetime = MinMaxFloat::Constant(10.0f);
    ps->Play();
    Simulate(1.0f);
    // One particle of slack covers rounding where frames and emission times meet.
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    // Setting the rate to 0 (the rope's "no overshoot") stops new particles; the old ones live on.
    ps->emission.rateOverTime = 0.0f;
    int before = ps->particleCount();
    Simulate(0.5f);
    EXPECT_EQ(ps->particleCount(), before);
    // A rate of 0 is not a stop; the system goes on playing and would emit again if the rate were
    // raised.
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, OneShotBurstEmitsItsCountOnceOnTheFirstFrame) {
    auto* ps = Make();
    ps->main.looping = false;
    ps->main.duration = 1.0f;
    ps->main.startLifetime = MinMaxFloat::Constant(3.0f);
    ps->emission.SetBurst(0, {.time = 0.0f, .count = 9.0f});  // a 3 x 3 ring: one per square unit
    ps->Play();
    Step();
    EXPECT_EQ(ps->particleCount(), 9);
    // Runs past the duration of 1 second, where a looping system would burst again, but stays
    // within the lifetime of 3 seconds.
    Simulate(2.0f);
    EXPECT_EQ(ps->particleCount(), 9);
}

TEST_F(ParticleSystemTest, StopKeepsLiveParticlesAndStopAndClearRemovesThem) {
    auto* ps = Make();
    ps->main.startLifetime = MinMaxFloat::Constant(5.0f);
    ps->Play();
    ps->Emit(12);
    ps->Stop();
    // An explicit stop ends the playing state at once, even with twelve particles still alive.
    EXPECT_FALSE(ps->isPlaying());
    Step();
    EXPECT_EQ(ps->particleCount(), 12);  // emission ended, particles live on
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildSystems) {
    auto* parent = Make("parent");
    auto* child = Make("child", &parent->transform());
    parent->Play();
    // Play and Stop include child systems unless told otherwise; the false passed further down
    // limits the call to the parent.
    EXPECT_TRUE(child->isPlaying());
    child->Emit(3);
    parent->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(child->isPlaying());
    EXPECT_EQ(child->particleCount(), 0);
    parent->Play(false);
    EXPECT_FALSE(child->isPlaying());
}

TEST_F(ParticleSystemTest, StopActionDestroyRemovesTheObjectOnceItsParticlesAreGone) {
    auto* ps = Make();
    ps->main.looping = false;
    ps->main.duration = 0.1f;
    ps->main.stopAction = ParticleStopAction::Destroy;
    ps->emission.SetBurst(0, {.time = 0.0f, .count = 4});
    // Turns false once the object is destroyed, so the test can ask about it without touching a
    // dead pointer.
    Ref<GameObject> object(&ps->gameObject());
    ps->Play();
    Simulate(0.5f);
    ASSERT_TRUE(object);
    // At 0.5 seconds the duration of 0.1 is over but the particles have half their life left. The
    // system counts as playing until they are gone, unlike after a call to Stop.
    EXPECT_TRUE(ps->isPlaying()) << "particles still alive";
    // Brings the total to 1.5 seconds, past the lifetime of 1. From here on ps must not be used.
    Simulate(1.0f);
    EXPECT_FALSE(object) << "destroyed after the last particle died";
}

TEST_F(ParticleSystemTest, NeverPlayedSystemIsNotDestroyedByItsStopAction) {
    auto* ps = Make();
    ps->main.stopAction = ParticleStopAction::Destroy;
    Ref<GameObject> object(&ps->gameObject());
    Simulate(1.0f);
    // An idle system without particles looks like a finished one, so the stop action has to depend
    // on having played.
    EXPECT_TRUE(object);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
    auto* ps = Make();
    ps->main.maxParticles = 50;
    ps->Emit(80);
    // The 30 particles beyond the limit are dropped, not queued.
    EXPECT_EQ(ps->particleCount(), 50);
}

TEST_F(ParticleSystemTest, ColourOverLifetimeBlendsFromBirthToDeath) {
    auto* ps = Make();
    ps->main.startLifetime = MinMaxFloat::Constant(1.0f);
    ps->main.startColor = Color{1, 1, 1, 1};
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = Gradient::TwoKeys(Color{1, 0, 0, 1}, Color{1, 0, 0, 0});
    ps->Emit(1);
    // Advances this system alone, without an engine frame, to exactly half of the particle's life.
    ps->Simulate(0.5f);
    ASSERT_EQ(ps->particleCount(), 1);
    EXPECT_NEAR(ps->particles()[0].color.a, 0.5f, 1e-3f);
    // The start colour has green 1, so a green of 0 shows that the gradient was applied.
    EXPECT_NEAR(ps->particles()[0].color.g, 0.0f, 1e-3f);
}

TEST_F(ParticleSystemTest, SpriteMeshShapeEmitsInsideTheMeshWhereverItIsPlaced) {
    // A right triangle of the white texture, its rectangle stretched to 3 x 2 world units at (5, 1).
    auto white = Texture2D::whiteTexture();
    float w = static_cast<float>(white->width()), h = static_cast<float>(white->height());
    auto sprite = Sprite::Create(white, {0, 0, w, h}, {0, 0});
    ASSERT_TRUE(sprite->OverrideGeometry({{0, 0}, {w, 0}, {0, h}}, {0, 1, 2}));
    auto* ps = Make();
    ps->shape.shapeType = ParticleShapeType::SpriteMesh;
    ps->shape.sprite = sprite;
    float ppu = sprite->pixelsPerUnit();
    // The sprite is w / ppu units wide, so scaling by 3 * ppu / w makes it 3 units wide whatever
    // the texture's size; the height works the same way.
    ps->shape.scale = {3 * ppu / w, 2 * ppu / h, 1};
    ps->shape.position = {5, 1, 0};
    ps->Emit(400);
    for (const Particle& p : ps->particles()) {
        // Undoes the placement, so the triangle becomes the one with corners (0, 0), (1, 0) and
        // (0, 1), whose inside is u + v <= 1.
        float u = (p.position.x - 5) / 3, v = (p.position.y - 1) / 2;
        ASSERT_GE(u, -1e-4f);
        ASSERT_GE(v, -1e-4f);
        ASSERT_LE(u + v, 1.0f + 1e-4f) << "outside the triangle";
    }
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindWhenTheObjectMoves) {
    auto* ps = Make();
    ps->main.startLifetime = MinMaxFloat::Constant(5.0f);
    ps->shape.shapeType = ParticleShapeType::Point;
    // Emitted at the origin before the object moves, and with speed 0 the particle has no reason
    // to leave it.
    ps->Emit(1);
    ps->transform().SetPosition({10, 0, 0});
    Step();
    EXPECT_NEAR(ps->particles()[0].position.x, 0.0f, 1e-4f);
    Bounds b = ps->bounds();
    // The bounds follow the particles, not the object, which now stands at x = 10.
    EXPECT_NEAR(b.center.x, 0.0f, 1e-3f);
}

TEST_F(ParticleSystemTest, ConeEmitsAlongItsLocalForwardAfterALookRotation) {
    // The cut effect: turned so its forward runs along the cut.
    auto* ps = Make();
    ps->shape.shapeType = ParticleShapeType::Cone;
    // Zero angle and zero radius shrink the cone to a single ray, so the direction can be checked
    // exactly.
    ps->shape.angleDegrees = 0.0f;
    ps->shape.radius = 0.0f;
    ps->main.startSpeed = MinMaxFloat::Constant(2.0f);
    // Turns local forward to world +y, with +z as the up direction.
    ps->transform().SetRotation(LookRotation({0, 1, 0}, {0, 0, 1}));
    ps->Emit(1);
    EXPECT_NEAR(ps->particles()[0].velocity.x, 0.0f, 1e-4f);
    // The start speed of 2 points entirely along +y, and it is already set when Emit returns,
    // without a step.
    EXPECT_NEAR(ps->particles()[0].velocity.y, 2.0f, 1e-4f);
}

}  // namespace

TEST_F(ParticleSystemTest, AnIdleSystemWakesForAPlayAndForParticlesEmittedWhileStopped) {
    // Idle systems are passed by in the frame pass until something wakes them: each way out of idleness
    // must bring the frame's simulation back, from outside the loop as from a frame hook earlier in the pass.
    struct Starter : Component {
        ParticleSystem* target = nullptr;
        bool fire = false;
        void Update() override {
            if (fire && target) target->Play();
            fire = false;
        }
    };
    // Made first, so it runs before the system in every frame pass.
    auto* starter = Scene().CreateGameObject("starter")->AddComponent<Starter>();
    auto* ps = Make();
    ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    ps->emission.rateOverTime = 600.0f;
    ps->main.startLifetime = MinMaxFloat::Constant(0.5f);
    ps->main.duration = 0.25f;
    ps->main.looping = false;
    Simulate(0.5f);
    ASSERT_EQ(ps->particleCount(), 0);

    // A Play from outside: a quarter second of emission, every particle gone half a second after the last.
    ps->Play();
    Simulate(0.2f);
    EXPECT_GT(ps->particleCount(), 0);
    Simulate(1.0f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());

    // Particles emitted by hand while stopped age and die as any others.
    Simulate(0.5f);
    ps->Emit(4);
    Simulate(0.25f);
    EXPECT_EQ(ps->particleCount(), 4);
    Simulate(0.5f);
    EXPECT_EQ(ps->particleCount(), 0) << "the emitted particles were never aged";

    // A Play from the starter's frame hook: the system emits in that very frame's pass.
    Simulate(0.5f);
    starter->target = ps;
    starter->fire = true;
    Step();
    EXPECT_GT(ps->particleCount(), 0) << "passed by in the frame it was played";
}
