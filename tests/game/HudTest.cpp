// The spider's HUD on the real Meadow: the two-layer health bars, the silk-line gauges and the ability badge.
#include <gtest/gtest.h>

#include <string>

#include "HudScenario.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/DelayedFillBar.h"
#include "game/WireComponent.h"

namespace hud_tests {
namespace {

using engine::Image;

class HudBars : public HudScenario {
protected:
    void SetUp() override { Open("Meadow"); }

    Image& HealthFront() { return PartComponent<Image>("Status/Bars/Health Bar/Fill"); }
    Image& HealthBack() { return PartComponent<Image>("Status/Bars/Health Bar/Delay"); }
    Image& RoundFront() { return PartComponent<Image>("Status/Round Gauge/Health Fill"); }
    Image& RoundBack() { return PartComponent<Image>("Status/Round Gauge/Health Delay"); }
    Image& Gauge() { return PartComponent<Image>("Status/Bars/Silk Bar/Fill"); }
    Image& RoundGauge() { return PartComponent<Image>("Status/Round Gauge/Silk Fill"); }
    engine::GameObject& Badge() { return Part("Status/Round Gauge/Badge"); }
};

TEST_F(HudBars, FirstFrameDrawsFullHealthAnEmptyLineAndTheStartingSilk) {
    Step();
    EXPECT_FLOAT_EQ(Hud().LastHealthRatio(), 1.0f);
    EXPECT_FLOAT_EQ(Hud().LastWireRatio(), 1.0f);
    // The Meadow hands the spider thick silk to start with.
    ASSERT_EQ(Spider().AbilityType(), AbilityType::ThickRope);
    EXPECT_EQ(Hud().LastAbilityType(), AbilityType::ThickRope);
    EXPECT_FLOAT_EQ(HealthFront().fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(RoundFront().fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(Gauge().fillAmount(), 1.0f);
    // The rounded gauge runs over 0.04 .. 0.96 of its ring.
    EXPECT_FLOAT_EQ(RoundGauge().fillAmount(), 0.96f);
    EXPECT_TRUE(Badge().activeSelf());
}

TEST_F(HudBars, HealthFrontJumpsWhileTheDelayedLayerFollowsAtItsSpeed) {
    Step();
    Spider().SetHealth(4.0f);  // of 5
    Step();
    EXPECT_FLOAT_EQ(HealthFront().fillAmount(), 0.8f);
    EXPECT_FLOAT_EQ(RoundFront().fillAmount(), 0.8f);

    // 0.2 of fill at 0.3 per second: about two thirds of a second, both bars alike.
    Simulate(0.3f);
    float back = HealthBack().fillAmount();
    EXPECT_LT(back, 1.0f);
    EXPECT_GT(back, 0.8f);
    EXPECT_FLOAT_EQ(RoundBack().fillAmount(), back);
    Simulate(0.5f);
    EXPECT_FLOAT_EQ(HealthBack().fillAmount(), 0.8f);
    EXPECT_FLOAT_EQ(RoundBack().fillAmount(), 0.8f);
}

TEST_F(HudBars, ASecondChangeRestartsTheDelayedLayerFromWhereItStands) {
    Step();
    Spider().SetHealth(1.0f);  // 0.2: a long way down
    Step();
    Simulate(0.5f);
    float midway = HealthBack().fillAmount();
    ASSERT_GT(midway, 0.25f);
    ASSERT_LT(midway, 0.95f);

    // Healed above where the delayed layer stands: it turns round from there, it does not jump.
    Spider().SetHealth(5.0f);
    Step();
    float after = HealthBack().fillAmount();
    EXPECT_NEAR(after, midway, 0.02f);
    EXPECT_FLOAT_EQ(HealthFront().fillAmount(), 1.0f);
    Simulate(3.0f);
    EXPECT_FLOAT_EQ(HealthBack().fillAmount(), 1.0f);
}

TEST_F(HudBars, ChangesSmallerThanTheApproximateComparisonAreNotRedrawn) {
    Step();
    // 4.999998 / 5 differs from 1 by less than a millionth of it: the same value to the HUD.
    Spider().SetHealth(4.999998f);
    Step();
    EXPECT_EQ(Hud().LastHealthRatio(), 1.0f);
    EXPECT_EQ(HealthFront().fillAmount(), 1.0f);

    Spider().SetHealth(4.9999f);
    Step();
    EXPECT_FLOAT_EQ(Hud().LastHealthRatio(), 4.9999f / 5.0f);
    EXPECT_FLOAT_EQ(HealthFront().fillAmount(), 4.9999f / 5.0f);
}

TEST_F(HudBars, TheGaugeShowsWhatIsLeftOfTheLongestLine) {
    Step();
    auto* wire = Spider().GetComponent<WireComponent>();
    ASSERT_NE(wire, nullptr);
    // Draw a straight line by carrying the spider along with Draw held, one physics step per point.
    Game().Press("<Keyboard>/shift");
    engine::Vector3 start = Spider().transform().position();
    for (int i = 0; i <= 8; ++i) {
        Spider().transform().SetPosition(start + engine::Vector3(0.6f * float(i), 0.0f, 0.0f));
        Step(2);
    }
    ASSERT_GT(wire->DrawDistance(), 2.0f);

    float w = 1.0f - wire->DrawDistance() / Spider().MaxRopeLength();
    EXPECT_FLOAT_EQ(Hud().LastWireRatio(), w);
    EXPECT_FLOAT_EQ(Gauge().fillAmount(), w);
    EXPECT_FLOAT_EQ(RoundGauge().fillAmount(), w * Managers::UIManager::RoundedWireSpan + 0.04f);

    // Letting go ends the line: the gauge reads full again.
    Game().Release("<Keyboard>/shift");
    Step(2);
    EXPECT_FLOAT_EQ(Gauge().fillAmount(), 1.0f);
}

TEST(HudArithmetic, RoundedGaugeSpanIsTheFloatDifference) {
    // 0.96 - 0.04 in floats; half a line reads 0.49999997 on the rounded gauge, as the designers' HUD did.
    EXPECT_EQ(Managers::UIManager::RoundedWireSpan, 0.91999996f);
    float half = 0.5f * Managers::UIManager::RoundedWireSpan + Managers::UIManager::RoundedWireStart;
    EXPECT_EQ(half, 0.49999997f);
}

TEST_F(HudBars, BadgeShowsTheHeldSilkAndHidesWithoutOne) {
    struct Case {
        const char* name;
        void (Managers::PlayerStats::*give)(float);
        const char* sprite;
    };
    const Case cases[] = {
        {"thick", &Managers::PlayerStats::SetThickRope, "assets/sprites/badge_thick.svg"},
        {"stun", &Managers::PlayerStats::SetStunRope, "assets/sprites/badge_stun.svg"},
        {"armour", &Managers::PlayerStats::SetArmorRope, "assets/sprites/badge_armor.svg"},
    };
    Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (Spider().*c.give)(1.0f);
        Step();
        EXPECT_TRUE(Badge().activeSelf());
        EXPECT_EQ(Badge().GetComponent<Image>()->spritePath(), c.sprite);
        Spider().ClearAbility();
        Step();
        EXPECT_FALSE(Badge().activeSelf());
    }
}

// The bar widget alone, on a canvas of the running Meadow: image layers, slider layers, or nothing.
class FillBar : public HudScenario {
protected:
    void SetUp() override {
        Open("Meadow");
        Step();
    }
    engine::GameObject& Make(const char* name) {
        engine::GameObject* o = Game().Scene().CreateGameObject(name, &Hud().transform());
        o->AddComponent<engine::RectTransform>();
        return *o;
    }
};

TEST_F(FillBar, ClampsAndFollowsWithImagesOrSliders) {
    // Same behaviour whichever widget a layer uses; a bar with no widgets does nothing at all.
    engine::GameObject& images = Make("Images");
    auto* front = Make("Front").AddComponent<Image>();
    auto* back = Make("Back").AddComponent<Image>();
    engine::GameObject& sliders = Make("Sliders");
    auto* frontSlider = Make("Front Slider").AddComponent<engine::Slider>();
    auto* backSlider = Make("Back Slider").AddComponent<engine::Slider>();
    frontSlider->SetValue(1.0f);
    backSlider->SetValue(1.0f);
    auto* imageBar = images.AddComponent<DelayedFillBar>();
    auto* sliderBar = sliders.AddComponent<DelayedFillBar>();
    auto* emptyBar = Make("Empty").AddComponent<DelayedFillBar>();
    {
        // Wired as the data would wire them.
        struct Wire : engine::FieldVisitor {
            Wire(engine::Object* a, engine::Object* b, engine::Object* c, engine::Object* d) : targets{a, b, c, d} {}
            engine::Object* targets[4];
            int index = 0;
            void Field(std::string_view, bool&) override {}
            void Field(std::string_view, int&) override {}
            void Field(std::string_view, float&) override {}
            void Field(std::string_view, std::string&) override {}
            void Field(std::string_view, engine::Vector2&) override {}
            void Field(std::string_view, engine::Vector3&) override {}
            void Field(std::string_view, engine::Color&) override {}
            void Field(std::string_view, engine::Rect&) override {}
            void RefField(std::string_view, engine::RefSlot& slot) override {
                if (engine::Object* t = targets[index++]) slot.assign(slot.ref, t);
            }
            void TemplateField(std::string_view, engine::TemplateSlot&) override {}
            void EventField(std::string_view, engine::EventListBase&) override {}
            void ListField(std::string_view, engine::ListSlot&) override {}
            void BeginStruct(std::string_view) override {}
            void EndStruct() override {}
        };
        Wire imageWire(back, front, nullptr, nullptr);
        imageBar->Describe(imageWire);
        Wire sliderWire(nullptr, nullptr, backSlider, frontSlider);
        sliderBar->Describe(sliderWire);
    }
    front->SetFillAmount(1.0f);
    back->SetFillAmount(1.0f);

    const struct { float set, shown; } cases[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.25f, 0.25f}};
    for (auto c : cases) {
        SCOPED_TRACE(c.set);
        imageBar->SetFill(c.set);
        sliderBar->SetFill(c.set);
        emptyBar->SetFill(c.set);
        EXPECT_FLOAT_EQ(front->fillAmount(), c.shown);
        EXPECT_FLOAT_EQ(frontSlider->value(), c.shown);
        EXPECT_FALSE(emptyBar->DelayTween().IsActive());
        Simulate(4.0f);  // a whole bar at 0.3 per second takes 3.3 s
        EXPECT_FLOAT_EQ(back->fillAmount(), c.shown);
        EXPECT_FLOAT_EQ(backSlider->value(), c.shown);
    }
}

}  // namespace
}  // namespace hud_tests
