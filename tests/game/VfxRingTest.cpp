// The ring's fill and particle burst over its Delaunay triangulation, and the shared line effects.
#include <gtest/gtest.h>

#include <cmath>

#include "WireSceneFixture.h"
#include "engine/render/ParticleSystem.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using Managers::VFXManager;

// Tests `p` against each index triple by the signs of the cross products along its three edges.
// Mixed signs mean `p` is outside; a zero counts for neither sign, so a point on an edge or corner
// is inside. Clockwise and counter-clockwise triangles both work, and an empty list gives false.
bool InsideSomeTriangle(Vector2 p, const std::vector<Vector2>& v, const std::vector<uint16_t>& t) {
    auto cross = [](Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; };
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        Vector2 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
        float d1 = cross(b - a, p - a), d2 = cross(c - b, p - b), d3 = cross(a - c, p - c);
        bool hasNeg = d1 < 0 || d2 < 0 || d3 < 0, hasPos = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(hasNeg && hasPos)) return true;
    }
    return false;
}

class VfxRingTest : public wire_testing::WireSceneFixture {
protected:
    void SetUp() override {
        WireSceneFixture::SetUp();
        Load();
        _vfx = Scene().FindObjectOfType<VFXManager>();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use `_vfx`
        // without checking it again.
        ASSERT_NE(_vfx, nullptr);
    }
    VFXManager* _vfx = nullptr;
};

TEST_F(VfxRingTest, ASquareRingOfSideThreeHasAreaNineAndBurstsNineParticlesOverItsBox) {
    // Eight points round the square, the corners among them (the triangulation keeps only the corners as vertices).
    std::vector<Vector2> ring = {{1, 1}, {2.5f, 1}, {4, 1}, {4, 2.5f}, {4, 4}, {2.5f, 4}, {1, 4}, {1, 2.5f}};
    VFXManager::RingEffects effects = _vfx->SpawnRingEffects(ring);
    EXPECT_FLOAT_EQ(effects.areaWorld, 9.0f);
    ASSERT_NE(effects.particles, nullptr);
    ASSERT_NE(effects.fill, nullptr);

    // The particles are counted after one frame has run, not straight after the spawn call.
    Step();
    EXPECT_EQ(effects.particles->particleCount(), 9) << "one burst, all at once";
    for (const engine::Particle& p : effects.particles->particles()) {
        // The box runs from 1 to 4 on both axes; the bounds allow 0.1 of slack on each side.
        EXPECT_GE(p.position.x, 0.9f);
        EXPECT_LE(p.position.x, 4.1f);
        EXPECT_GE(p.position.y, 0.9f);
        EXPECT_LE(p.position.y, 4.1f);
    }
    // The fill spans exactly the ring's box in world units.
    engine::Bounds box = effects.fill->bounds();
    EXPECT_NEAR(box.min().x, 1.0f, 1e-4f);
    EXPECT_NEAR(box.min().y, 1.0f, 1e-4f);
    EXPECT_NEAR(box.max().x, 4.0f, 1e-4f);
    EXPECT_NEAR(box.max().y, 4.0f, 1e-4f);
}

TEST_F(VfxRingTest, TheFillFadesOutOverFiveSecondsAndThenRemovesItself) {
    VFXManager::RingEffects effects = _vfx->SpawnRingEffects({{0, 0}, {3, 0}, {3, 3}, {0, 3}});
    ASSERT_NE(effects.fill, nullptr);
    // The Ref can be tested after the renderer is destroyed, which the raw pointer in `effects`
    // cannot.
    engine::Ref<engine::SpriteRenderer> fill(effects.fill);
    float startAlpha = fill->color().a;
    Simulate(2.5f);
    ASSERT_TRUE(fill);
    EXPECT_LT(fill->color().a, startAlpha);
    EXPECT_GT(fill->color().a, 0.0f);
    // Brings the total to 5.1 seconds, just past the end of the fade.
    Simulate(2.6f);
    EXPECT_FALSE(fill) << "destroyed when the fade completes";
}

TEST_F(VfxRingTest, AnLShapedRingIsFilledAndCountedOverItsHull) {
    std::vector<Vector2> ring = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    std::vector<uint16_t> triangles;
    ASSERT_TRUE(VFXManager::Triangulate(ring, triangles));
    // The hull closes the notch with the edge from (2, 1) to (1, 2), where x + y = 3. This point
    // sums to 2.8 and lies inside; the next sums to 3.6 and lies outside.
    EXPECT_TRUE(InsideSomeTriangle({1.4f, 1.4f}, ring, triangles)) << "the notch of the L is filled";
    EXPECT_FALSE(InsideSomeTriangle({1.8f, 1.8f}, ring, triangles)) << "beyond the hull is not";
    // The 2 by 2 box has area 4 and the hull cuts a corner triangle of 0.5 off it.
    EXPECT_FLOAT_EQ(VFXManager::CalculateMeshArea(ring, triangles), 3.5f) << "the hull, not the L's 3";

    VFXManager::RingEffects effects = _vfx->SpawnRingEffects(ring);
    Step();
    ASSERT_NE(effects.particles, nullptr);
    EXPECT_EQ(effects.particles->particleCount(), 4) << "3.5 square units round to 4 particles";
}

