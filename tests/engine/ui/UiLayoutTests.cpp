// Canvas scaling, rectangle layout, and the clamping of the widgets' values.
#include <cmath>
#include <limits>

#include "UiTestSupport.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/ui/PortraitLayout.h"
#include "engine/ui/Slider.h"

using namespace engine;

namespace {

class UiLayout : public ui_test::UiFixture {};

TEST_F(UiLayout, CanvasScalesByHeightWidthOrBetween) {
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    const Case cases[] = {
        {1920, 1080, 1.0f, 1.0f},   {960, 540, 1.0f, 0.5f},     {1280, 1080, 1.0f, 1.0f},  // by height
        {1280, 1080, 0.0f, 2.0f / 3.0f},                                                   // by width
        {3840, 1080, 0.5f, std::sqrt(2.0f)},                                               // log-space middle
    };
    for (const Case& c : cases) {
        canvas->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->ScaleFactorFor(c.width, c.height), c.scale, 1e-5f)
            << c.width << "x" << c.height << " match " << c.match;
    }
    // A zero-sized output (a minimised window) keeps a usable scale.
    EXPECT_FLOAT_EQ(canvas->ScaleFactorFor(0, 0), 1.0f);
}

TEST_F(UiLayout, CornerAnchoredBoxesFollowTheScreen) {
    // A health bar in the top-left corner and a button in the bottom-right one, 20 units in.
    RectTransform* bar = Box("Bar", {0, 1}, {0, 1}, {20, -20}, {400, 40});
    RectTransform* button = Box("Button", {1, 0}, {1, 0}, {-20, 20}, {160, 160});
    EXPECT_EQ(bar->rect(), (Rect{20, 1020, 400, 40}));
    EXPECT_EQ(button->rect(), (Rect{1740, 20, 160, 160}));

    // Half the window: the canvas keeps 1920x1080 units, so pixels halve.
    SetScreen(960, 540);
    EXPECT_EQ(bar->ScreenRect(), (Rect{10, 510, 200, 20}));
    // A wider window at the same height keeps the sizes and moves the right-hand corner out.
    SetScreen(2560, 1080);
    EXPECT_EQ(button->ScreenRect(), (Rect{2380, 20, 160, 160}));

    // Stretched anchors follow the parent's size; a child nests in its parent's rectangle.
    RectTransform* fill = Box("Fill", {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0}, &bar->gameObject());
    fill->SetAnchorMin({0, 0});
    fill->SetAnchorMax({0.5f, 1});
    SetScreen(1920, 1080);
    EXPECT_EQ(fill->rect(), (Rect{20, 1020, 200, 40}));
}

TEST_F(UiLayout, ADenseScreenScalesTheCanvasUpAndAPortraitOneTurnsItsReference) {
    struct Case {
        int width, height;
        float pixelsPerInch;
        bool turn;
        float scale;
    };
    // A HUD canvas: by height, a unit at least 0.085 mm.
    const float phone = 0.085f * 400.0f / 25.4f;
    const Case cases[] = {
        {1280, 720, 96, true, 720.0f / 1080.0f},    // a desktop: the reference decides
        {2400, 1080, 96, true, 1.0f},               // a big window on a desktop monitor
        {2400, 1080, 400, true, phone},             // the same pixels on a phone: units grow
        {1080, 2400, 400, true, phone},             // the phone turned upright keeps its scale
        {720, 1280, 96, true, 720.0f / 1080.0f},    // an upright desktop window
        {720, 1280, 96, false, 1280.0f / 1080.0f},  // ... whose unturned reference matches the long side
        {7680, 4320, 96, true, 4.0f},
    };
    canvas->SetMatchWidthOrHeight(1.0f);
    canvas->SetMinimumUnitMillimetres(0.085f);
    for (const Case& c : cases) {
        Screen::pixelsPerMillimetre = c.pixelsPerInch / 25.4f;
        canvas->SetTurnWithScreen(c.turn);
        EXPECT_NEAR(canvas->ScaleFactorFor(c.width, c.height), c.scale, 1e-4f)
            << c.width << "x" << c.height << " at " << c.pixelsPerInch << " per inch, turned " << c.turn;
    }
}

