// The UI drawn over the world on a real renderer (offscreen), texts rasterised with DejaVu Sans, tweens
// and animators driving UI values.
#include <filesystem>
#include <fstream>

#include "UiTestSupport.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextCache.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

namespace {

TEST(TextRaster, DejaVuSansDrawsVisiblePixels) {
    ASSERT_FALSE(TextCache::FontPath().empty());
    auto pixels = TextCache::Rasterise("Level 1", 32);
    ASSERT_TRUE(pixels.Ok()) << pixels.ErrorMessage();
    EXPECT_GT(pixels->width, 60);
    EXPECT_GT(pixels->height, 20);
    int inked = 0;
    // Every fourth byte from index 3 is a pixel's alpha; the threshold leaves out the faint edges
    // of the glyphs.
    for (size_t i = 3; i < pixels->rgba.size(); i += 4) inked += pixels->rgba[i] > 128;
    EXPECT_GT(inked, 100);
    // A second line makes it taller.
    auto two = TextCache::Rasterise("Level 1\nMeadow", 32);
    ASSERT_TRUE(two.Ok());
    // The bound is one and a half times the height, not double, so it doesn't depend on the exact
    // line spacing.
    EXPECT_GT(two->height, pixels->height * 3 / 2);
}

class UiOnScreen : public render_testing::RenderFixture {
protected:
    // The base fixture comes first, as the UI system is built on its engine and render system. The
    // reference resolution equals the picture's size, so one canvas unit is one pixel and the
    // tests can use layout numbers as pixel positions.
    void SetUp() override {
        RenderFixture::SetUp();
        RegisterUiComponents();
        ui = std::make_unique<UiSystem>(Engine(), _system.get());
        GameObject* root = Create("Canvas");
        canvas = root->AddComponent<Canvas>();
        canvas->SetReferenceResolution({Width, Height});
    }
    // The UI system goes before the engine and renderer it was built on.
    void TearDown() override {
        ui.reset();
        RenderFixture::TearDown();
    }
    // Makes a rectangle under the given parent, or under the canvas when there is none. Both
    // anchors sit on the same point, so the size delta is the size itself, and the position is the
    // pivot's offset from that point, with y pointing up.
    RectTransform* Box(const char* name, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size,
                       GameObject* parent = nullptr) {
        GameObject* o = Scene().CreateGameObject(name, &(parent ? parent : &canvas->gameObject())->transform());
        auto* r = o->AddComponent<RectTransform>();
        r->SetAnchors(anchor);
        r->SetPivot(pivot);
        r->SetAnchoredPosition(position);
        r->SetSizeDelta(size);
        return r;
    }
    std::unique_ptr<UiSystem> ui;
    Canvas* canvas = nullptr;
};

TEST_F(UiOnScreen, TextAndImagesDrawOverTheWorldInTheirCorners) {
    // A red bar in the top-left corner, filled halfway from the left; a text in the bottom-right corner.
    auto* bar = Box("Bar", {0, 1}, {0, 1}, {10, -10}, {100, 20})->gameObject().AddComponent<Image>();
    bar->SetColor({1, 0, 0, 1});
    bar->SetType(ImageType::Filled);
    // The bar spans x 10 to 110, so half of it ends at 60: the sample at 30 is red and the one at
    // 90, still inside the rectangle, shows the background.
    bar->SetFillAmount(0.5f);
    auto* label = Box("Label", {1, 0}, {1, 0}, {-10, 10}, {120, 40})->gameObject().AddComponent<Text>();
    label->SetText("Web 3");
    label->SetFontSize(24);
    label->SetAlignment(TextAnchor::MiddleCenter);
    // A faded group: half as bright.
    auto* dim = Box("Dim", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40})->gameObject().AddComponent<Image>();
    dim->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);

    auto picture = Shoot();
    ASSERT_TRUE(picture->ok());
    // Rows count from the bottom, so Height - 20 is the middle of a bar that lies 10 to 30 pixels
    // below the top edge.
    EXPECT_TRUE(render_testing::Near(picture->At(30, Height - 20), {255, 0, 0, 255}))
        << render_testing::Describe(picture->At(30, Height - 20));
    EXPECT_TRUE(render_testing::Near(picture->At(90, Height - 20), Background)) << "past the fill";
    EXPECT_TRUE(render_testing::Near(picture->At(Width / 2, Height / 2), {128, 128, 128, 255}))
        << render_testing::Describe(picture->At(Width / 2, Height / 2));

    int inked = 0, outside = 0;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            // Green tells the text from the red bar, which has none and so never counts as bright.
            bool bright = picture->At(x, y).g > 128;
            // The label's rectangle: 120 by 40, set 10 in from the right and bottom edges.
            bool inLabel = x >= Width - 130 && x < Width - 10 && y >= 10 && y < 50;
            inked += bright && inLabel;
            // The faded square is left out because its green lies right at the threshold, where
            // rounding could tip it over.
            outside += bright && !inLabel && !(x >= Width / 2 - 20 && x < Width / 2 + 20 && y >= Height / 2 - 20 &&
                                               y < Height / 2 + 20);
        }
    }
    EXPECT_GT(inked, 80) << "the text shows in its rectangle";
    EXPECT_EQ(outside, 0);
    // Drawn again, the same string comes from the cache.
    Step();
    // One entry after two drawings; an entry for each frame would have made two.
    EXPECT_EQ(ui->drawer().textCache().size(), 1u);
}

