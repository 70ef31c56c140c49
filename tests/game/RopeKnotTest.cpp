// The tether rope's knots in the yard: catching posts, winding and unwinding them, stacking loops up to the
// post's limit, detours around the wall, and posts that come and go while the level runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "RopeSceneFixture.h"
#include "engine/scene/Component.h"

namespace game_tests {
namespace {

class RopeKnotTest : public RopeSceneFixture {
protected:
    void SetUp() override {
        Open();
        // Five loops of rope would overdraw the yard's budget, and the pull would drag the spider off its
        // circle.
        Spider().SetMaxRope(1000.0f);
    }

    int KnotsOn(int id) {
        int n = 0;
        for (const auto& knot : TheRope().Targets()) n += knot->Type == KnotType::Target && knot->Metadata.Id == id;
        return n;
    }
    bool Records(int id) {
        const auto& all = TheRope().AllTargets();
        return std::any_of(all.begin(), all.end(), [id](const Rope::TargetMetadata& m) { return m.Id == id; });
    }

    /// Winds on around `post` in `sense`, a quarter turn at a time, until the rope holds `knots` knots or
    /// `maxTurns` turns are done.
    void WindUntil(Vector2 post, float sense, size_t knots, float maxTurns) {
        for (float turned = 0.0f; turned < maxTurns * 360.0f && TheRope().Targets().size() < knots; turned += 90.0f)
            Circle(post, 3.0f, BearingFrom(post), sense * 90.0f);
    }
};

TEST_F(RopeKnotTest, StartsFromTheSpawnPointAndRecordsEveryPostThatAllowsLoops) {
    ASSERT_EQ(TheRope().Targets().size(), 1u);
    const Rope::TargetKnot& source = LastKnot();
    EXPECT_EQ(source.Type, KnotType::Source);
    EXPECT_EQ(source.Transform.Get(), &engine::GameObject::FindWithTag("Respawn")->transform());
    EXPECT_TRUE(Records(IdOf("Post A")));
    EXPECT_TRUE(Records(IdOf("Post Single")));
    EXPECT_FALSE(Records(IdOf("Post Ignored")));
}

TEST_F(RopeKnotTest, APostWithoutLoopsIsNeverCaught) {
    Vector2 along = engine::Normalized(PostIgnored - Spawn);
    PlaceSpider(PostIgnored + along * 3.0f);  // the stretch runs straight over its centre
    ASSERT_EQ(TheRope().Targets().size(), 1u);
    EXPECT_EQ(TheRope().GetKnotCount(IdOf("Post Ignored")), 0);
}

TEST_F(RopeKnotTest, AFullTurnStacksALoopAndThePuzzleSeesThePostLooped) {
    int id = IdOf("Post A");
    float sense = CatchFromSpawn(PostA);
    {
        // Caught with one direction and nothing wound yet (the step after may already wind once).
        const Rope::TargetKnot& caught = LastKnot();
        EXPECT_EQ(caught.Index, 1);
        EXPECT_EQ(caught.Metadata.Id, id);
        EXPECT_LE(caught.LoopProgress, 10.0f);
        EXPECT_EQ(TheRope().GetKnotCount(id), 1);
    }

    WindUntil(PostA, sense, 3, 2.0f);
    ASSERT_EQ(TheRope().Targets().size(), 3u) << "a full turn did not stack a loop";
    const Rope::TargetKnot& first = *TheRope().Targets()[1];
    const Rope::TargetKnot& stacked = *TheRope().Targets()[2];
    EXPECT_GE(first.LoopProgress, 360.0f);
    EXPECT_EQ(first.Directions.size(), 37u);  // the catching direction and 36 steps of 10 degrees
    EXPECT_EQ(stacked.Index, 2);
    EXPECT_EQ(stacked.Direction, first.Direction);
    EXPECT_EQ(TheRope().GetKnotCount(id), 2);

    // What the rope-puzzle level reads: a Target knot on the post, a full turn, the post behind it.
    int looped = 0;
    for (const auto& knot : TheRope().Targets()) {
        if (knot->Type != KnotType::Target || knot->LoopProgress < 360.0f) continue;
        engine::Transform* post = knot->Transform.Get();
        ASSERT_NE(post, nullptr);
        EXPECT_NE(post->gameObject().GetComponent<DefaultNamespace::Controllers::TargetComponent>(), nullptr);
        EXPECT_EQ(knot->Metadata.Id, id);
        ++looped;
    }
    EXPECT_EQ(looped, 1);
}

TEST_F(RopeKnotTest, WindingBackTakesTheStackedLoopOffThenLetsGoOfThePost) {
    int id = IdOf("Post A");
    float sense = CatchFromSpawn(PostA);
    WindUntil(PostA, sense, 3, 2.0f);
    ASSERT_EQ(TheRope().Targets().size(), 3u);

    size_t most = 3;
    bool sawFirstUnwind = false;
    for (int quarter = 0; quarter < 12 && TheRope().Targets().size() > 1; ++quarter) {
        Circle(PostA, 3.0f, BearingFrom(PostA), -sense * 90.0f);
        most = std::max(most, TheRope().Targets().size());
        if (TheRope().Targets().size() == 2) sawFirstUnwind |= LastKnot().LoopProgress < 360.0f;
    }
    EXPECT_EQ(most, 3u) << "turning back stacked another loop";
    EXPECT_TRUE(sawFirstUnwind) << "the loop beneath never unwound once it was the last";
    ASSERT_EQ(TheRope().Targets().size(), 1u);
    EXPECT_EQ(TheRope().GetKnotCount(id), 0);
}

struct StackCase {
    const char* post;
    engine::Vector2 position;
    int knots;  ///< the limit plus one
};

class RopeStackTest : public RopeKnotTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(RopeStackTest, LoopsStackUpToOneMoreThanTheLimitAndTheTopOneWindsOn) {
    const StackCase& c = GetParam();
    int id = IdOf(c.post);
    float sense = CatchFromSpawn(c.position);
    WindUntil(c.position, sense, static_cast<size_t>(c.knots) + 2, 8.0f);

