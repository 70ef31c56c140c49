// Materials from data, gradients, global shader values, the line renderer's position API and sprite
// geometry checks.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Gradient.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

// Checks render data without opening a window: most tests build or load one object, read back its
// values and, where input is bad, look at the returned status or the captured log. Materials live
// in one shared library and shader globals in static state, so tests that depend on what these
// hold clear them first; a name left by an earlier test could otherwise satisfy a lookup. Line
// renderer tests run on the engine fixture because the component has to sit on a game object.
TEST(MaterialLibraryTest, LoadsNamedMaterialsWithColourTextureAndMode) {
    auto& library = MaterialLibrary::Instance();
    library.Clear();
    auto status = library.LoadText(R"({
        "SilkThick": {"color": [1, 0.5, 0, 1], "texture": "assets/sprites/circle.svg", "lineTextureMode": "Tile"},
        "SilkStun": {"color": "#00ff8080"}
    })", "materials.json");
    ASSERT_TRUE(status.Ok()) << status.ErrorMessage();
    const Material* thick = library.Find("SilkThick");
    ASSERT_NE(thick, nullptr);
    EXPECT_FLOAT_EQ(thick->color.g, 0.5f);
    EXPECT_EQ(thick->lineTextureMode, LineTextureMode::Tile);
    ASSERT_NE(thick->texture(), nullptr);
    EXPECT_EQ(thick->texture()->width(), 64);
    const Material* stun = library.Find("SilkStun");
    ASSERT_NE(stun, nullptr);
    // The last hex pair is alpha: 0x80 is 128, so 128 / 255, about 0.502.
    EXPECT_NEAR(stun->color.a, 128.0f / 255.0f, 1e-4f);
    EXPECT_EQ(stun->texture(), nullptr);
    // The text never defines this name, so the library supplies it itself, even after Clear().
    EXPECT_NE(library.Find(MaterialLibrary::DefaultName), nullptr);
    library.Clear();
}

// One faulty input, with a fragment the error message must contain. The fragment is matched as a
// substring, so the wording around it may change freely.
struct BadMaterialCase {
    const char* json;
    const char* fault;
};

class BadMaterialTest : public ::testing::TestWithParam<BadMaterialCase> {};

// In the rows that hold both, "Good" is valid and stands before "Bad", so a loader that stored
// entries as it went would leave "Good" behind and fail the last check.
TEST_P(BadMaterialTest, ErrorNamesFileMaterialAndFaultAndKeepsNothing) {
    auto& library = MaterialLibrary::Instance();
    library.Clear();
    auto status = library.LoadText(GetParam().json, "data/materials.json");
    ASSERT_FALSE(status.Ok());
    EXPECT_NE(status.ErrorMessage().find("data/materials.json"), std::string::npos) << status.ErrorMessage();
    EXPECT_NE(status.ErrorMessage().find(GetParam().fault), std::string::npos) << status.ErrorMessage();
    EXPECT_EQ(library.Find("Good"), nullptr) << "a bad file adds nothing";
}

// The two large numbers fail at different stages. 1e39 fits a double but exceeds the float limit
// of about 3.4e38, so it is refused as a colour value, by key. 1e400 exceeds even a double, so it
// is reported as malformed JSON, by line. In the first row the "n" is column 3 and the fault is
// reported one character on, at column 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadMaterialTest,
    ::testing::Values(BadMaterialCase{"{ not json", "malformed JSON: parse error at line 1, column 4"},
                      BadMaterialCase{"[1, 2]", "top level must be an object"},
                      BadMaterialCase{R"({"Good": {}, "Bad": {"color": [1, 2]}})", "\"Bad\": \"color\" needs 3 or 4"},
                      BadMaterialCase{R"({"Good": {}, "Bad": {"lineTextureMode": "Wrap"}})", "lineTextureMode"},
                      BadMaterialCase{R"({"Good": {}, "Bad": {"colour": [1, 1, 1]}})", "unknown key \"colour\""},
                      BadMaterialCase{R"({"Good": {}, "Bad": {"color": [1, 1e39, 1]}})", "\"color\" holds a number too large"},
                      BadMaterialCase{R"({"Good": {}, "Bad": {"color": [1, 1e400, 1]}})", "malformed JSON: a number too large at line 1"}));

