// The per-scene list of live objects: order, duplicates, and the events of every request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Managers/GenericRegistry.h"

namespace {

struct Item {
    std::string name;
};

class GenericRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both listeners write to one list, so a test can check the order of additions and
        // removals together.
        registry.OnAdd.Add([this](Item* item) { events.push_back("add " + item->name); });
        registry.OnRemove.Add([this](Item* item) { events.push_back("remove " + item->name); });
    }

    Managers::GenericRegistry<Item> registry;
    Item a{"a"}, b{"b"}, c{"c"};
    std::vector<std::string> events;
};

// Duplicates are kept: the list goes from [a, a] to [a], and the second Register raises OnAdd
// again.
TEST_F(GenericRegistryTest, RegisteringTwiceNeedsTwoRemovals) {
    registry.Register(&a);
    registry.Register(&a);
    registry.UnRegister(&a);
    EXPECT_EQ(registry.All(), std::vector<Item*>{&a});
    EXPECT_EQ(events, (std::vector<std::string>{"add a", "add a", "remove a"}));
}

// OnRemove reports the request, not a change: b was never listed and a stays, yet "remove b" is
// raised.
TEST_F(GenericRegistryTest, RemovingAnUnregisteredObjectStillRaisesOnRemove) {
    registry.Register(&a);
    registry.UnRegister(&b);
    EXPECT_EQ(registry.All(), std::vector<Item*>{&a});
    EXPECT_EQ(events, (std::vector<std::string>{"add a", "remove b"}));
}

TEST_F(GenericRegistryTest, RemovalKeepsTheOrderOfTheRest) {
    registry.Register(&a);
    registry.Register(&b);
    registry.Register(&c);
    // The list is now [a, b, c, b]. Dropping the last b, or filling the gap with the last element,
    // would give [a, b, c] instead of the expected [a, c, b].
    registry.Register(&b);
    registry.UnRegister(&b);  // the first b goes, the later one stays
    EXPECT_EQ(registry.All(), (std::vector<Item*>{&a, &c, &b}));
}

TEST_F(GenericRegistryTest, AllIsTheLiveListNotACopy) {
    // Taken while the list is empty, so a snapshot would still have size 0 after the Register
    // below.
    const std::vector<Item*>& all = registry.All();
    registry.Register(&a);
    EXPECT_EQ(all.size(), 1u);
}

// Uses no fixture, so neither event has a subscriber; the second UnRegister also runs on an
// already empty list.
TEST(GenericRegistryWithoutListeners, RegistersAndRemovesSilently) {
    Managers::GenericRegistry<Item> registry;
    Item a{"a"};
    registry.Register(&a);
    registry.UnRegister(&a);
    registry.UnRegister(&a);
    EXPECT_TRUE(registry.All().empty());
}

}  // namespace
