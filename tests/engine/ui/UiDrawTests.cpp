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

// Draws a canvas offscreen and reads the pixels back to see where fills, fades and text land, then
// lets tweens and an animator drive widgets and reads their values. The on-screen fixture gives
// the canvas the picture's own size as its reference, so one canvas unit is one pixel and the
// tests can work out pixel positions from the boxes they place. Rows count from the bottom up, as
// the canvas does. The layout tests compare the ink found in the picture with the text's own line
// layout, and the value tests read no picture at all.
TEST(TextRaster, DejaVuSansDrawsVisiblePixels) {
    ASSERT_FALSE(TextCache::FontPath().empty());
    auto pixels = TextCache::Rasterise("Level 1", 32);
    ASSERT_TRUE(pixels.Ok()) << pixels.ErrorMessage();
    EXPECT_GT(pixels->width, 60);
    EXPECT_GT(pixels->height, 20);
    int inked = 0;
    // Starts at byte 3 and goes on by 4, so it reads the alpha of each RGBA pixel and counts those
    // more than half covered.
    for (size_t i = 3; i < pixels->rgba.size(); i += 4) inked += pixels->rgba[i] > 128;
    EXPECT_GT(inked, 100);
    // A second line makes it taller.
    auto two = TextCache::Rasterise("Level 1\nMeadow", 32);
    ASSERT_TRUE(two.Ok());
    EXPECT_GT(two->height, pixels->height * 3 / 2);
}

class UiOnScreen : public render_testing::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        RegisterUiComponents();
        // Built after the base SetUp, because it is handed the engine and the render system that
        // the base fixture provides.
        ui = std::make_unique<UiSystem>(Engine(), _system.get());
        GameObject* root = Create("Canvas");
        canvas = root->AddComponent<Canvas>();
        canvas->SetReferenceResolution({Width, Height});
    }
    void TearDown() override {
        // Released ahead of the base TearDown, while the engine and the render system it was given
        // still exist.
        ui.reset();
        RenderFixture::TearDown();
    }
    // Anchors a box to a single point, so the size delta is its full size and the position is the
    // pivot's offset from that point. Anchor and pivot {0, 1}, position {10, -10} and size {100,
    // 20} cover x from 10 to 110 and y from Height - 30 to Height - 10. Without a parent the box
    // goes directly under the canvas.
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
    // Half of the 100 pixels from x = 10 ends at x = 60, so the probes below at 30 and 90 lie on
    // either side of the end.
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
    EXPECT_TRUE(render_testing::Near(picture->At(30, Height - 20), {255, 0, 0, 255}))
        << render_testing::Describe(picture->At(30, Height - 20));
    EXPECT_TRUE(render_testing::Near(picture->At(90, Height - 20), Background)) << "past the fill";
    EXPECT_TRUE(render_testing::Near(picture->At(Width / 2, Height / 2), {128, 128, 128, 255}))
        << render_testing::Describe(picture->At(Width / 2, Height / 2));

    int inked = 0, outside = 0;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            // Green leaves out the red bar, which has none. The half-faded square sits right at
            // the threshold of 128, so the count of stray pixels excludes its 40 by 40 area.
            bool bright = picture->At(x, y).g > 128;
            // The label's box: its right edge is 10 in from the picture's and it is 120 wide, and
            // it spans the rows from 10 to 50.
            bool inLabel = x >= Width - 130 && x < Width - 10 && y >= 10 && y < 50;
            inked += bright && inLabel;
            outside += bright && !inLabel && !(x >= Width / 2 - 20 && x < Width / 2 + 20 && y >= Height / 2 - 20 &&
                                               y < Height / 2 + 20);
        }
    }
    EXPECT_GT(inked, 80) << "the text shows in its rectangle";
    EXPECT_EQ(outside, 0);
    // Drawn again, the same string comes from the cache.
    Step();
    EXPECT_EQ(ui->drawer().textCache().size(), 1u);
}

// The left and right ends of the ink (bright pixels) in rows [bottom, top) of the picture; -1 when blank.
std::pair<int, int> InkColumns(const render_testing::Picture& picture, int bottom, int top) {
    int left = -1, right = -1;
    // Rows are cut to the picture, so callers may pass a range that reaches past its edges; an
    // empty range counts as blank.
    for (int y = std::max(0, bottom); y < std::min(top, picture.height()); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.At(x, y).g > 100) {
                if (left < 0 || x < left) left = x;
                right = std::max(right, x);
            }
    return {left, right};
}

