// The scene's renderer grid: what a view collects follows every change that moves a renderer's bounds,
// and renderers that lie still are not looked at again while they stay off screen.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "EngineFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

// A renderer with a fixed box around its object that counts how often its bounds are read.
class CountingRenderer final : public RendererComponent {
    ENGINE_COMPONENT(CountingRenderer)
public:
    Bounds bounds() const override {
        ++reads;
        return {transform().position(), Vector3(0.5f, 0.5f, 0.0f)};
    }
    void Draw(RenderContext&) override {}
    mutable int reads = 0;
};

class RendererIndexTest : public testing_support::EngineFixture {
protected:
    RenderWorld& World() { return Scene().Service<RenderWorld>(); }
    // What a view of 10 x 10 units around the origin collects.
    std::vector<RendererComponent*> Visible(Rect view = {-5, -5, 10, 10}) {
        std::vector<RendererComponent*> out;
        World().CollectVisible(view, out);
        return out;
    }
    bool Sees(const RendererComponent* r, Rect view = {-5, -5, 10, 10}) {
        auto v = Visible(view);
        return std::find(v.begin(), v.end(), r) != v.end();
    }
    SpriteRenderer* Sprite(Vector2 at, Transform* parent = nullptr) {
        GameObject* object = Scene().CreateGameObject("sprite", parent);
        object->transform().SetPosition({at.x, at.y, 0});
        auto* sprite = object->AddComponent<SpriteRenderer>();
        sprite->SetSpritePath("assets/sprites/square.svg");
        sprite->SetSize({1, 1});
        return sprite;
    }
};

