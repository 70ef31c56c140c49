// Where the spider starts in every level: clear of the on-screen stick and buttons whatever the screen's
// shape, and, in the generated Wilds, left alone by every creature while it stands still.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "FieldValues.h"
#include "GameScenarioFixture.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/ui/OnScreenControl.h"
#include "engine/ui/RectTransform.h"
#include "game/Managers/PlayerManager.h"

namespace {

using engine::Vector2;
using engine::Vector3;

struct ScreenShape {
    const char* name;
    int width, height;
    float pixelsPerInch;  ///< the controls keep their size in millimetres, so a dense phone shows them larger
};
void PrintTo(const ScreenShape& screen, std::ostream* out) { *out << screen.name; }

class LevelStartTest : public testing_support::GameScenarioFixture,
                       public ::testing::WithParamInterface<std::tuple<const char*, ScreenShape>> {
protected:
    /// The world rectangles the on-screen controls cover: each control and the base it moves on.
    std::vector<engine::Rect> ControlsInTheWorld() {
        std::vector<engine::OnScreenControl*> controls;
        Scene().FindObjectsOfType(controls, true);
        std::vector<engine::Rect> out;
        const engine::Camera* camera = engine::Camera::main();
        auto add = [&](const engine::RectTransform* layout) {
            if (!layout) return;
            engine::Rect screen = layout->ScreenRect();
            Vector3 lo = camera->ScreenToWorldPoint({screen.xMin, screen.yMin, 0});
            Vector3 hi = camera->ScreenToWorldPoint({screen.xMin + screen.width, screen.yMin + screen.height, 0});
            out.push_back(engine::Rect::MinMax({lo.x, lo.y}, {hi.x, hi.y}));
        };
        for (auto* control : controls) {
            add(control->GetComponent<engine::RectTransform>());
            if (auto* parent = control->transform().parent())
                add(parent->gameObject().GetComponent<engine::RectTransform>());
        }
        return out;
    }
};

TEST_P(LevelStartTest, TheSpiderStartsClearOfTheOnScreenControls) {
    const auto& [scene, screen] = GetParam();
    OpenGame(scene, 1, "data", {.widthPixels = screen.width, .heightPixels = screen.height, .pixelsPerInch = screen.pixelsPerInch, .touch = true});
    Simulate(1.0f);  // placed when the scene starts; the camera has caught up
    ASSERT_NE(engine::Camera::main(), nullptr);
    std::vector<engine::Rect> controls = ControlsInTheWorld();
    ASSERT_GE(controls.size(), 4u) << "the stick and the buttons";

    // Anywhere the spider may be put: within the spawn distance of the spawn point, body and all.
    auto* manager = Scene().FindObjectOfType<Managers::PlayerManager>(true);
    const Vector2 spawn = engine::ToVector2(engine::GameObject::FindWithTag("Respawn")->transform().position());
    const float reach = game_tests::ReadField(*manager, "_spawnDistance") +
                        Spider().GetComponent<engine::NavMeshAgent>()->radius;
    for (const engine::Rect& r : controls) {
        Vector2 nearest(std::clamp(spawn.x, r.xMin, r.xMin + r.width), std::clamp(spawn.y, r.yMin, r.yMin + r.height));
        EXPECT_GT(engine::Magnitude(nearest - spawn), reach)
            << "a control over (" << r.xMin << ", " << r.yMin << ") to (" << r.xMin + r.width << ", "
            << r.yMin + r.height << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelStartTest,
                         ::testing::Combine(::testing::Values("Meadow", "Thicket", "Wilds", "ChinaShop", "Lobby"),
                                            ::testing::Values(ScreenShape{"Wide", 1280, 720, 96},
                                                              ScreenShape{"Phone", 2400, 1080, 400},
                                                              ScreenShape{"SmallPhone", 1600, 720, 270},
                                                              ScreenShape{"Tablet", 2048, 1536, 264})),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)) + std::get<1>(info.param).name;
                         });

// ---- The Wilds, left alone ----

class WildsIdleStartTest : public testing_support::GameScenarioFixture, public ::testing::WithParamInterface<int> {};

// A spider that stands still on its spawn point for its first 5 seconds is hurt by nothing: every creature
// starts far enough off to wander without coming for it. Ten run seeds per case.
TEST_P(WildsIdleStartTest, NothingHurtsASpiderThatStandsStillForFiveSeconds) {
    for (uint32_t seed = GetParam() * 10 + 1; seed <= static_cast<uint32_t>(GetParam() + 1) * 10; ++seed) {
        SCOPED_TRACE(seed);
        OpenGame("Wilds", seed);
        const float health = Spider().Health();
        Simulate(5.0f);
        EXPECT_EQ(Spider().Health(), health);
        _game.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(SeedBlocks, WildsIdleStartTest, ::testing::Values(0, 1, 2, 3, 4));

}  // namespace
