// The real game on the Meadow, headless: the replay that walks a square with Shift held closes one ring,
// whose fill fades over the meadow while the spider goes on drawing.
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tween.h"
#include "game/GameComponents.h"
#include "game/WireComponent.h"

namespace {

int LiveObjectsNamed(engine::Scene& scene, const char* name) {
    int count = 0;
    for (auto& object : scene.Objects())
        if (object->name() == name && !object->IsDestroyRequested()) ++count;
    return count;
}

TEST(WireMeadowTest, WalkingASquareWithShiftHeldClosesARingWhoseFillFades) {
    RegisterGameComponents();
    engine::ApplicationOptions options;
    options.headless = true;
    options.scene = "Meadow";
    options.inputScript = "tests/game/fixtures/wire/ring-fill-input.txt";
    engine::Application app(options);
    engine::Status started = app.Start();
    ASSERT_TRUE(started) << started.ErrorMessage();

    for (int frame = 0; frame < 300; ++frame) app.Frame();
    engine::Scene& meadow = app.engine().ActiveScene();
    WireComponent* wire = meadow.FindObjectOfType<WireComponent>();
    ASSERT_NE(wire, nullptr);
    ASSERT_EQ(wire->Rings().size(), 1u) << "the spider crossed its own line once";
    EXPECT_GE(wire->Rings()[0].size(), 4u);
    EXPECT_TRUE(wire->IsDrawing()) << "Shift is still held";
    EXPECT_EQ(LiveObjectsNamed(meadow, "RopeRingFill"), 1);

    for (int frame = 0; frame < 5 * 60; ++frame) app.Frame();
    EXPECT_EQ(LiveObjectsNamed(meadow, "RopeRingFill"), 0) << "the fill is gone after its 5-second fade";
    engine::TweenSystem::Instance().KillAll();
}

}  // namespace
