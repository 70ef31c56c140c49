// The creatures' look over a played Meadow, bit for bit: every animated object's local pose and every sprite
// colour below the creatures, hashed each frame, must match the run recorded when the animator and the
// creature animation were last changed on purpose. Speed work on either must leave this hash alone; a
// deliberate change of the look (or of the Meadow, its creatures or the replay) records a new one.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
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

TEST(CreaturePoseTest, APlayedMeadowLooksAsRecorded) {
    RegisterGameComponents();
    engine::ApplicationOptions options;
    options.headless = true;
    options.scene = "Meadow";
    options.seed = 14;
    // Rings that stun and hurt the creatures, pauses in which they come close: walking, idling, stunned.
    options.inputScript = "tests/replays/Meadow.txt";
    engine::Application app(options);
    engine::Status started = app.Start();
    ASSERT_TRUE(started) << started.ErrorMessage();

    Hash hash;
    int looks = 0;
    std::vector<Agents::AgentAnimator*> creatures;
    for (int frame = 0; frame < 2400; ++frame) {
        app.Frame();
        creatures.clear();
        app.engine().ActiveScene().FindObjectsOfType(creatures, true);
        for (auto* creature : creatures) {
            engine::Transform* visuals = creature->transform().Find("Visuals");
            if (!visuals) continue;
            AddLook(hash, *visuals);
            ++looks;
        }
    }
    EXPECT_GT(looks, 2400) << "the Meadow has creatures to watch: " << looks;
    EXPECT_EQ(hash.value, 0x265bf0cc521beb99ull) << "0x" << std::hex << hash.value;
    engine::TweenSystem::Instance().KillAll();
}

}  // namespace
