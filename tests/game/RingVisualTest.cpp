// The copy of a finished line: pulled onto a captured creature while fading, or retracting towards the
// newest point, then removed.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/Time.h"
#include "engine/data/ObjectCloner.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderComponents.h"
#include "game/SpawnRingVisual.h"

namespace {

using engine::Vector2;
using engine::Vector3;

/// Owns the animation's routine, as the silk line does.
class LineOwner : public engine::Component {
    // An empty component is enough, because the tests need it only to start the routine on.
    ENGINE_COMPONENT(LineOwner)
};

// Each test gets a fresh scene with two objects, the routine's owner and a 16-point source line.
// Start launches the animation and Copy finds the line it made.
class RingVisualTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterRenderComponents();
        engine::InstallObjectCloner();
        _owner = Create("Spider")->AddComponent<LineOwner>();
        engine::GameObject* silk = Create("Silk");
        _line = silk->AddComponent<engine::LineRenderer>();
        // Three different channel values make a swapped or faded colour channel show up in a test.
        _line->SetStartColor({0.2f, 0.4f, 0.6f, 1.0f});
        // Oldest first, as the line lays them: 16 points along x.
        _line->SetPositionCount(16);
        for (int i = 0; i < 16; ++i) _line->SetPosition(i, Vector3(static_cast<float>(i), 1.0f, 0.0f));
        Step();
    }

    // Returns the first line renderer that is neither the source nor already marked for
    // destruction, or null. A destroyed object can stay in the scene's list until a later step, so
    // the mark has to be checked.
    engine::LineRenderer* Copy() {
        std::vector<engine::LineRenderer*> lines;
        Scene().FindObjectsOfType(lines, true);
        for (auto* line : lines)
            if (line != _line && !line->gameObject().IsDestroyRequested()) return line;
        return nullptr;
    }

    // A null `captured` selects the retracting animation, and a transform selects the pull towards
    // it. The routine runs up to its first wait inside this call, so tests can look for the copy
    // without stepping.
    void Start(engine::Transform* captured, float duration = 0.6f) {
        // Read before the routine starts, so that `_startTime` + duration - now gives a test the
        // time left.
        _startTime = engine::Time::Now();
        _owner->StartRoutine(SpawnRingVisual::Run({.source = _line, .ring = nullptr, .captured = captured,
                                                   .durationSeconds = duration, .vfxManager = nullptr}));
    }

    LineOwner* _owner = nullptr;
    engine::LineRenderer* _line = nullptr;
    float _startTime = 0.0f;
};

TEST_F(RingVisualTest, PullAtHalfTimeHasMovedEveryPositionAnEighthOfTheWayAndFadedToSevenEighths) {
    engine::GameObject* creature = Create("Fly");
    creature->transform().SetPosition({8.0f, 9.0f, 0.0f});
    Start(&creature->transform());
    engine::LineRenderer* copy = Copy();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->positionCount(), 16);
    EXPECT_EQ(copy->GetPosition(0), Vector3(15, 1, 0)) << "reversed: the newest point first";

    Simulate(0.3f);  // 18 frames: half of 0.6 s
    // The fraction comes from the engine's clock, and the check below confirms it before the
    // positions rely on it.
    float k = SpawnRingVisual::PullFraction(_startTime + 0.6f - engine::Time::Now(), 0.6f);
    ASSERT_NEAR(k, 0.125f, 1e-4f);
    for (int i = 0; i < 16; ++i) {
        Vector3 start(static_cast<float>(15 - i), 1.0f, 0.0f);
        // For i = 0 the start is (15, 1), so an eighth of the way to (8, 9) is (14.125, 2).
        Vector3 expected = start + (Vector3(8, 9, 0) - start) * 0.125f;
        EXPECT_NEAR(copy->GetPosition(i).x, expected.x, 1e-3f) << i;
        EXPECT_NEAR(copy->GetPosition(i).y, expected.y, 1e-3f) << i;
    }
    EXPECT_NEAR(copy->startColor().a, 0.875f, 1e-3f);
    EXPECT_NEAR(copy->endColor().a, 0.875f, 1e-3f);
    EXPECT_FLOAT_EQ(copy->startColor().r, 0.2f) << "only the alpha fades";

    // Destroyed meanwhile: the line goes on to where the creature was last seen.
    engine::Destroy(creature);
    // 0.3 s + 0.35 s passes the 0.6 s duration, so the copy must be gone.
    Simulate(0.35f);
    EXPECT_EQ(Copy(), nullptr);
}

TEST_F(RingVisualTest, RetractShowsAllPositionsAtFirstAndAnEighthAtHalfTime) {
    Start(nullptr);
    engine::LineRenderer* copy = Copy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->positionCount(), 16) << "the first pass shows every position";
    Simulate(0.3f);
    float k = SpawnRingVisual::RetractFraction(_startTime + 0.6f - engine::Time::Now(), 0.6f);
    ASSERT_NEAR(k, 0.125f, 1e-4f);
    // Compared through `k` and not with a plain 2, since a `k` a hair under 0.125 would floor to
    // 1.
    EXPECT_EQ(copy->positionCount(), SpawnRingVisual::RetractCount(k, 16));
    EXPECT_EQ(SpawnRingVisual::RetractCount(0.125f, 16), 2) << "⌊16 / 8⌋";
    EXPECT_EQ(copy->GetPosition(0), Vector3(15, 1, 0)) << "what is left is the newest end of the line";
    Simulate(0.35f);
    EXPECT_EQ(Copy(), nullptr);
}

TEST_F(RingVisualTest, AZeroDurationCopyIsGoneByTheEndOfTheCallersFrame) {
    Start(nullptr, 0.0f);
    // Spider, Silk and the copy. The raw object list is used because Copy() skips objects marked
    // for destruction.
    ASSERT_EQ(Scene().Objects().size(), 3u) << "made";
    EXPECT_TRUE(Scene().Objects().back()->IsDestroyRequested()) << "and destroyed in the same step";
    Step();
    EXPECT_EQ(Copy(), nullptr);
}

TEST(RingVisualMath, RetractCountsFloorTheShownFraction) {
    // Products that are not whole round down: 0.125 of 7 is 0.875 and shows 0, 0.5 of 9 is 4.5 and
    // shows 4.
    struct Case {
        float k;
        int total, shown;
    } cases[] = {{1.0f, 16, 16}, {0.125f, 16, 2}, {0.125f, 7, 0}, {0.5f, 9, 4}, {0.0f, 16, 0}};
    for (auto c : cases) EXPECT_EQ(SpawnRingVisual::RetractCount(c.k, c.total), c.shown) << c.k << " of " << c.total;
    // The first argument is the time left, so a full duration gives 1.
    EXPECT_FLOAT_EQ(SpawnRingVisual::RetractFraction(0.6f, 0.6f), 1.0f);
    EXPECT_FLOAT_EQ(SpawnRingVisual::RetractFraction(-0.1f, 0.6f), 0.0f) << "clamped once time is up";
}

}  // namespace