TEST_F(UiLayout, APortraitLayoutPlacesItsObjectWhileTheScreenIsUpright) {
    // A button in the bottom-right corner that moves up the right edge on an upright screen.
    RectTransform* button = Box("Button", {1, 0}, {1, 0}, {-20, 20}, {160, 160});
    auto* portrait = button->gameObject().AddComponent<PortraitLayout>();
    portrait->layout() = {.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .pivot = {1, 0.5f},
                          .anchoredPosition = {-10, 0}, .sizeDelta = {100, 100}};
    EXPECT_EQ(button->rect(), (Rect{1740, 20, 160, 160}));

    canvas->SetTurnWithScreen(true);
    SetScreen(1080, 1920);  // turned, scale 1: 1080 x 1920 units
    EXPECT_EQ(button->rect(), (Rect{970, 910, 100, 100}));
    portrait->SetEnabled(false);
    EXPECT_EQ(button->rect(), (Rect{900, 20, 160, 160})) << "a disabled one leaves the landscape values";
    portrait->SetEnabled(true);
    SetScreen(1920, 1080);
    EXPECT_EQ(button->rect(), (Rect{1740, 20, 160, 160}));
}

TEST_F(UiLayout, ARowOfSizedChildrenShrinksToFitItsGroup) {
    RectTransform* row = Box("Row", {1, 1}, {1, 1}, {-20, -20}, {480, 60});
    auto* group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    group->SetSpacing(8);
    group->SetChildAlignment(2);
    group->SetChildSize({56, 56});
    auto icons = [&](int count) {
        std::vector<RectTransform*> made;
        for (int i = 0; i < count; ++i)
            made.push_back(Box("Icon", {0, 0}, {0, 0}, {0, 0}, {10, 10}, &row->gameObject()));
        group->Layout();
        return made;
    };
    // Five fit at their size, against the right edge.
    std::vector<RectTransform*> few = icons(5);
    EXPECT_EQ(few.back()->rect().xMax(), row->rect().xMax());
    for (RectTransform* icon : few) EXPECT_EQ(icon->rect().size(), Vector2(56, 56));

    // Thirteen would need 13 * 56 + 12 * 8 = 824: all shrink alike and stay inside, none overlapping.
    std::vector<RectTransform*> many = icons(8);
    many.insert(many.begin(), few.begin(), few.end());
    const float shrink = 480.0f / 824.0f;
    Rect bounds = row->rect();
    for (size_t i = 0; i < many.size(); ++i) {
        Rect r = many[i]->rect();
        EXPECT_NEAR(r.width, 56 * shrink, 1e-3f);
        EXPECT_GE(r.xMin, bounds.xMin - 1e-3f);
        EXPECT_LE(r.xMax(), bounds.xMax() + 1e-3f);
        if (i > 0) EXPECT_NEAR(r.xMin - many[i - 1]->rect().xMax(), 8 * shrink, 1e-3f);
    }
}

