// The China Shop's HUD: the rope gauge against the starting budget plus every vase's bonus (fixed when it
// starts, after the level has made its vases), and the spider's health.
#include "PuzzleScenario.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/DelayedFillBar.h"

namespace game_tests {
namespace {

class PuzzleHudTest : public PuzzleScenario {
protected:
    engine::Slider& Gauge() { return *Scene().FindObjectOfType<engine::Slider>(true); }
    engine::Image& HealthFront() {
        engine::GameObject* bar = engine::GameObject::Find("Health Bar");
        EXPECT_NE(bar, nullptr);
        for (int i = 0; i < bar->transform().childCount(); ++i) {
            engine::GameObject& child = bar->transform().GetChild(i)->gameObject();
            if (child.name() == "Fill") return *child.GetComponent<engine::Image>();
        }
        ADD_FAILURE() << "no Fill under the health bar";
        return *bar->GetComponent<engine::Image>();
    }
};

TEST_F(PuzzleHudTest, TheGaugeMeasuresTheRopeLeftAgainstTheMostTheLevelCanGive) {
    // A tagged object that is no post adds nothing to the scale.
    Open(3, [](Shop& shop) { shop.gameObject().scene().CreateGameObject("Sign")->SetTag("Target"); });
    Step();
    ASSERT_NE(Hud(), nullptr);
    float scale = Spider().MaxRope();
    for (Post* post : Posts()) scale += post->RopeIncrease();
    ASSERT_GT(Posts().size(), 0u);
    EXPECT_FLOAT_EQ(Hud()->MaxRope(), scale) << "the HUD started before the level made its vases";
    Step();
    EXPECT_FLOAT_EQ(Gauge().value(), Spider().Rope() / scale);

    // A bonus raises the rope left; the scale stays where it was fixed.
    Post& vase = *Posts().front();
    Rope::TargetMetadata metadata{vase.transform().position(), vase.Radius(), vase.transform().GetInstanceID()};
    Vector2 toSpider = engine::Normalized(SpiderPosition() - At(vase));
    TheRope().AddNewTarget(metadata, Vector3(toSpider.x, toSpider.y, 0.0f), 1.0f);
    TheRope().Targets().back()->LoopProgress = 360.0f;
    const float before = Gauge().value();
    PhysicsStep();
    Step();
    EXPECT_GT(Gauge().value(), before);
    EXPECT_FLOAT_EQ(Hud()->MaxRope(), scale);
    EXPECT_FLOAT_EQ(Gauge().value(), Spider().Rope() / scale);
}

TEST_F(PuzzleHudTest, TheHealthBarFollowsTheSpiderEveryFrame) {
    Open();
    Step();
    Spider().SetHealth(2.0f);
    Step();
    EXPECT_FLOAT_EQ(HealthFront().fillAmount(), 2.0f / Spider().MaxHealth());
    Spider().SetHealth(Spider().MaxHealth());
    Step();
    EXPECT_FLOAT_EQ(HealthFront().fillAmount(), 1.0f);
}

}  // namespace
}  // namespace game_tests