TEST_F(UiOnScreen, EveryLineOfAWrappedTextIsAlignedByItself) {
    // A centred block in the upper half, a right-aligned one in the lower half, 200 pixels wide each.
    auto make = [&](Vector2 centre, TextAnchor alignment) {
        auto* text = Box("Text", {0, 0}, {0.5f, 0.5f}, centre, {200, 110})->gameObject().AddComponent<Text>();
        text->SetText("Silk rings catch every bug that sits inside them");
        text->SetFontSize(18);
        text->SetAlignment(alignment);
        return text;
    };
    // The boxes span rows 125 to 235 and 5 to 115. They must share no row, because InkColumns
    // looks across the whole width and would mix the ink of both blocks.
    Text* centred = make({160, 180}, TextAnchor::UpperCenter);
    Text* right = make({160, 60}, TextAnchor::UpperRight);
    const TextLayout& lines = centred->LayoutFor(1.0f);
    ASSERT_GE(lines.lines.size(), 3u);
    ASSERT_NE(lines.lines[0].width, lines.lines[1].width) << "lines of different widths show the alignment";
    ASSERT_FALSE(lines.clipped);
    auto picture = Shoot();
    ASSERT_TRUE(picture->ok());

    for (Text* text : {centred, right}) {
        Rect box = text->rectTransform()->ScreenRect();
        const TextLayout& layout = text->LayoutFor(1.0f);
        for (size_t i = 0; i < layout.lines.size(); ++i) {
            SCOPED_TRACE(layout.lines[i].text);
            int top = static_cast<int>(box.yMax()) - layout.lineHeight * static_cast<int>(i);
            auto [left, rightEdge] = InkColumns(*picture, top - layout.lineHeight, top);
            ASSERT_GE(left, 0) << "the line is drawn";
            // Glyphs carry blank margins, so the ink ends a little inside the line's measured
            // width; the tolerance allows for that.
            if (text == centred) EXPECT_NEAR((left + rightEdge) * 0.5f, box.xMin + box.width * 0.5f, 2.5f);
            else EXPECT_NEAR(rightEdge, box.xMax(), 3.0f);
            EXPECT_GE(left, box.xMin - 1);
        }
        // Nothing below the last line: the block stays in its rectangle.
        int bottom = static_cast<int>(box.yMax()) - layout.height();
        EXPECT_EQ(InkColumns(*picture, static_cast<int>(box.yMin), bottom - 1).first, -1);
    }
}

TEST_F(UiOnScreen, ATextTooLongForItsBoxEndsInAnEllipsisInsideItAndSaysSoOnce) {
    // Has to exist before the text is first laid out, or the one message would be missed.
    LogCapture log;
    auto* text = Box("Description", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {150, 44})->gameObject().AddComponent<Text>();
    text->SetText("Rocks, bushes and fences grow anew every visit; catch the ladybird and all else that crawls.");
    text->SetFontSize(18);
    // The size may go from 18 down to 14 before anything is cut, so clipping at 14 shows that
    // shrinking was tried first.
    text->SetBestFit(true);
    text->SetMinFontSize(14);
    text->SetAlignment(TextAnchor::UpperCenter);
    auto picture = Shoot();
    // Further frames with the same text: a message given on each layout or draw would raise the
    // count above one.
    Step(3);

    const TextLayout& layout = text->LayoutFor(1.0f);
    EXPECT_TRUE(layout.clipped);
    EXPECT_EQ(layout.pixelSize, 14) << "shrunk as far as it may";
    ASSERT_FALSE(layout.lines.empty());
    EXPECT_NE(layout.lines.back().text.find("\u2026"), std::string::npos) << layout.lines.back().text;
    EXPECT_EQ(log.Count("does not fit"), 1) << log.Text();
    EXPECT_TRUE(log.Contains("Canvas/Description")) << log.Text();

    // Drawn inside its box: no ink above, below or beside it.
    Rect box = text->rectTransform()->ScreenRect();
    auto [left, right] = InkColumns(*picture, static_cast<int>(box.yMin), static_cast<int>(box.yMax()));
    // A blank box would give -1 here and fail as well, so this also shows that something was
    // drawn.
    EXPECT_GE(left, box.xMin - 1);
    EXPECT_LE(right, box.xMax() + 1);
    // These two scans cover the full width below and above the box, leaving one row at each edge
    // for softened glyph borders.
    EXPECT_EQ(InkColumns(*picture, 0, static_cast<int>(box.yMin) - 1).first, -1);
    EXPECT_EQ(InkColumns(*picture, static_cast<int>(box.yMax()) + 1, Height).first, -1);

    // Another text too long: said again, once.
    text->SetText("A second description that is far too long for a box this small, however it is cut.");
    Step(3);
    // The count runs over the whole test: one message for each of the two texts.
    EXPECT_EQ(log.Count("does not fit"), 2) << log.Text();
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
    // From 1.0 to 0.4 is 0.6, which takes two seconds at 0.3 a second; after one second 0.3 of it
    // is done. The fade's last argument is a duration instead, so it has already ended.
    EXPECT_NEAR(image->fillAmount(), 0.7f, 0.05f);
    EXPECT_NEAR(group->alpha(), 0.0f, 1e-5f);
    Simulate(1.5f);
    EXPECT_NEAR(image->fillAmount(), 0.4f, 1e-5f);

    Tween running = DoColor(*image, {0, 0, 0, 1}, 1.0f);
    Destroy(&image->gameObject());
    // Two frames are far less than the tween's one second, so it can only have ended because its
    // image was destroyed.
    Step(2);
    EXPECT_FALSE(running.IsActive());
}

