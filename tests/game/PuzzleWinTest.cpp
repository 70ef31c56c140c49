// The China Shop won the way a player wins it: the on-screen stick steers the spider round the vases, one
// after another, with the real rope budget and pull-back, until all vases but one are looped together and
// the Lobby loads. The stick is steered from what the spider sees each frame and written down as an input
// script; for five seeds the script is replayed through a fresh run of the game and wins it again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "PuzzleScenario.h"
#include "engine/nav/NavMesh.h"

namespace game_tests {
namespace {

constexpr const char* kStick = "<Gamepad>/leftStick";
/// How far from a vase's centre the spider walks round it.
constexpr float kOrbit = 2.0f;

class PuzzleWinTest : public PuzzleScenario {
protected:
    /// The vases in the order they are looped: the solution path, then the challenge vases nearest first.
    std::vector<Post*> LoopOrder() {
        std::vector<Post*> posts = Posts();
        const RopePuzzleData& puzzle = Puzzle();
        std::vector<Post*> order;
        for (size_t k = 1; k < puzzle.solutionPathIndices.size(); ++k)
            order.push_back(posts[static_cast<size_t>(puzzle.solutionPathIndices[k]) - 1]);
        std::vector<Post*> rest;
        for (int index : puzzle.challengePointIndices) rest.push_back(posts[static_cast<size_t>(index) - 1]);
        while (!rest.empty()) {
            Vector2 from = At(*order.back());
            auto nearest = std::min_element(rest.begin(), rest.end(), [&](Post* a, Post* b) {
                return glm::distance(At(*a), from) < glm::distance(At(*b), from);
            });
            order.push_back(*nearest);
            rest.erase(nearest);
        }
        return order;
    }

    /// Where to steer for `target`: the next corner of the route there across the floor.
    Vector2 Towards(Vector2 target) {
        engine::NavMeshPath path;
        Vector2 spider = SpiderPosition();
        engine::NavMesh::CalculatePath({spider.x, spider.y, 0}, {target.x, target.y, 0}, engine::NavMesh::AllAreas,
                                       path);
        if (path.cornerCount() < 2) return target;
        Vector2 corner = engine::ToVector2(path.corners()[1]);
        // A route that ends where the spider stands (the point is inside a vase) is no help: go straight.
        return glm::distance(corner, spider) < 0.05f ? target : corner;
    }

    /// A point a little further round `centre` from the spider, on the circle a vase is wound on.
    Vector2 Orbit(Vector2 centre, float sense) {
        Vector2 spider = SpiderPosition();
        float bearing = std::atan2(spider.y - centre.y, spider.x - centre.x) + sense * 50.0f * engine::Mathf::Deg2Rad;
        return centre + kOrbit * Vector2(std::cos(bearing), std::sin(bearing));
    }

    void Steer(Vector2 aim) {
        Vector2 d = aim - SpiderPosition();
        Vector2 stick = engine::Magnitude(d) > 1e-4f ? engine::Normalized(d) : Vector2(0.0f);
        // The stick moves in steps a player's thumb can hold; a script line only when it moves.
        stick = Vector2(std::round(stick.x * 100.0f) / 100.0f, std::round(stick.y * 100.0f) / 100.0f);
        if (stick == _stick) return;
        _stick = stick;
        _game->Move(kStick, stick);
        _script += fmt::format("{} move {} {:g} {:g}\n", _frames, kStick, stick.x, stick.y);
    }
    void Frame() {
        Step();
        ++_frames;
    }