TEST_F(VfxRingTest, RingsOnOneLineHaveNoTriangulationAndShowNothing) {
    std::vector<uint16_t> triangles;
    // Three ways to have no triangle: points on one line, points all in one place, and fewer than
    // three points. All three calls share `triangles`, which must still be empty after the last.
    EXPECT_FALSE(VFXManager::Triangulate(std::vector<Vector2>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}, triangles));
    EXPECT_FALSE(VFXManager::Triangulate(std::vector<Vector2>{{1, 1}, {1, 1}, {1, 1}, {1, 1}}, triangles));
    EXPECT_FALSE(VFXManager::Triangulate(std::vector<Vector2>{{0, 0}, {1, 0}}, triangles));
    EXPECT_TRUE(triangles.empty());
    VFXManager::RingEffects effects = _vfx->SpawnRingEffects({{0, 5}, {1, 5}, {2, 5}, {3, 5}});
    EXPECT_EQ(effects.fill, nullptr);
    EXPECT_EQ(effects.particles, nullptr);
    EXPECT_EQ(RingFills(), 0);
}

// Points on one circle are the tie case for Delaunay, since every triangle's circumcircle passes
// through all the other points as well.
TEST_F(VfxRingTest, ARoundRingOfTwoHundredCocircularPointsTriangulatesWhole) {
    std::vector<Vector2> ring;
    for (int i = 0; i < 200; ++i) {
        float a = 2.0f * engine::Mathf::PI * static_cast<float>(i) / 200.0f;
        ring.push_back({5.0f * std::cos(a), 5.0f * std::sin(a)});
    }
    std::vector<uint16_t> triangles;
    ASSERT_TRUE(VFXManager::Triangulate(ring, triangles));
    // A convex polygon of n corners splits into n - 2 triangles, here 198 with three indices each.
    // The count matters beside the area check: a lost sliver between three neighbouring points
    // would change the area by only about 0.0004.
    EXPECT_EQ(triangles.size(), 3u * 198u);
    // The 200-sided polygon covers about 78.527 against the circle's 78.540, well within the
    // tolerance.
    EXPECT_NEAR(VFXManager::CalculateMeshArea(ring, triangles), engine::Mathf::PI * 25.0f, 0.1f);
}

TEST_F(VfxRingTest, TheRopeStartMovesAndPlaysAndIsClearedWithItsChildren) {
    auto* start = engine::GameObject::Find("RopeStartEffect")->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(start, nullptr);
    _vfx->SpawnRopeStart({2, 3});
    EXPECT_EQ(start->transform().position(), Vector3(2, 3, 0));
    EXPECT_TRUE(start->isPlaying());
    // Lets particles appear first, so that the zero counts after the clear mean something.
    Simulate(0.3f);
    EXPECT_GT(start->particleCount(), 0);
    _vfx->DestroyRopeStart();
    EXPECT_FALSE(start->isPlaying());
    std::vector<engine::ParticleSystem*> family;
    // Stopping alone could leave live particles behind, so the whole family is counted, not just
    // asked whether it plays.
    start->gameObject().GetComponentsInChildren(family, true);
    for (auto* system : family) EXPECT_EQ(system->particleCount(), 0) << system->gameObject().name();
}

TEST_F(VfxRingTest, TheCutEffectRunsAlongTheCutAndAZeroCutLeavesItUnturned) {
    auto* cut = engine::GameObject::Find("LineCutEffect")->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(cut, nullptr);
    _vfx->SpawnCutEffects({1, 1}, {1, 4});
    EXPECT_EQ(cut->transform().position(), Vector3(1, 1, 0));
    // Local z is the axis that is turned onto the cut, which here points straight up in y.
    Vector3 along = cut->transform().rotation() * Vector3(0, 0, 1);
    EXPECT_TRUE(engine::VectorsEqual(along, Vector3(0, 1, 0)));
    // Checking a second axis pins the roll about the cut, which the direction alone leaves open.
    Vector3 up = cut->transform().rotation() * Vector3(0, 1, 0);
    EXPECT_TRUE(engine::VectorsEqual(up, Vector3(0, 0, 1))) << "local y out of the plane";
    EXPECT_TRUE(cut->isPlaying());

    // A cut of no length has no direction. Coming after a turned cut, this also shows that the
    // earlier rotation is not kept while the position still moves.
    _vfx->SpawnCutEffects({5, 5}, {5, 5});
    EXPECT_EQ(cut->transform().position(), Vector3(5, 5, 0));
    EXPECT_TRUE(engine::VectorsEqual(cut->transform().rotation() * Vector3(0, 0, 1), Vector3(0, 0, 1)));
}

}  // namespace