TEST_F(UiLayout, FillAmountIsClampedToZeroOne) {
    Image* image = ImageBox("Gauge", {100, 100}, {100, 20});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::pair<float, float> cases[] = {{0.5f, 0.5f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {nan, 0.0f},
                                             {0.49999997f, 0.49999997f}, {std::numeric_limits<float>::infinity(), 1.0f}};
    for (auto [given, shown] : cases) {
        image->SetFillAmount(given);
        EXPECT_EQ(image->fillAmount(), shown) << "given " << given;
    }
}

TEST_F(UiLayout, SliderClampsToItsRangeAndMovesItsFill) {
    RectTransform* track = Box("Track", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 20});
    RectTransform* fill = Box("Fill", {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0}, &track->gameObject());
    auto* slider = track->gameObject().AddComponent<Slider>();
    slider->SetFillRect(fill);
    int changes = 0;
    slider->onValueChanged.AddListener([&](float) { ++changes; });

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::pair<float, float> cases[] = {{0.497f, 0.497f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {inf, 1.0f}, {nan, 0.0f}};
    for (auto [given, shown] : cases) {
        slider->SetValue(given);
        EXPECT_EQ(slider->value(), shown) << "given " << given;
        EXPECT_FLOAT_EQ(fill->anchorMax().x, shown);
    }
    EXPECT_EQ(changes, 5);
    slider->SetValue(0.0f);  // unchanged: no event
    EXPECT_EQ(changes, 5);

    // A new range re-clamps; whole numbers round.
    slider->SetValue(1.0f);
    slider->SetRange(2.0f, 10.0f);
    EXPECT_EQ(slider->value(), 2.0f);
    slider->SetWholeNumbers(true);
    slider->SetValue(6.6f);
    EXPECT_EQ(slider->value(), 7.0f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 5.0f / 8.0f);
}

// The area of the triangles, as a fraction of the rectangle.
float CoveredFraction(const ImageFill& fill, std::vector<Vertex>* outVertices = nullptr) {
    const Rect rect{10, 20, 200, 100};
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    BuildImageGeometry(rect, {0, 1}, {1, 0}, Color32{}, fill, vertices, indices);
    float area = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vector2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                c = vertices[indices[i + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    for (const Vertex& v : vertices) {
        EXPECT_TRUE(v.position.x >= rect.xMin - 1e-3f && v.position.x <= rect.xMax() + 1e-3f &&
                    v.position.y >= rect.yMin - 1e-3f && v.position.y <= rect.yMax() + 1e-3f);
        EXPECT_TRUE(v.uv.x >= -1e-5f && v.uv.x <= 1 + 1e-5f && v.uv.y >= -1e-5f && v.uv.y <= 1 + 1e-5f);
    }
    if (outVertices) *outVertices = vertices;
    return area / (rect.width * rect.height);
}

TEST(ImageGeometry, FilledShapesCoverTheirShare) {
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float covered;
    };
    // Radial sweeps from an edge's middle: a quarter turn reaches the next edge's middle, an eighth the
    // corner between, so those amounts cover exactly that share of any rectangle.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, true, 0.3f, 0.3f}, {FillMethod::Horizontal, 1, true, 0.3f, 0.3f},
        {FillMethod::Vertical, 1, true, 0.75f, 0.75f}, {FillMethod::Radial360, 0, true, 0.0f, 0.0f},
        {FillMethod::Radial360, 0, true, 0.125f, 0.125f}, {FillMethod::Radial360, 0, true, 0.25f, 0.25f},
        {FillMethod::Radial360, 2, false, 0.5f, 0.5f},    {FillMethod::Radial360, 3, true, 0.875f, 0.875f},
        {FillMethod::Radial360, 1, true, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        ImageFill fill{ImageType::Filled, c.method, c.origin, c.amount, c.clockwise};
        EXPECT_NEAR(CoveredFraction(fill), c.covered, 1e-4f)
            << "method " << int(c.method) << " origin " << c.origin << " amount " << c.amount;
    }
    // Clockwise from the bottom goes left first: a small sweep lies in the lower-left quarter.
    std::vector<Vertex> vertices;
    CoveredFraction({ImageType::Filled, FillMethod::Radial360, 0, 0.1f, true}, &vertices);
    for (const Vertex& v : vertices) EXPECT_LE(v.position.x, 110.0f + 1e-3f);
    // A simple image ignores the fill amount.
    EXPECT_NEAR(CoveredFraction({ImageType::Simple, FillMethod::Radial360, 0, 0.1f, true}), 1.0f, 1e-5f);
}

}  // namespace