    /// Steers round every vase of the loop order but the last, from the level's first frame on; true once the
    /// Lobby has loaded. Every stick move is also written to `_script`, by frame.
    bool WinByStick(float limitSeconds = 120.0f) {
        Frame();  // the shop makes its vases when it starts
        const std::vector<Post*> order = LoopOrder();
        const size_t needed = order.empty() ? 0 : order.size() - 1;
        constexpr float orbit = kOrbit;
        // A vase is left once wound well past a full turn: walking away unwinds a little before the next
        // vase takes the rope.
        constexpr float woundDegrees = 560.0f;
        size_t next = 0;
        for (int frame = 0; frame < static_cast<int>(limitSeconds * 60.0f); ++frame) {
            if (Scene().name() != "ChinaShop") return Scene().name() == "Lobby";
            // The floor bakes a frame or two after the level starts.
            if (!Agent().isOnNavMesh()) {
                Frame();
                continue;
            }
            if (next < needed) {
                Post& vase = *order[next];
                const Vector2 centre = At(vase);
                const int id = vase.transform().GetInstanceID();
                // Each full turn starts a new layer on the vase: the winding is their sum, and the sense is
                // the first layer's.
                float wound = 0.0f, sense = 0.0f;
                for (const auto& knot : TheRope().Targets()) {
                    if (knot->Type != KnotType::Target || knot->Metadata.Id != id) continue;
                    if (sense == 0.0f) sense = knot->Direction < 0.0f ? -1.0f : 1.0f;
                    wound += knot->LoopProgress;
                }
                if (sense != 0.0f && wound >= woundDegrees) {
                    ++next;
                    continue;
                }
                if (sense != 0.0f) {
                    Steer(Towards(Orbit(centre, sense)));
                } else {
                    // Behind the vase seen from the rope's last knot: the rope's last stretch runs over it.
                    Vector2 from = engine::ToVector2(TheRope().GetLastPointPosition(false));
                    Vector2 behind = centre + orbit * engine::Normalized(centre - from);
                    Steer(glm::distance(SpiderPosition(), behind) < 0.4f ? Orbit(centre, 1.0f) : Towards(behind));
                }
            }
            Frame();
        }
        return false;
    }

    Vector2 _stick{0.0f};
    int _frames = 0;
    std::string _script;
};

class PuzzleWinSeedTest : public PuzzleWinTest, public ::testing::WithParamInterface<int> {};

// Five seeds a case, ten cases.
TEST_P(PuzzleWinSeedTest, TheStickWinsTheShop) {
    for (uint32_t seed = GetParam() * 5 + 1; seed <= static_cast<uint32_t>(GetParam() + 1) * 5; ++seed) {
        SCOPED_TRACE(seed);
        Open(seed);
        EXPECT_TRUE(WinByStick()) << Posts().size() << " vases";
        _game.reset();
        _frames = 0;
        _stick = Vector2(0.0f);
        _script.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(SeedBlocks, PuzzleWinSeedTest, ::testing::Range(0, 10));

class PuzzleReplayTest : public PuzzleWinTest, public ::testing::WithParamInterface<uint32_t> {};

// The stick's moves, written down while it won, replayed as an input script through a fresh run of the
// game: the same seed, the same moves, the same win on the same frame.
TEST_P(PuzzleReplayTest, AReplayedScriptWinsTheShopAgain) {
    const uint32_t seed = GetParam();
    Open(seed);
    ASSERT_TRUE(WinByStick());
    const int wonAt = _frames;
    _game.reset();

    const std::string file = ::testing::TempDir() + "china-shop-" + std::to_string(seed) + ".txt";
    {
        std::ofstream out(file);
        out << "# China Shop, seed " << seed << ": the stick round the vases\n" << _script;
    }
    _game = std::make_unique<testing_support::GameScenario>("ChinaShop", seed, "data",
                                                            testing_support::ScenarioScreen{}, file);
    ASSERT_TRUE(_game->Started());
    int frame = 0;
    for (; frame < wonAt + 60 && Scene().name() == "ChinaShop"; ++frame) Step();
    EXPECT_EQ(Scene().name(), "Lobby");
    EXPECT_EQ(frame, wonAt) << "the replay won on another frame";
    std::remove(file.c_str());
}

INSTANTIATE_TEST_SUITE_P(Seeds, PuzzleReplayTest, ::testing::Values(1u, 2u, 3u, 4u, 5u));

}  // namespace
}  // namespace game_tests
