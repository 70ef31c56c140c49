#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/ContactWorld2D.h"

using engine::Vector2;
using namespace engine::physics;

namespace {

// A stand-in for the collider components: a name, handed to the world as user data.
struct Body {
    std::string name;
};

class WorldTest : public testing::Test {
protected:
    ProxyId Add(Body& body, Shape2D shape, bool isTrigger) {
        // The world keeps the body's address as user data, so the body has to outlive its proxy.
        return world.CreateProxy({.shape = shape, .isTrigger = isTrigger, .userData = &body});
    }
    // The last step's events as "+a/b" (begin) and "-a/b" (end).
    std::vector<std::string> Step() {
        world.Step();
        std::vector<std::string> out;
        for (const ContactEvent& e : world.Events()) {
            // User data comes back untyped. The cast holds because Add passes nothing but Body
            // pointers.
            out.push_back((e.type == ContactEventType::Begin ? "+" : "-") + static_cast<Body*>(e.userA)->name + "/" +
                          static_cast<Body*>(e.userB)->name);
        }
        return out;
    }
    using Events = std::vector<std::string>;

    ContactWorld2D world;
    Body zone{"zone"}, spider{"spider"}, rock{"rock"}, fence{"fence"};
};

TEST_F(WorldTest, TriggerContactBeginsOncePerOverlapAndAgainAfterParting) {
    ProxyId z = Add(zone, Shape2D::Box({0, 0}, {2, 2}), true);
    // The circle starts at x = 4.5, well clear of the zone's side at x = 1.
    ProxyId s = Add(spider, Shape2D::Circle({5, 0}, 0.5f), false);
    EXPECT_EQ(Step(), Events{});
    // The spider walks in: one begin, then nothing while it stays.
    world.SetShape(s, Shape2D::Circle({1.2f, 0}, 0.5f));
    // The circle now reaches in to 1.2 - 0.5 = 0.7, past the zone's side at 1.
    EXPECT_EQ(Step(), Events{"+zone/spider"});
    EXPECT_EQ(Step(), Events{});
    world.SetShape(s, Shape2D::Circle({0, 0}, 0.5f));
    EXPECT_EQ(Step(), Events{});
    // The proxies are passed in the opposite order to their creation, and the answer must not
    // depend on it.
    EXPECT_TRUE(world.AreTouching(s, z));
    // Out and back in: an end, then a fresh begin.
    world.SetShape(s, Shape2D::Circle({3, 0}, 0.5f));
    EXPECT_EQ(Step(), Events{"-zone/spider"});
    EXPECT_FALSE(world.AreTouching(z, s));
    // Off centre this time, but 1.4 - 0.5 = 0.9 is still inside the zone.
    world.SetShape(s, Shape2D::Circle({1.4f, 0.2f}, 0.5f));
    EXPECT_EQ(Step(), Events{"+zone/spider"});
}

TEST_F(WorldTest, PairsNeedATriggerOnOneSide) {
    // All four stacked on one spot: solid rock and fence never meet, every pair with a trigger does.
    Add(rock, Shape2D::Circle({0, 0}, 1), false);
    Add(zone, Shape2D::Box({0, 0}, {1, 1}), true);
    Add(fence, Shape2D::Box({0.5f, 0}, {1, 3}), false);
    Add(spider, Shape2D::Circle({0, 0.5f}, 0.5f), true);
    // Four bodies make six pairs, and rock/fence is the only one without a trigger. The five
    // events are sorted by the older body of the pair, then by the newer.
    EXPECT_EQ(Step(), (Events{"+rock/zone", "+rock/spider", "+zone/fence", "+zone/spider", "+fence/spider"}));
    EXPECT_EQ(world.ContactCount(), 5);
}

TEST_F(WorldTest, EventsFollowCreationOrderWhateverThePositions) {
    // The newest shape sits leftmost on the sweep axis; the order still follows creation.
    Add(zone, Shape2D::Box({10, 0}, {2, 2}), true);
    Add(rock, Shape2D::Circle({10.5f, 0}, 1), false);
    Add(spider, Shape2D::Circle({9.2f, 0}, 0.5f), false);
    Add(fence, Shape2D::Box({-5, 0}, {1, 1}), true);
    EXPECT_EQ(Step(), (Events{"+zone/rock", "+zone/spider"}));
    // Ends come before begins within one step.
    world.SetShape(3, Shape2D::Box({9.5f, 0}, {1, 1}));
    // The literal ids follow creation order, 0 for the zone and 3 for the fence. The zone leaves
    // both solids, while the fence now spans x = 9 to 10 and meets the rock, which starts at 9.5,
    // and the spider, which ends at 9.7.
    world.SetShape(0, Shape2D::Box({-10, 0}, {2, 2}));
    // The older body is named first even when, as here, the newer one is the trigger.
    EXPECT_EQ(Step(), (Events{"-zone/rock", "-zone/spider", "+rock/fence", "+spider/fence"}));
}

TEST_F(WorldTest, InactiveProxyMakesNoContactAndEndsTheOnesItHad) {
    ProxyId z = Add(zone, Shape2D::Box({0, 0}, {2, 2}), true);
    // Switched off before the first step, so the overlap must never be reported, not even as a
    // begin followed by an end.
    world.SetActive(z, false);
    Add(spider, Shape2D::Circle({0, 0}, 0.5f), false);
    EXPECT_EQ(Step(), Events{});
    world.SetActive(z, true);
    EXPECT_EQ(Step(), Events{"+zone/spider"});
    world.SetActive(z, false);
    // Nothing has moved, so the end comes from the switch alone.
    EXPECT_EQ(Step(), Events{"-zone/spider"});
}

TEST_F(WorldTest, TurningATriggerSolidEndsItsContactWithASolid) {
    ProxyId z = Add(zone, Shape2D::Box({0, 0}, {2, 2}), true);
    Add(rock, Shape2D::Circle({0, 0}, 0.5f), false);
    EXPECT_EQ(Step(), Events{"+zone/rock"});
    // The shapes still overlap, but with no trigger left the pair no longer qualifies.
    world.SetTrigger(z, false);
    EXPECT_EQ(Step(), Events{"-zone/rock"});
}

TEST_F(WorldTest, DestroyedProxyLeavesSilentlyAndItsSlotStartsFresh) {
    Add(zone, Shape2D::Box({0, 0}, {2, 2}), true);
    ProxyId s = Add(spider, Shape2D::Circle({0, 0}, 0.5f), false);
    EXPECT_EQ(Step(), Events{"+zone/spider"});
    world.DestroyProxy(s);
    // Checked before any step, since the contact must go together with the proxy.
    EXPECT_EQ(world.ContactCount(), 0);
    // The newcomer takes the freed slot at once; it is a new pair, not the old contact carried on.
    ProxyId r = Add(rock, Shape2D::Circle({0, 0}, 0.5f), false);
    EXPECT_EQ(r, s);
    // The new proxy has the old one's id and place, so a contact remembered by id would suppress
    // this begin. The exact comparison also shows that no late end for the spider turns up.
    EXPECT_EQ(Step(), Events{"+zone/rock"});
    EXPECT_EQ(world.ProxyCount(), 2);
}

TEST_F(WorldTest, QueriesSkipInactiveOptionallySkipTriggersAndKeepCreationOrder) {
    ProxyId z = Add(zone, Shape2D::Box({0, 0}, {4, 4}), true);
    ProxyId r = Add(rock, Shape2D::Circle({0.5f, 0}, 1), false);
    ProxyId s = Add(spider, Shape2D::Circle({-5, 0}, 1), false);
    world.Step();
    // Frees the lowest slot, so that the proxy created next is the newest but has the smallest id.
    // That separates creation order from id order.
    world.DestroyProxy(z);
    world.Step();
    ProxyId z2 = Add(zone, Shape2D::Box({0, 0}, {4, 4}), true);  // reuses the first slot
    ProxyId f = Add(fence, Shape2D::Box({1, 0}, {1, 1}), false);
    world.SetActive(f, false);
    std::vector<ProxyId> hits;
    world.QueryPoint({0.6f, 0.1f}, true, hits);
    // The rock precedes the zone although the zone has the smaller id. The fence covers the point
    // too, but is inactive.
    EXPECT_EQ(hits, (std::vector<ProxyId>{r, z2}));
    hits.clear();
    world.QueryPoint({0.6f, 0.1f}, false, hits);
    EXPECT_EQ(hits, (std::vector<ProxyId>{r}));
    hits.clear();
    world.QueryShape(Shape2D::Circle({-3.2f, 0}, 1.3f), true, hits);
    // The circle spans x = -4.5 to -1.9, so it overlaps the spider, which ends at -4, and just
    // reaches the zone's side at -2. The rock starts at -0.5 and stays out.
    EXPECT_EQ(hits, (std::vector<ProxyId>{s, z2}));
}

// The broad phase against every pair, over steps of random motion, toggling, creation and removal, with
// shapes from tiny to level-sized (those skip the grid): with a third of the shapes triggers, through the
// grid; with a handful, each trigger against every shape.
class WorldBroadPhase : public ::testing::TestWithParam<unsigned> {};

TEST_P(WorldBroadPhase, FindsExactlyTheOverlappingPairsABruteForceFinds) {
    const unsigned triggerOdds = GetParam();  // one shape in this many is a trigger; 0: none but the few below
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-20, 20), size(0.1f, 2.5f), jitter(-0.4f, 0.4f), angle(0, 360);
    ContactWorld2D world;
    std::vector<ProxyId> ids;
    auto randomShape = [&](Vector2 at) {
        return rng() % 2 ? Shape2D::Circle(at, size(rng) * 0.5f)
                         : Shape2D::Box(at, {size(rng), size(rng)}, rng() % 3 ? 0.0f : angle(rng));
    };
    for (int i = 0; i < 400; ++i) {
        bool trigger = triggerOdds > 0 && rng() % triggerOdds == 0;
        ids.push_back(world.CreateProxy({.shape = randomShape({coord(rng), coord(rng)}), .isTrigger = trigger}));
    }
    ids.push_back(world.CreateProxy({.shape = Shape2D::Box({0, 0}, {30, 30}), .isTrigger = true}));
    ids.push_back(world.CreateProxy({.shape = Shape2D::Circle({5, 5}, 12), .isTrigger = false}));
    ids.push_back(world.CreateProxy({.shape = Shape2D::Circle({-5, 5}, 0.001f), .isTrigger = true}));
    using Pairs = std::set<std::pair<ProxyId, ProxyId>>;
    Pairs before;  // the last step's touching pairs
    for (int step = 0; step < 30; ++step) {
        // Most shapes stay put in a step, as a level's walls do; pairs of two unchanged ones keep what they had.
        // Every other step only a few change (the big ones among them), which is found from those alone.
        const bool few = step % 2 == 1;
        for (size_t i = 0; i < ids.size(); ++i) {
            ProxyId id = ids[i];
            bool big = i + 3 >= ids.size();
            if (few ? (big || rng() % 400 == 0) : rng() % 3 == 0) {
                Shape2D s = world.shape(id);
                s.center += Vector2{jitter(rng), jitter(rng)};
                world.SetShape(id, s);
            }
            if (rng() % (few ? 400 : 50) == 0) world.SetActive(id, !world.active(id));
            if (rng() % (few ? 600 : 80) == 0) world.SetTrigger(id, !world.isTrigger(id));
        }
        if (step % 5 == 4 || step == 7) {
            // A destroyed proxy's pairs leave without an end.
            ProxyId gone = ids[step];
            std::erase_if(before, [gone](const auto& pair) { return pair.first == gone || pair.second == gone; });
            world.DestroyProxy(gone);
            ids[step] = world.CreateProxy({.shape = randomShape({coord(rng), coord(rng)}), .isTrigger = true});
        }
        world.Step();
        Pairs expected, actual;
        for (size_t i = 0; i < ids.size(); ++i) {
            for (size_t j = i + 1; j < ids.size(); ++j) {
                ProxyId a = ids[i], b = ids[j];
                if (!world.active(a) || !world.active(b) || !(world.isTrigger(a) || world.isTrigger(b))) continue;
                if (Overlap(world.shape(a), world.shape(b))) expected.insert({std::min(a, b), std::max(a, b)});
            }
        }
        for (size_t i = 0; i < ids.size(); ++i) {
            for (size_t j = i + 1; j < ids.size(); ++j) {
                if (world.AreTouching(ids[i], ids[j])) actual.insert({std::min(ids[i], ids[j]), std::max(ids[i], ids[j])});
            }
        }
        ASSERT_EQ(actual, expected) << "step " << step;
        ASSERT_EQ(world.ContactCount(), static_cast<int>(expected.size()));
        // The events are the difference from the last step, each pair once.
        Pairs begun, ended, expectedBegun, expectedEnded;
        for (const ContactEvent& e : world.Events())
            (e.type == ContactEventType::Begin ? begun : ended).insert({std::min(e.a, e.b), std::max(e.a, e.b)});
        std::set_difference(expected.begin(), expected.end(), before.begin(), before.end(),
                            std::inserter(expectedBegun, expectedBegun.end()));
        std::set_difference(before.begin(), before.end(), expected.begin(), expected.end(),
                            std::inserter(expectedEnded, expectedEnded.end()));
        ASSERT_EQ(begun, expectedBegun) << "step " << step;
        ASSERT_EQ(ended, expectedEnded) << "step " << step;
        ASSERT_EQ(world.Events().size(), begun.size() + ended.size()) << "step " << step;
        before = expected;
    }
}

INSTANTIATE_TEST_SUITE_P(TriggerShares, WorldBroadPhase, ::testing::Values(3u, 0u),
                         [](const auto& info) { return info.param ? "ManyTriggers" : "FewTriggers"; });

}  // namespace
