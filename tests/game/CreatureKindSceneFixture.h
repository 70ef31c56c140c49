#pragma once
// The yard of tests/game/CreatureKindFixtures: a baked 30 x 30 ground, a sturdy spider parked in a corner, and
// creatures of each species made through the scene's scope. Tests move the spider by hand and step game time.
#include <gtest/gtest.h>

#include "AgentSceneFixture.h"
#include "engine/nav/NavMeshAgent.h"

namespace game_tests {

class CreatureKindSceneFixture : public AgentSceneFixture {
protected:
    void SetUp() override {
        Open("Yard", 1, "tests/game/CreatureKindFixtures");
        Step(2);  // the mesh bakes in the background and is in place the frame after
    }

    template <typename T>
    T* SpawnAs(const std::string& templateName, engine::Vector2 position) {
        engine::GameObject* object = Spawn(templateName, position);
        EXPECT_NE(object, nullptr);
        T* species = object ? object->GetComponent<T>() : nullptr;
        EXPECT_NE(species, nullptr) << templateName << " carries no such species";
        if (species) {
            EXPECT_TRUE(species->AiAgent()->isOnNavMesh()) << templateName << " is off the mesh";
        }
        return species;
    }

    static engine::Vector2 PositionOf(const engine::Component& c) {
        engine::Vector3 p = c.gameObject().transform().position();
        return {p.x, p.y};
    }
    static float Distance(engine::Vector2 a, engine::Vector2 b) { return engine::Magnitude(a - b); }

    /// Steps until `done` holds, at most `limitSeconds`; the game time that took.
    template <typename Done>
    float StepUntil(Done done, float limitSeconds) {
        float start = Now();
        for (int i = 0; i < static_cast<int>(limitSeconds * 60.0f) && !done(); ++i) Step();
        return Now() - start;
    }
};

}  // namespace game_tests