    EXPECT_EQ(KnotsOn(id), c.knots);
    EXPECT_EQ(TheRope().GetKnotCount(id), c.knots);
    const Rope::TargetKnot& top = LastKnot();
    EXPECT_EQ(top.Index, c.knots);
    // Past the limit nothing more is stacked, but the top layer goes on laying rope round the post, one
    // direction per winding step.
    EXPECT_GT(top.LoopProgress, 360.0f);
    EXPECT_GT(top.Directions.size(), 37u);
    EXPECT_FLOAT_EQ(top.LoopProgress, 10.0f * static_cast<float>(top.Directions.size() - 1));
}

INSTANTIATE_TEST_SUITE_P(Posts, RopeStackTest,
                         ::testing::Values(StackCase{"Post A", {4.0f, 6.0f}, 5},
                                           StackCase{"Post Single", {6.0f, -7.0f}, 2}),
                         [](const auto& info) { return info.index == 0 ? "RopeLimit" : "OwnLimitOne"; });

class RopeTurnsTest : public RopeKnotTest, public ::testing::WithParamInterface<int> {
protected:
    /// Degrees wound on the post, over all its loops.
    float WoundOn(int id) {
        float degrees = 0.0f;
        for (const auto& knot : TheRope().Targets())
            if (knot->Type == KnotType::Target && knot->Metadata.Id == id) degrees += knot->LoopProgress;
        return degrees;
    }
};

TEST_P(RopeTurnsTest, TurnsInOneSenseKeepEveryLoopAndTurningBackTakesThemOffOneByOne) {
    const int turns = GetParam();
    int id = IdOf("Post A");
    float sense = CatchFromSpawn(PostA);
    // The rope is caught on the post's side and first winds on round to where the spider stands.
    Vector3 caught = TheRope().Targets()[1]->Directions.front();
    float gap = std::fmod(sense * (BearingFrom(PostA) - std::atan2(caught.y, caught.x) * engine::Mathf::Rad2Deg) + 720.0f,
                          360.0f);
    Circle(PostA, 3.0f, BearingFrom(PostA), sense * 360.0f * static_cast<float>(turns));

    // Every turn is still on the post: the limit of 4 stacks five layers, and the fifth holds the rest. Each
    // layer may lag the spider by up to one winding step.
    const int layers = std::min(turns, 5);
    EXPECT_EQ(TheRope().GetKnotCount(id), layers);
    EXPECT_NEAR(WoundOn(id), 360.0f * static_cast<float>(turns) + gap, 10.0f * static_cast<float>(layers + 1));
    for (const auto& knot : TheRope().Targets()) {
        if (knot->Type == KnotType::Target && knot != TheRope().Targets().back()) {
            EXPECT_EQ(knot->Directions.size(), 37u) << "a loop beneath the top lost rope";
        }
    }

    // Back the other way: the rope on the post only ever gets less, one layer after the other.
    float wound = WoundOn(id);
    size_t knots = TheRope().Targets().size();
    for (int quarter = 0; quarter < 4 * (turns + 1) && TheRope().Targets().size() > 1; ++quarter) {
        float from = BearingFrom(PostA);
        for (int i = 1; i <= 23; ++i) {
            float radians = (from - sense * 4.0f * static_cast<float>(i)) * engine::Mathf::Deg2Rad;
            PlaceSpider(PostA + 3.0f * Vector2(std::cos(radians), std::sin(radians)));
            ASSERT_LE(WoundOn(id), wound + 1e-3f) << "turning back wound rope on";
            ASSERT_LE(TheRope().Targets().size(), knots);
            ASSERT_GE(TheRope().Targets().size() + 1, knots) << "two loops came off at once";
            wound = WoundOn(id);
            knots = TheRope().Targets().size();
        }
    }
    EXPECT_EQ(TheRope().Targets().size(), 1u);
    EXPECT_EQ(TheRope().GetKnotCount(id), 0);
}

INSTANTIATE_TEST_SUITE_P(Turns, RopeTurnsTest, ::testing::Values(5, 6),
                         [](const auto& info) { return std::to_string(info.param) + "Turns"; });

TEST_F(RopeKnotTest, TheRopeDetoursAroundTheWallWhileItBlocksTheWay) {
    PlaceSpider({-8.0f, 8.5f});  // straight north of the spawn point, behind the wall
    ASSERT_EQ(TheRope().Targets().size(), 2u);
    const Rope::TargetKnot& detour = LastKnot();
    EXPECT_EQ(detour.Type, KnotType::Path);
    ASSERT_FALSE(detour.Directions.empty());
    for (Vector3 corner : detour.Directions)  // the route goes round an end of the wall
        EXPECT_GT(std::fabs(corner.x + 8.0f), 2.4f) << corner.x << ", " << corner.y;

    PlaceSpider({-3.0f, 2.0f});  // in sight of the spawn point again
    ASSERT_EQ(TheRope().Targets().size(), 1u);
    EXPECT_EQ(LastKnot().Type, KnotType::Source);
}

TEST_F(RopeKnotTest, TheRopeDetoursRoundTheNearEndOfTheWall) {
    // Behind the wall's east half the rope bends round its east end, behind the west half round its west end.
    struct Case {
        Vector2 spider;
        float side;  // +1 east of the spawn point's x, -1 west
    };
    for (const Case& c : {Case{{-6.0f, 7.0f}, 1.0f}, Case{{-10.0f, 7.0f}, -1.0f}}) {
        SCOPED_TRACE(c.spider.x);
        PlaceSpider({-8.0f, 1.0f});
        ASSERT_EQ(TheRope().Targets().size(), 1u);
        // Round behind the wall by its near end, so the rope never sweeps across the wall itself.
        PlaceSpider({-8.0f + c.side * 4.0f, 3.0f});
        PlaceSpider({-8.0f + c.side * 4.0f, 7.0f});
        PlaceSpider(c.spider);
        ASSERT_EQ(LastKnot().Type, KnotType::Path);
        for (Vector3 corner : LastKnot().Directions) EXPECT_GT(c.side * (corner.x + 8.0f), 2.4f) << corner.x;
    }
}

TEST_F(RopeKnotTest, APostMadeWhileTheLevelRunsIsCaughtAndLetsGoWhenDestroyed) {
    engine::GameObject* post = SpawnPost({-8.0f, -7.0f});
    ASSERT_NE(post, nullptr);
    int id = post->transform().GetInstanceID();
    EXPECT_TRUE(Records(id));

    float sense = CatchFromSpawn({-8.0f, -7.0f}, 3.5f);
    ASSERT_EQ(LastKnot().Metadata.Id, id);
    Circle({-8.0f, -7.0f}, 3.0f, BearingFrom({-8.0f, -7.0f}), sense * 120.0f);
    ASSERT_EQ(LastKnot().Metadata.Id, id);
    ASSERT_GT(LastKnot().Directions.size(), 3u);

    engine::Destroy(post);
    PhysicsStep();
    PhysicsStep();
    EXPECT_FALSE(Records(id));
    ASSERT_EQ(TheRope().Targets().size(), 1u);
    EXPECT_EQ(TheRope().GetKnotCount(id), 0);
    // The rope goes on from the spawn point.
    PlaceSpider({-6.0f, -2.0f});
    EXPECT_EQ(TheRope().RopePoints().front().Position, Vector3(Spawn.x, Spawn.y, 0.0f));
}


TEST_F(RopeKnotTest, APostDestroyedUnderALoopBeneathAnotherComesOffAndTheRopeGoesOn) {
    // Post A, then a second post caught by the stretch from A onward: A's loop is frozen under it.
    CatchFromSpawn(PostA);
    Vector2 along = engine::Normalized(PostA - Spawn);
    Vector2 second = PostA + along * 4.0f + engine::Perpendicular(along) * 2.5f;
    engine::GameObject* post = SpawnPost(second);
    ASSERT_NE(post, nullptr);
    Vector2 onward = engine::Normalized(second - PostA);
    PlaceSpider(second + onward * 3.0f + engine::Perpendicular(onward) * 0.3f);
    ASSERT_EQ(TheRope().Targets().size(), 3u);
    ASSERT_EQ(LastKnot().Metadata.Id, post->transform().GetInstanceID());

    int gone = IdOf("Post A");
    engine::Destroy(Post("Post A"));
    PhysicsStep();
    PhysicsStep();
    ExpectNoNaN("after the post went");
    EXPECT_EQ(KnotsOn(gone), 0);
    EXPECT_EQ(TheRope().GetKnotCount(gone), 0);
    ASSERT_EQ(TheRope().Targets().size(), 2u) << "the loop on the destroyed post stayed";
    EXPECT_EQ(LastKnot().Metadata.Id, post->transform().GetInstanceID());
    // Straight from the spawn point to the post that is left: nothing is drawn round where A stood.
    for (const auto& point : TheRope().RopePoints())
        EXPECT_GT(engine::Magnitude(engine::ToVector2(point.Position) - PostA), 0.9f);
    Circle(second, 3.0f, BearingFrom(second), 90.0f);
    ExpectNoNaN("winding on");
}

}  // namespace
}  // namespace game_tests