TEST(MaterialLibraryTest, MissingFileIsNamed) {
    auto status = MaterialLibrary::Instance().Load("data/no-such-materials.json");
    ASSERT_FALSE(status.Ok());
    EXPECT_NE(status.ErrorMessage().find("data/no-such-materials.json"), std::string::npos);
}

// The keys are passed out of time order (0, 1, 0.5), so the results hold only if they are
// evaluated by time. At 0.75 the value lies halfway between opaque red at 0.5 and transparent
// white at 1, giving green 0.5 and alpha 0.5. Times 2 and -1 take the last and first key
// unchanged.
TEST(GradientTest, EvaluatesBetweenAndBeyondItsKeys) {
    Gradient g{{{Color{0, 0, 0, 1}, 0.0f}, {Color{1, 1, 1, 0}, 1.0f}, {Color{1, 0, 0, 1}, 0.5f}}};
    struct Case {
        float t, r, g, a;
    } cases[] = {{0.0f, 0, 0, 1}, {0.25f, 0.5f, 0, 1}, {0.5f, 1, 0, 1}, {0.75f, 1, 0.5f, 0.5f}, {2.0f, 1, 1, 0},
                 {-1.0f, 0, 0, 1}};
    for (const Case& c : cases) {
        Color got = g.Evaluate(c.t);
        EXPECT_NEAR(got.r, c.r, 1e-4f) << c.t;
        EXPECT_NEAR(got.g, c.g, 1e-4f) << c.t;
        EXPECT_NEAR(got.a, c.a, 1e-4f) << c.t;
    }
    // Without keys there is nothing to blend, and the result is white.
    EXPECT_EQ(Gradient{}.Evaluate(0.3f), Color::White());
}

TEST(ShaderTest, GlobalVectorsAreStoredByNameAndId) {
    Shader::ClearGlobals();
    EXPECT_FALSE(Shader::HasGlobalVector("PlayerScreenPosition"));
    int id = Shader::PropertyToID("PlayerScreenPosition");
    EXPECT_EQ(id, Shader::PropertyToID("PlayerScreenPosition"));
    // Written through the id and read back through the name, so both must lead to the same entry.
    Shader::SetGlobalVector(id, {10, 20, 5, 0});
    EXPECT_EQ(Shader::GetGlobalVector("PlayerScreenPosition"), Vector4(10, 20, 5, 0));
    EXPECT_TRUE(Shader::HasGlobalVector("PlayerScreenPosition"));
    // A name that was never set reads as zero and is no error.
    EXPECT_EQ(Shader::GetGlobalVector("Unknown"), Vector4(0.0f));
}

using LineRendererTest = testing_support::EngineFixture;

TEST_F(LineRendererTest, PositionsFollowCountAndCopyRules) {
    auto* line = Create("line")->AddComponent<LineRenderer>();
    EXPECT_EQ(line->positionCount(), 0);
    // The count comes first because SetPositions fills existing slots and does not add any: four
    // points into three slots drop the fourth.
    line->SetPositionCount(3);
    std::vector<Vector3> points = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    line->SetPositions(points);  // only as many as the count
    EXPECT_EQ(line->positionCount(), 3);
    EXPECT_EQ(line->GetPosition(2), Vector3(3, 0, 0));
    line->SetPositionCount(1);  // the retract animation's shrinking drops the end
    EXPECT_EQ(line->GetPosition(0), Vector3(1, 0, 0));
    // Growing again must give a zero point, not the (2, 0, 0) that stood there before the shrink.
    line->SetPositionCount(2);
    EXPECT_EQ(line->GetPosition(1), Vector3(0.0f));
    LogCapture log;
    // With two points, indices 5 and -1 are both out of range. Each call logs one message; the
    // write changes nothing in the count and the read returns zero.
    line->SetPosition(5, {9, 9, 9});
    EXPECT_EQ(line->GetPosition(-1), Vector3(0.0f));
    EXPECT_EQ(log.Count("out of range"), 2);
    EXPECT_EQ(line->positionCount(), 2);
}

TEST_F(LineRendererTest, UnknownMaterialDrawsWithTheDefaultAndReportsOnce) {
    MaterialLibrary::Instance().Clear();
    auto* line = Create("silk")->AddComponent<LineRenderer>();
    line->SetMaterial("NoSuchSilk");
    // Opened after SetMaterial, so the single report expected below comes from the two material()
    // reads, the second of which must stay silent.
    LogCapture log;
    EXPECT_EQ(line->material().name, MaterialLibrary::DefaultName);
    EXPECT_EQ(line->material().name, MaterialLibrary::DefaultName);
    EXPECT_EQ(log.Count("NoSuchSilk"), 1);
}

