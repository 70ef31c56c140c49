// The creatures' look over a played Meadow, bit for bit: every animated object's local pose and every sprite
// colour below the creatures, hashed each frame, must match the run recorded when the animator and the
// creature animation were last changed on purpose. Speed work on either must leave this hash alone; a
// deliberate change of the look (or of the Meadow, its creatures or the replay) records a new one.
//
// The recorded run poses every creature everywhere. As shipped, creatures out of the camera's sight are
// left unposed; every creature the camera shows must then look exactly as in the recorded run.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/Agents/AgentAnimator.h"
#include "game/GameComponents.h"

namespace {

struct Hash {
    uint64_t value = 14695981039346656037ull;
    void Add(float f) { value = (value ^ std::bit_cast<uint32_t>(f)) * 1099511628211ull; }
    void Add(engine::Vector3 v) { Add(v.x), Add(v.y), Add(v.z); }
};

// The creature's visuals and everything below them: what the animator and the creature animation write.
void AddLook(Hash& hash, engine::Transform& at) {
    hash.Add(at.localPosition());
    engine::Quaternion q = at.localRotation();
    hash.Add(q.w), hash.Add(q.x), hash.Add(q.y), hash.Add(q.z);
    hash.Add(at.localScale());
    if (auto* sprite = at.gameObject().GetComponent<engine::SpriteRenderer>()) {
        engine::Color c = sprite->color();
        hash.Add(c.r), hash.Add(c.g), hash.Add(c.b), hash.Add(c.a);
    }
    for (int i = 0; i < at.childCount(); ++i) AddLook(hash, *at.GetChild(i));
}

// One look per creature per frame, in the scene's order, and whether the camera shows the creature.
struct Frame {
    std::vector<uint64_t> looks;
    std::vector<bool> shown;
};

struct Played {
    Hash whole;
    int looks = 0;
    int unposed = 0;  // creature frames left out of sight
    std::vector<Frame> frames;
};

Played PlayMeadow(bool cull) {
    RegisterGameComponents();
    engine::ApplicationOptions options;
    options.headless = true;
    options.scene = "Meadow";
    options.seed = 14;
    // Rings that stun and hurt the creatures, pauses in which they come close: walking, idling, stunned.
    options.inputScript = "tests/replays/Meadow.txt";
    engine::Application app(options);
    engine::Status started = app.Start();
    EXPECT_TRUE(started) << started.ErrorMessage();
    Played played;
    if (!started) return played;

    std::vector<Agents::AgentAnimator*> creatures;
    std::vector<engine::Animator*> animators;
    for (int frame = 0; frame < 2400; ++frame) {
        if (!cull) {
            animators.clear();
            app.engine().ActiveScene().FindObjectsOfType(animators, true);
            for (auto* animator : animators) animator->SetCullingMode(engine::AnimatorCullingMode::AlwaysAnimate);
        }
        app.Frame();
        const engine::Camera* camera = engine::Camera::main();
        engine::Rect view = camera ? camera->View().VisibleWorldRect() : engine::Rect{};
        Frame seen;
        creatures.clear();
        app.engine().ActiveScene().FindObjectsOfType(creatures, true);
        for (auto* creature : creatures) {
            engine::Transform* visuals = creature->transform().Find("Visuals");
            if (!visuals) continue;
            Hash look;
            AddLook(look, *visuals);
            AddLook(played.whole, *visuals);
            ++played.looks;
            seen.looks.push_back(look.value);
            seen.shown.push_back(view.Contains(engine::ToVector2(creature->transform().position())));
            if (auto* animator = visuals->gameObject().GetComponent<engine::Animator>())
                played.unposed += animator->IsOutOfSight();
        }
        played.frames.push_back(std::move(seen));
    }
    engine::TweenSystem::Instance().KillAll();
    return played;
}

TEST(CreaturePoseTest, APlayedMeadowLooksAsRecorded) {
    Played everywhere = PlayMeadow(false);
    EXPECT_GT(everywhere.looks, 2400) << "the Meadow has creatures to watch: " << everywhere.looks;
    EXPECT_EQ(everywhere.unposed, 0);
    EXPECT_EQ(everywhere.whole.value, 0x265bf0cc521beb99ull) << "0x" << std::hex << everywhere.whole.value;

    // As shipped: some creature frames are spent out of sight, and what the camera shows is unchanged.
    Played shipped = PlayMeadow(true);
    EXPECT_GT(shipped.unposed, 0) << "no creature ever left the camera's sight";
    ASSERT_EQ(shipped.frames.size(), everywhere.frames.size());
    int shown = 0;
    for (size_t f = 0; f < shipped.frames.size(); ++f) {
        const Frame& a = everywhere.frames[f];
        const Frame& b = shipped.frames[f];
        ASSERT_EQ(a.looks.size(), b.looks.size()) << "frame " << f << ": the creatures play out alike";
        ASSERT_EQ(a.shown, b.shown) << "frame " << f;
        for (size_t c = 0; c < b.looks.size(); ++c) {
            if (!b.shown[c]) continue;
            ++shown;
            ASSERT_EQ(a.looks[c], b.looks[c]) << "creature " << c << " on screen at frame " << f;
        }
    }
    EXPECT_GT(shown, 1000) << "creature frames on screen";
}

}  // namespace
