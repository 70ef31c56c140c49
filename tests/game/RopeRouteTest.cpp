// The tether rope walked out along routes of the grove of tests/game/RopeFixtures (a post and two round
// bushes): the rope only gets dearer as the spider walks away, and what it costs is what it draws.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "RopeSceneFixture.h"

namespace game_tests {
namespace {

using engine::Vector2;
using engine::Vector3;
using K = Controllers::Player::RopePlayerComponent::KnotType;

/// One leg of a walk: straight to a point, or round a centre by some degrees (counter-clockwise when
/// positive) at the radius the spider stands at.
struct Leg {
    enum class Kind { To, Around } kind;
    Vector2 point;
    float degrees = 0.0f;
};
Leg To(Vector2 p) { return {Leg::Kind::To, p}; }
Leg Around(Vector2 centre, float degrees) { return {Leg::Kind::Around, centre, degrees}; }

constexpr Vector2 kPost{4.0f, 6.0f};
/// A walk past the post on its north side: the rope from the spawn point sweeps over it and is caught.
const std::vector<Leg> kCatchThePost{To({2.0f, 3.5f}), To({7.0f, 6.5f})};

struct RouteCase {
    const char* name;
    std::vector<Leg> legs;
    std::vector<K> knots;  ///< the knots after the spawn point at the end of the walk
};

std::vector<Leg> Then(std::vector<Leg> first, const std::vector<Leg>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

class RopeRouteTest : public RopeSceneFixture, public ::testing::WithParamInterface<RouteCase> {
protected:
    void SetUp() override {
        Open("Grove");
        // Budget to spare: every step of the walk is charged and nothing pulls.
        Spider().SetMaxRope(200.0f);
        PhysicsStep();
    }

    /// Walks the legs a tenth of a unit per physics step (the spider's walking pace) and checks the rope
    /// after every step; the worst of each check is kept with where it happened.
    void Walk(const std::vector<Leg>& legs) {
        float ropeLeft = Spider().Rope();
        auto check = [&] {
            Vector2 at = SpiderPosition();
            float rise = Spider().Rope() - ropeLeft;
            if (rise > _worstRise) _worstRise = rise, _riseAt = at;
            float charged = TheRope().ChargedLength();
            float mismatch = std::fabs(DrawnLength() - charged) / std::max(charged, 1.0f);
            if (mismatch > _worstMismatch) _worstMismatch = mismatch, _mismatchAt = at;
            const auto& drawn = TheRope().RopePointPositions();
            float off = std::max(engine::Magnitude(engine::ToVector2(drawn.front()) - Spawn),
                                 engine::Magnitude(engine::ToVector2(drawn.back()) - at));
            if (off > _worstEnd) _worstEnd = off, _endAt = at;
            ropeLeft = Spider().Rope();
        };
        for (const Leg& leg : legs) {
            if (leg.kind == Leg::Kind::To) {
                Vector2 from = SpiderPosition();
                int steps = std::max(1, static_cast<int>(std::ceil(engine::Magnitude(leg.point - from) / 0.1f)));
                for (int i = 1; i <= steps; ++i) {
                    PlaceSpider(from + (leg.point - from) * (static_cast<float>(i) / static_cast<float>(steps)));
                    check();
                }
            } else {
                Vector2 offset = SpiderPosition() - leg.point;
                float radius = engine::Magnitude(offset);
                float start = std::atan2(offset.y, offset.x);
                float turn = leg.degrees * engine::Mathf::Deg2Rad;
                int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(turn) * radius / 0.1f)));
                for (int i = 1; i <= steps; ++i) {
                    float a = start + turn * static_cast<float>(i) / static_cast<float>(steps);
                    PlaceSpider(leg.point + radius * Vector2(std::cos(a), std::sin(a)));
                    check();
                }
            }
        }
    }

    float _worstRise = 0.0f, _worstMismatch = 0.0f, _worstEnd = 0.0f;
    Vector2 _riseAt{0.0f}, _mismatchAt{0.0f}, _endAt{0.0f};
};

struct Where {
    Vector2 p;
};
std::ostream& operator<<(std::ostream& out, Where at) { return out << "(" << at.p.x << ", " << at.p.y << ")"; }

TEST_P(RopeRouteTest, WalkingAwayTheRopeOnlyCostsMoreAndCostsWhatItDraws) {
    const RouteCase& c = GetParam();
    Walk(c.legs);
    EXPECT_LE(_worstRise, 1e-4f) << "rope given back with the spider at " << Where{_riseAt};
    EXPECT_LE(_worstMismatch, 0.05f) << "charged and drawn rope differ with the spider at " << Where{_mismatchAt};
    EXPECT_LE(_worstEnd, 0.1f) << "the drawn rope left an end with the spider at " << Where{_endAt};
    std::vector<K> knots;
    for (size_t i = 1; i < TheRope().Targets().size(); ++i) knots.push_back(TheRope().Targets()[i]->Type);
    EXPECT_EQ(knots, c.knots);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, RopeRouteTest,
    ::testing::Values(RouteCase{"Straight", {To({8.0f, -2.0f})}, {}},
                      RouteCase{"RoundAPost", Then(kCatchThePost, {Around(kPost, 150.0f)}), {K::Target}},
                      // Half round the post, then on round the north bush: the stretch from the post bends
                      // round the bush.
                      RouteCase{"RoundAPostThenPastABushCorner",
                                Then(kCatchThePost, {Around(kPost, 110.0f), To({1.5f, 11.3f}), To({-3.0f, 11.3f})}),
                                {K::Target, K::Path}},
                      // Down past the bush's east side: the rope bends round it, whichever side the route
                      // finder takes it round.
                      RouteCase{"RoundABushCornerAlone", {To({-3.0f, -3.0f}), To({-3.0f, -9.5f})}, {K::Path}},
                      RouteCase{"TwoLoopsOnOnePost", Then(kCatchThePost, {Around(kPost, 760.0f)}),
                                {K::Target, K::Target, K::Target}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game_tests
