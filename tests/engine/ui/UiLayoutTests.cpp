// Canvas scaling, rectangle layout, and the clamping of the widgets' values.
#include <cmath>
#include <limits>

#include "UiTestSupport.h"
#include "engine/ui/ImageGeometry.h"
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