TEST_F(LineRendererTest, LocalSpaceLinesMoveWithTheirObject) {
    auto* line = Create("line")->AddComponent<LineRenderer>();
    line->SetUseWorldSpace(false);
    line->SetPositionCount(2);
    line->SetPositions(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}});
    // Moved after the points are set, so the bounds have to apply the transform when asked: the
    // local centre (0.5, 0) plus (5, 5) gives (5.5, 5).
    line->transform().SetPosition({5, 5, 0});
    Bounds b = line->bounds();
    EXPECT_NEAR(b.center.x, 5.5f, 1e-4f);
    EXPECT_NEAR(b.center.y, 5.0f, 1e-4f);
}

TEST(SpriteTest, GeometryOverrideRefusesBadMeshesAndKeepsTheOld) {
    auto sprite = Sprite::Create(Texture2D::whiteTexture(), {0, 0, 4, 4}, {0, 0});
    LogCapture log;
    // Three separate faults: two indices make no triangle, index 3 is past the last of three
    // vertices, and x = 9 lies outside the 4 pixel rectangle.
    EXPECT_FALSE(sprite->OverrideGeometry({{0, 0}, {4, 0}, {0, 4}}, {0, 1}));
    EXPECT_FALSE(sprite->OverrideGeometry({{0, 0}, {4, 0}, {0, 4}}, {0, 1, 3}));
    EXPECT_FALSE(sprite->OverrideGeometry({{0, 0}, {9, 0}, {0, 4}}, {0, 1, 2}));
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_FALSE(sprite->hasCustomGeometry());
    // Six indices are the two triangles of the plain rectangle, still in place after the refusals.
    EXPECT_EQ(sprite->triangles().size(), 6u);
    EXPECT_TRUE(sprite->OverrideGeometry({{0, 0}, {4, 0}, {0, 4}}, {0, 1, 2}));
    Bounds b = sprite->bounds();
    EXPECT_NEAR(b.max().x, 0.04f, 1e-6f);  // 4 pixels at 100 per unit
}

TEST(SpriteTest, LoadedSvgKnowsItsDeclaredSize) {
    Texture2D::ClearCache();
    auto sprite = Sprite::Load("assets/sprites/leaf.svg", 32.0f);
    EXPECT_FALSE(sprite->texture()->failed());
    EXPECT_EQ(sprite->texture()->width(), 96);
    EXPECT_EQ(sprite->texture()->height(), 64);
    // 96 pixels at 32 per unit make 3 world units.
    EXPECT_NEAR(sprite->worldSize().x, 3.0f, 1e-5f);
    // Compares pointers: the same path and scale must give back the same sprite object.
    EXPECT_EQ(Sprite::Load("assets/sprites/leaf.svg", 32.0f), sprite) << "shared";
}

TEST(NullRendererTest, CountsAndRefusesScreenshots) {
    NullRenderer renderer(64, 32);
    renderer.BeginFrame(Color::Black());
    renderer.FillRect({0, 0, 10, 10}, Color::Red());
    renderer.DrawLine({0, 0}, {5, 5}, 2, Color::Red());
    EXPECT_EQ(renderer.stats().drawCalls, 2);
    // The rectangle and the line count as two triangles each, though nothing is drawn.
    EXPECT_EQ(renderer.stats().triangles, 4);
    auto status = renderer.SaveScreenshot("/tmp/x.png");
    ASSERT_FALSE(status.Ok());
    EXPECT_NE(status.ErrorMessage().find("/tmp/x.png"), std::string::npos);
}

}  // namespace

namespace {

// The path is relative, so the test has to run from the directory that holds data/. The loop names
// the material that is absent when it fails.
TEST(MaterialLibraryTest, ShippedMaterialsFileLoads) {
    auto& library = MaterialLibrary::Instance();
    library.Clear();
    auto status = library.Load("data/materials.json");
    ASSERT_TRUE(status.Ok()) << status.ErrorMessage();
    for (const char* name : {"SilkNone", "SilkThick", "SilkStun", "SilkArmor"}) EXPECT_NE(library.Find(name), nullptr) << name;
    library.Clear();
}

}  // namespace