TEST_F(RendererIndexTest, EveryKindOfChangeMovesARendererInOrOutOfView) {
    struct Case {
        const char* what;
        std::function<RendererComponent*()> make;       // starts out of view
        std::function<void(RendererComponent&)> change;  // brings it into view
    };
    const Case cases[] = {
        {"its own transform", [this] { return Sprite({20, 0}); },
         [](RendererComponent& r) { r.transform().SetPosition({1, 1, 0}); }},
        {"its local position", [this] { return Sprite({20, 0}); },
         [](RendererComponent& r) { r.transform().SetLocalPosition({0, 2, 0}); }},
        {"a grandparent's transform",
         [this] {
             GameObject* grand = Scene().CreateGameObject("grand");
             GameObject* parent = Scene().CreateGameObject("parent", &grand->transform());
             grand->transform().SetPosition({30, 0, 0});
             return Sprite({31, 0}, &parent->transform());
         },
         [](RendererComponent& r) { r.transform().parent()->parent()->SetPosition({0, 0, 0}); }},
        {"a new parent",
         [this] {
             GameObject* far = Scene().CreateGameObject("far");
             far->transform().SetPosition({40, 0, 0});
             return Sprite({40, 0}, &far->transform());  // at its parent's place: local (0, 0)
         },
         [](RendererComponent& r) {
             r.transform().SetParent(nullptr, false);  // keeps its local (0, 0): at the origin now
         }},
        {"a parent's scale",
         [this] {
             GameObject* parent = Scene().CreateGameObject("parent");
             return Sprite({20, 0}, &parent->transform());
         },
         [](RendererComponent& r) { r.transform().parent()->SetLocalScale({0.1f, 0.1f, 1}); }},
        {"its size", [this] { return Sprite({12, 0}); },
         [](RendererComponent& r) { static_cast<SpriteRenderer&>(r).SetSize({16, 1}); }},
        {"a line's points",
         [this] {
             auto* line = Scene().CreateGameObject("line")->AddComponent<LineRenderer>();
             line->SetPositionCount(2);
             line->SetPosition(0, {20, 0, 0});
             line->SetPosition(1, {25, 0, 0});
             return line;
         },
         [](RendererComponent& r) { static_cast<LineRenderer&>(r).SetPosition(0, {0, 0, 0}); }},
        {"a line's width",
         [this] {
             auto* line = Scene().CreateGameObject("line")->AddComponent<LineRenderer>();
             line->SetPositionCount(2);
             line->SetPosition(0, {-20, 8, 0});
             line->SetPosition(1, {20, 8, 0});
             return line;
         },
         [](RendererComponent& r) { static_cast<LineRenderer&>(r).SetStartWidth(8); }},
        {"a line in its object's space moved with the object",
         [this] {
             auto* line = Scene().CreateGameObject("line")->AddComponent<LineRenderer>();
             line->SetUseWorldSpace(false);
             line->SetPositionCount(2);
             line->SetPosition(1, {1, 0, 0});
             line->transform().SetPosition({50, 0, 0});
             return line;
         },
         [](RendererComponent& r) { r.transform().SetPosition({0, 0, 0}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RendererComponent* r = c.make();
        EXPECT_FALSE(Sees(r)) << "out of view at first";
        c.change(*r);
        EXPECT_TRUE(Sees(r)) << "in view after the change";
        DestroyImmediate(&r->transform().root()->gameObject());
        EXPECT_FALSE(Sees(r)) << "gone once destroyed";
    }
}

TEST_F(RendererIndexTest, OnlyActiveEnabledRenderersAreCollected) {
    SpriteRenderer* sprite = Sprite({0, 0});
    EXPECT_TRUE(Sees(sprite));
    sprite->SetEnabled(false);
    EXPECT_FALSE(Sees(sprite));
    sprite->SetEnabled(true);
    sprite->gameObject().SetActive(false);
    sprite->transform().SetPosition({2, 2, 0});  // moved while inactive: placed anew all the same
    EXPECT_FALSE(Sees(sprite));
    sprite->gameObject().SetActive(true);
    EXPECT_TRUE(Sees(sprite));
    EXPECT_FALSE(Sees(sprite, {-1, -1, 2, 2})) << "its new place is what counts";
    Destroy(&sprite->gameObject());
    EXPECT_FALSE(Sees(sprite)) << "not drawn once its destruction is asked for";
}

TEST_F(RendererIndexTest, IdleRenderersOffScreenAreNotReadAgain) {
    std::vector<CountingRenderer*> idle;
    for (int i = 0; i < 1000; ++i) {
        GameObject* object = Scene().CreateGameObject("idle");
        object->transform().SetPosition({100.0f + static_cast<float>(i % 40) * 3, static_cast<float>(i / 40) * 3, 0});
        idle.push_back(object->AddComponent<CountingRenderer>());
    }
    CountingRenderer* near = Scene().CreateGameObject("near")->AddComponent<CountingRenderer>();
    Visible();  // placed once
    int readsBefore = 0;
    for (auto* r : idle) readsBefore += r->reads;
    for (int frame = 0; frame < 10; ++frame) EXPECT_EQ(Visible().size(), 1u);
    int readsAfter = 0;
    for (auto* r : idle) readsAfter += r->reads;
    EXPECT_EQ(readsAfter, readsBefore) << "ten views later the idle renderers were not read again";

    // One of them moves: only it is read again, and it shows where it went.
    idle[7]->transform().SetPosition({2, 2, 0});
    int movedBefore = idle[7]->reads;
    auto v = Visible();
    EXPECT_EQ(v.size(), 2u);
    EXPECT_EQ(idle[7]->reads, movedBefore + 1);
    EXPECT_EQ(near->reads, 1) << "the near one lay still too";
}

TEST_F(RendererIndexTest, ParticlesHugeAndBrokenBoxesAndWideViewsAreStillHandled) {
    auto* particles = Scene().CreateGameObject("fx")->AddComponent<ParticleSystem>();
    particles->main.startLifetime = MinMaxFloat::Constant(100.0f);
    particles->main.startSpeed = MinMaxFloat::Constant(0.0f);
    particles->emission.rateOverTime = 0.0f;
    particles->transform().SetPosition({30, 0, 0});
    particles->Emit(3);
    Step();  // particles take their place as they run
    auto* huge = Scene().CreateGameObject("backdrop")->AddComponent<LineRenderer>();
    huge->SetPositionCount(2);
    huge->SetPosition(0, {-1e6f, 1, 0});
    huge->SetPosition(1, {1e6f, 1, 0});
    auto* broken = Scene().CreateGameObject("broken")->AddComponent<LineRenderer>();
    broken->SetPositionCount(2);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    broken->SetPosition(0, {nan, nan, 0});
    broken->SetPosition(1, {nan, 0, 0});
    SpriteRenderer* sprite = Sprite({0, 0});

    EXPECT_FALSE(Sees(particles));
    EXPECT_TRUE(Sees(huge)) << "a box over too many cells is tested on its own";
    EXPECT_TRUE(Sees(sprite));
    EXPECT_FALSE(Sees(broken)) << "a box that is not a number touches no view";
    // Particle systems are read every frame: moving the emitter's particles needs no report.
    particles->transform().SetPosition({0, 0, 0});
    particles->Clear();
    particles->Emit(3);
    Step();
    EXPECT_TRUE(Sees(particles));
    // A view far wider than the listed cells walks the cells instead.
    EXPECT_EQ(Visible({-1e5f, -1e5f, 2e5f, 2e5f}).size(), 3u);
    EXPECT_EQ(World().index().size(), 4u);
}

TEST_F(RendererIndexTest, RunsThatNeverDrawKeepNoTrailOfDestroyedRenderers) {
    // Headless, nothing ever asks what is visible: the renderers made and destroyed along the way (effects,
    // projectiles) must not pile up in the world's list.
    for (int i = 0; i < 10000; ++i) {
        SpriteRenderer* sprite = Sprite({0, 0});
        DestroyImmediate(&sprite->gameObject());
    }
    SpriteRenderer* kept = Sprite({1, 1});
    EXPECT_LT(World().waitingCount(), 200u);
    EXPECT_TRUE(Sees(kept)) << "the grid starts with the live ones";
    EXPECT_EQ(World().index().size(), 1u);
}

TEST_F(RendererIndexTest, TheGridStartsWithEveryRendererRegisteredBeforeAnythingDrew) {
    SpriteRenderer* shown = Sprite({0, 0});
    SpriteRenderer* child = Sprite({0, 1}, &shown->transform());
    SpriteRenderer* disabled = Sprite({1, 0});
    disabled->SetEnabled(false);
    SpriteRenderer* hidden = Sprite({-1, 0});
    hidden->gameObject().SetActive(false);
    SpriteRenderer* leaving = Sprite({2, 0});
    Destroy(&leaving->gameObject());  // asked for, not yet done
    DestroyImmediate(&Sprite({0, -1})->gameObject());
    GameObject* asleep = Scene().CreateGameObject("asleep");
    asleep->SetActive(false);
    asleep->AddComponent<SpriteRenderer>();  // never enabled, so never registered
    EXPECT_EQ(World().waitingCount(), 5u);

    std::vector<RendererComponent*> first = Visible();
    std::sort(first.begin(), first.end());
    std::vector<RendererComponent*> expected{shown, child};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(first, expected) << "the active, enabled ones that stay";
    EXPECT_EQ(World().index().size(), 5u) << "the disabled, the inactive and the leaving one are held too";
    EXPECT_EQ(World().waitingCount(), 0u) << "the grid holds them now";
    disabled->SetEnabled(true);
    hidden->gameObject().SetActive(true);
    EXPECT_TRUE(Sees(disabled));
    EXPECT_TRUE(Sees(hidden));
    Scene().FlushDestroyed();
    EXPECT_EQ(World().index().size(), 4u) << "the destroyed one left the grid itself";
}

}  // namespace
