// A level's navigation surfaces are baked a frame after its scope is built, one at a time, in tag order;
// a tagged object without a surface stops the sequence there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MovementSceneFixture.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshSurface.h"

namespace {

class NavMeshManagerTest : public game_tests::PlayerSceneFixture {
protected:
    engine::NavMeshSurface* Surface(const char* name) {
        std::vector<engine::NavMeshSurface*> all;
        Scene().FindObjectsOfType(all, true);
        for (auto* s : all)
            if (s->name() == name) return s;
        return nullptr;
    }
    /// "W" baked, "b" baking, "-" neither, one letter per surface.
    std::string States(std::initializer_list<const char*> names) {
        std::string out;
        for (const char* name : names) {
            engine::NavMeshSurface* s = Surface(name);
            out += s->mesh() ? "W" : s->isBaking() ? "b" : "-";
        }
        return out;
    }
};

TEST_F(NavMeshManagerTest, TaggedSurfacesBakeOneAfterAnotherFromTheFrameAfterTheBuild) {
    // Bakes: West, Dormant (inactive), Middle, East, all tagged "NavMesh".
    Load("Bakes");
    auto states = [&] { return States({"West", "Middle", "East", "Dormant"}); };
    EXPECT_EQ(states(), "----");
    Step();
    EXPECT_EQ(states(), "b---") << "the first bake starts at the end of the first frame";
    Step();
    EXPECT_EQ(states(), "Wb--") << "each bake starts once the one before is installed";
    Step();
    EXPECT_EQ(states(), "WWb-");
    Step();
    EXPECT_EQ(states(), "WWW-") << "the inactive one is left out";
    Step(5);
    EXPECT_EQ(states(), "WWW-") << "nothing is baked again";
}

TEST_F(NavMeshManagerTest, ATaggedObjectWithoutASurfaceEndsTheSequenceWithAnError) {
    engine::LogCapture log;
    Load("MissingSurface");  // West, Bare (no surface), East
    Step(6);
    EXPECT_EQ(States({"West", "East"}), "W-");
    EXPECT_EQ(log.Count("NavMeshManager"), 1) << log.Text();
    EXPECT_TRUE(log.Contains("'Bare'")) << log.Text();
    EXPECT_TRUE(log.Contains("NavMeshSurface")) << log.Text();
}

}  // namespace