class UiValues : public ui_test::UiFixture {};

TEST_F(UiValues, TweensMoveFillsSlidersAndFadesAndEndWithTheirWidget) {
    Image* image = ImageBox("Fill", {0, 0}, {10, 10});
    image->SetFillAmount(1.0f);
    auto* group = image->gameObject().AddComponent<CanvasGroup>();
    // Speed-based, as the health bars: 0.3 units a second.
    DoFillAmount(*image, 0.4f, 0.3f).SetSpeedBased().SetEase(Ease::Linear);
    DoFade(*group, 0.0f, 1.0f);
    Simulate(1.0f);
    // From 1.0 to 0.4 at 0.3 a second takes 2 s, so 1 s leaves 0.7. The later check comes at 2.5
    // s, after the end.
    EXPECT_NEAR(image->fillAmount(), 0.7f, 0.05f);
    EXPECT_NEAR(group->alpha(), 0.0f, 1e-5f);
    Simulate(1.5f);
    EXPECT_NEAR(image->fillAmount(), 0.4f, 1e-5f);

    // No link is set here, yet the tween must end with the image, or it would go on writing to a
    // destroyed widget.
    Tween running = DoColor(*image, {0, 0, 0, 1}, 1.0f);
    Destroy(&image->gameObject());
    Step(2);
    EXPECT_FALSE(running.IsActive());
}

class FadeSpy final : public Component {
    ENGINE_COMPONENT(FadeSpy)
public:
    // Binds the function under the name that the animation event in the controller's JSON uses;
    // the two strings must match for the event to arrive.
    void DescribeMethods(MethodBinder& binder) override {
        binder.Method("MarkFaded", std::function<void()>([this] { ++faded; }));
    }
    int faded = 0;
};

TEST_F(UiValues, AnimatorFadesAPanelAndReportsTheEndByAnEvent) {
    // The fade object: an image whose alpha its animator keys; the fade-out's last frame calls MarkFaded.
    auto dir = std::filesystem::temp_directory_path() / "spider-ui-animators";
    std::filesystem::create_directories(dir);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the library reads it. The file's name is the controller's name. "In" takes the
    // image's alpha from 1 to 0; "Out" holds it at 1 and raises the group's alpha instead, with
    // the event on its last key.
    std::ofstream(dir / "Fade.json") << R"({
      "parameters": [{"name": "FadeOut", "type": "bool"}],
      "clips": {
        "In":  {"curves": [{"component": "Image", "property": "color", "keys": [{"time": 0, "value": [0, 0, 0, 1]}, {"time": 0.5, "value": [0, 0, 0, 0]}]}]},
        "Out": {"curves": [{"component": "CanvasGroup", "property": "alpha", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]},
                           {"component": "Image", "property": "color", "keys": [{"time": 0, "value": [0, 0, 0, 1]}]}],
                "events": [{"time": 0.5, "method": "MarkFaded"}]}
      },
      "layers": [{"states": [{"name": "In", "clip": "In"}, {"name": "Out", "clip": "Out"}],
                  "transitions": [{"from": "In", "to": "Out", "conditions": [{"parameter": "FadeOut", "is": true}]}]}]
    })";
    // Set before the controller is named below, so that the name is looked up in the temporary
    // directory.
    AnimatorControllerLibrary::Instance().SetDirectory(dir.string());
    RegisterAnimComponents();
    InstallAnimators(Engine());

    Image* panel = ImageBox("Fade", {0, 0}, {1920, 1080});
    auto* group = panel->gameObject().AddComponent<CanvasGroup>();
    auto* spy = panel->gameObject().AddComponent<FadeSpy>();
    auto* animator = panel->gameObject().AddComponent<Animator>();
    ASSERT_TRUE(animator->SetControllerName("Fade"));
    // Longer than the 0.5 s clip, so the fade-in has finished and holds its last key.
    Simulate(0.6f);
    EXPECT_NEAR(panel->color().a, 0.0f, 1e-5f);  // faded in
    animator->SetBool("FadeOut", true);
    // Half of the fade-out, so the group is near 0.5 and the event at 0.5 s is still to come. The
    // tolerance allows for a few frames of delay in the transition.
    Simulate(0.25f);
    EXPECT_NEAR(group->alpha(), 0.5f, 0.05f);
    EXPECT_EQ(spy->faded, 0);
    Simulate(0.5f);
    EXPECT_NEAR(group->alpha(), 1.0f, 1e-5f);
    EXPECT_NEAR(panel->color().a, 1.0f, 1e-5f);
    // The clip has been past its event for about a quarter of a second; holding the last frame
    // must not fire it again.
    EXPECT_EQ(spy->faded, 1);

    // The library is shared by the whole process, so its directory is put back for the tests that
    // follow.
    AnimatorControllerLibrary::Instance().SetDirectory("data/animators");
    std::filesystem::remove_all(dir);
}

}  // namespace