class FadeSpy final : public Component {
    ENGINE_COMPONENT(FadeSpy)
public:
    void DescribeMethods(MethodBinder& binder) override {
        // The animation event finds the method by this string, so it must match the "method" in
        // the clip's JSON. The function captures this and is usable only while the component
        // lives.
        binder.Method("MarkFaded", std::function<void()>([this] { ++faded; }));
    }
    int faded = 0;
};

TEST_F(UiValues, AnimatorFadesAPanelAndReportsTheEndByAnEvent) {
    // The fade object: an image whose alpha its animator keys; the fade-out's last frame calls MarkFaded.
    auto dir = std::filesystem::temp_directory_path() / "spider-ui-animators";
    std::filesystem::create_directories(dir);
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the library reads it.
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
    AnimatorControllerLibrary::Instance().SetDirectory(dir.string());
    RegisterAnimComponents();
    InstallAnimators(Engine());

    Image* panel = ImageBox("Fade", {0, 0}, {1920, 1080});
    // The curves and the event name components and a method but no object, so the group, the spy
    // and the image all sit on the animator's own object.
    auto* group = panel->gameObject().AddComponent<CanvasGroup>();
    auto* spy = panel->gameObject().AddComponent<FadeSpy>();
    auto* animator = panel->gameObject().AddComponent<Animator>();
    // Looks the name up as Fade.json in the directory set above, so both the file and the
    // directory have to be in place by now.
    ASSERT_TRUE(animator->SetControllerName("Fade"));
    // Longer than the 0.5 s of the In clip, so the colour has reached its last key, alpha 0.
    Simulate(0.6f);
    EXPECT_NEAR(panel->color().a, 0.0f, 1e-5f);  // faded in
    animator->SetBool("FadeOut", true);
    Simulate(0.25f);
    // Halfway through the 0.5 s fade from 0 to 1. Alpha changes by 2 a second, so the tolerance of
    // 0.05 allows 0.025 s of delay in entering the state.
    EXPECT_NEAR(group->alpha(), 0.5f, 0.05f);
    EXPECT_EQ(spy->faded, 0);
    Simulate(0.5f);
    EXPECT_NEAR(group->alpha(), 1.0f, 1e-5f);
    // Out keys the colour only at time 0, with alpha 1, and that value holds for the rest of the
    // clip.
    EXPECT_NEAR(panel->color().a, 1.0f, 1e-5f);
    // Play has gone about a quarter of a second past the event at 0.5 s, so this also shows that
    // it does not fire again while the end is held.
    EXPECT_EQ(spy->faded, 1);

    // The library is a single shared instance, so its directory is put back for the tests that run
    // afterwards in this process.
    AnimatorControllerLibrary::Instance().SetDirectory("data/animators");
    std::filesystem::remove_all(dir);
}

}  // namespace
