// The real HUDs of every level on the screens players have: a desktop window, phones held sideways and
// upright, and the same phone sizes as desktop windows. Every widget (stick, buttons, bars, badge, counter
// and its icons, texts) lies on the screen, no two overlap, and every text fits its rectangle at a size an
// eye can read: at least 2 mm tall.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameScenarioFixture.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/OnScreenControl.h"
#include "engine/ui/OnScreenStick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/DelayedFillBar.h"
#include "game/UI/BugCounterUI.h"

namespace {

struct PlayerScreen {
    const char* name;
    testing_support::ScenarioScreen screen;
};

const PlayerScreen kScreens[] = {
    {"Desktop1280x720", {1280, 720, 96, false}},
    {"Phone2400x1080", {2400, 1080, 400, true}},
    {"Phone2960x1440", {2960, 1440, 570, true}},
    {"PhoneUpright1080x2400", {1080, 2400, 400, true}},
    {"Window2400x1080", {2400, 1080, 96, false}},
    {"WindowUpright1080x2400", {1080, 2400, 96, false}},
};
const char* const kScenes[] = {"Lobby", "Meadow", "Thicket", "ChinaShop", "Wilds"};

struct Widget {
    engine::GameObject* object;
    std::string what;
    engine::Rect rect;  // screen pixels
};

bool IsAncestor(const engine::GameObject& maybe, const engine::GameObject& of) {
    for (const engine::Transform* t = of.transform().parent(); t; t = t->parent())
        if (&t->gameObject() == &maybe) return true;
    return false;
}

std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name();
    for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

class HudLayout : public testing_support::GameScenarioFixture,
                  public ::testing::WithParamInterface<std::tuple<const char*, PlayerScreen>> {
protected:
    void SetUp() override {
        auto [scene, screen] = GetParam();
        OpenGame(scene, 1, "data", screen.screen);
        if (HasFatalFailure()) return;
        Step(3);  // every HUD part started: counter rebuilt, key hints and level texts written
        std::vector<engine::GameObject*> roots;
        for (engine::Scene* scene : Game().Engine().Scenes()) scene->GetRootGameObjects(roots);
        for (engine::GameObject* root : roots) Collect(*root);
        ASSERT_FALSE(_widgets.empty());
    }

    /// The widgets under screen canvases, by what they are.
    void Collect(engine::GameObject& object) {
        if (!object.activeInHierarchy()) return;
        auto add = [&](engine::GameObject& o, const char* what) {
            if (auto* layout = o.GetComponent<engine::RectTransform>(); layout && layout->canvas())
                _widgets.push_back({&o, what, layout->ScreenRect()});
        };
        if (auto* text = object.GetComponent<engine::Text>(); text && text->enabled() && !text->text().empty())
            add(object, "text");
        if (object.GetComponent<engine::OnScreenStick>()) {
            add(object.transform().parent()->gameObject(), "stick");  // the knob travels inside its base
        } else if (object.GetComponent<engine::OnScreenControl>()) {
            add(object, "button");
        }
        if (object.GetComponent<DelayedFillBar>() || object.GetComponent<engine::Slider>()) add(object, "bar");
        if (object.name() == "Badge") add(object, "badge");
        if (object.GetComponent<DefaultNamespace::Environment::BugCounterUI>()) add(object, "counter");
        if (object.transform().parent() &&
            object.transform().parent()->gameObject().GetComponent<engine::HorizontalLayoutGroup>())
            add(object, "icon");
        for (int i = 0; i < object.transform().childCount(); ++i)
            Collect(object.transform().GetChild(i)->gameObject());
    }

    std::vector<Widget> _widgets;
};

TEST_P(HudLayout, EveryWidgetIsOnTheScreenAndNoTwoOverlap) {
    const float width = static_cast<float>(engine::Screen::width);
    const float height = static_cast<float>(engine::Screen::height);
    ASSERT_EQ(engine::Screen::width, std::get<1>(GetParam()).screen.widthPixels);
    const float slack = 0.5f;  // pixels: edges that touch do not overlap
    for (const Widget& w : _widgets) {
        SCOPED_TRACE(w.what + " " + PathOf(*w.object));
        EXPECT_GE(w.rect.xMin, -slack);
        EXPECT_GE(w.rect.yMin, -slack);
        EXPECT_LE(w.rect.xMax(), width + slack);
        EXPECT_LE(w.rect.yMax(), height + slack);
    }
    for (size_t i = 0; i < _widgets.size(); ++i) {
        for (size_t j = i + 1; j < _widgets.size(); ++j) {
            const Widget& a = _widgets[i];
            const Widget& b = _widgets[j];
            // A part inside its own widget (a badge in its gauge, an icon in its counter) is meant to be.
            if (a.object == b.object || IsAncestor(*a.object, *b.object) || IsAncestor(*b.object, *a.object)) continue;
            float across = std::min(a.rect.xMax(), b.rect.xMax()) - std::max(a.rect.xMin, b.rect.xMin);
            float down = std::min(a.rect.yMax(), b.rect.yMax()) - std::max(a.rect.yMin, b.rect.yMin);
            EXPECT_FALSE(across > slack && down > slack)
                << a.what << " " << PathOf(*a.object) << " overlaps " << b.what << " " << PathOf(*b.object);
        }
    }
}

TEST_P(HudLayout, EveryTextFitsItsRectangleAtLeastTwoMillimetresTall) {
    for (const Widget& w : _widgets) {
        if (w.what != "text") continue;
        SCOPED_TRACE(PathOf(*w.object));
        auto* text = w.object->GetComponent<engine::Text>();
        const engine::TextLayout& layout = text->LayoutFor(text->rectTransform()->canvas()->scaleFactor());
        EXPECT_FALSE(layout.clipped) << "\"" << text->text() << "\" is cut off";
        EXPECT_GE(layout.pixelSize / engine::Screen::pixelsPerMillimetre, 2.0f) << layout.pixelSize << " pixels";
        // The level's name and description (and the puzzle's hint) stay on their panel.
        engine::Transform* parent = w.object->transform().parent();
        for (int i = 0; parent && i < parent->childCount(); ++i) {
            engine::GameObject& panel = parent->GetChild(i)->gameObject();
            if (panel.name() != "Panel") continue;
            engine::Rect inside = panel.GetComponent<engine::RectTransform>()->ScreenRect();
            EXPECT_GE(w.rect.xMin, inside.xMin);
            EXPECT_LE(w.rect.xMax(), inside.xMax());
            EXPECT_GE(w.rect.yMin, inside.yMin);
            EXPECT_LE(w.rect.yMax(), inside.yMax());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, HudLayout,
                         ::testing::Combine(::testing::ValuesIn(kScenes), ::testing::ValuesIn(kScreens)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
