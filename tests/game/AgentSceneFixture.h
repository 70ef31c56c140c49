#pragma once
// Creature scenes of tests/game/AgentFixtures run headless through the whole game: the spider of the
// fixture data draws by teleporting along given points with Draw held, and creatures are made through the
// scene's scope as the game makes them at run time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameScenarioFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Agents/AgentBase.h"
#include "game/Agents/AgentStats.h"
#include "game/Controllers/Player/DistanceHurtController.h"
#include "game/Managers/GenericRegistry.h"
#include "game/WireComponent.h"

namespace game_tests {

class AgentSceneFixture : public testing_support::GameScenarioFixture {
protected:
    void Open(const std::string& scene, uint32_t seed = 1, const std::string& dataRoot = "tests/game/AgentFixtures") {
        OpenGame(scene, seed, dataRoot);
    }

    WireComponent& Wire() { return *Spider().GetComponent<WireComponent>(); }
    Controllers::Player::DistanceHurtController& Hurt() {
        return *Spider().GetComponent<Controllers::Player::DistanceHurtController>();
    }

    Managers::GenericRegistry<Agents::AgentBase>& Registry() {
        return Container().Resolve<Managers::GenericRegistry<Agents::AgentBase>>();
    }
    static Agents::AgentStats* StatsOf(engine::GameObject* creature) {
        return creature->GetComponent<Agents::AgentStats>();
    }

    /// Holds Draw and lays one point at each position: the spider jumps there and the next physics step
    /// lays it. Draw is released at the end.
    void DrawThrough(const std::vector<engine::Vector2>& points) {
        PlaceSpider(points.front());
        Game().Press("<Keyboard>/shift");
        for (size_t i = 0; i < points.size(); ++i) {
            PlaceSpider(points[i]);
            size_t before = Wire().Points().size() + Wire().Rings().size();
            for (int frame = 0; frame < 5 && Wire().Points().size() + Wire().Rings().size() == before; ++frame)
                Step();
            ASSERT_NE(Wire().Points().size() + Wire().Rings().size(), before) << "point " << i << " was not laid";
        }
        Game().Release("<Keyboard>/shift");
        Step();
    }

    /// Closes exactly the ring (x0, y0) (x1, y0) (x1, y1) (x0, y1): the line comes in along the diagonal
    /// below the first corner and the closing stroke, stretched ahead, cuts that first segment. Needs a
    /// height of at least 4.
    void CloseRectangle(float x0, float y0, float x1, float y1) {
        size_t rings = Wire().Rings().size();
        DrawThrough({{x0 - 1.0f, y0 - 1.0f}, {x0, y0}, {x1, y0}, {x1, y1}, {x0, y1},
                     {x0 - 1.0f, (y0 + y1) * 0.5f}, {x0 - 0.5f, y0 + 0.2f}});
        ASSERT_EQ(Wire().Rings().size(), rings + 1) << "the rectangle did not close";
        const WireComponent::Ring expected{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        ASSERT_EQ(Wire().Rings().back(), expected);
    }
};

}  // namespace game_tests
