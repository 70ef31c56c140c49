#pragma once
// A level of the real game played to its end headless: the spider goes to each live creature in turn and
// rings it with real silk (Draw held while it circles), with contact damage off, until the level is cleared
// and its next scene loads. The spider is moved by placing it, one physics step per placement, as the rope
// and line tests do; the silk line, the rope, the captures, their rewards and costs are the game's own.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "GameScenarioFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "game/Agents/AgentBase.h"
#include "game/Controllers/CommonStats.h"
#include "game/Controllers/Player/DistanceHurtController.h"
#include "game/Managers/EndGameManager.h"
#include "game/Managers/GenericRegistry.h"
#include "game/Managers/PlayerStats.h"
#include "game/WireComponent.h"

namespace game_tests {

class LevelClearScenario : public testing_support::GameScenarioFixture {
protected:
    using Vector2 = engine::Vector2;

    void OpenLevel(const std::string& scene, uint32_t seed = 1) {
        _log = std::make_unique<engine::LogCapture>();
        OpenGame(scene, seed);
        Step(3);  // the level has started and baked its ground
        _spiderId = Spider().GetInstanceID();
        // Contact damage off: what is measured is the capture economy, not the test's steering.
        Spider().GetComponent<Controllers::Player::DistanceHurtController>()->SetEnabled(false);
    }
    void TearDown() override {
        GameScenarioFixture::TearDown();
        _log.reset();
    }

    Managers::GenericRegistry<Agents::AgentBase>& Registry() {
        return Container().Resolve<Managers::GenericRegistry<Agents::AgentBase>>();
    }
    /// False once the level has gone: cleared and left, or reloaded because the spider died.
    bool LevelGoesOn() {
        auto* spider = Scene().FindObjectOfType<Managers::PlayerStats>(true);
        return spider && spider->GetInstanceID() == _spiderId && spider->Health() > 0.0f;
    }
    static const DefaultNamespace::Controllers::CommonStats* StatsOf(const Agents::AgentBase& creature) {
        return creature.GetComponent<DefaultNamespace::Controllers::CommonStats>();
    }
    static bool IsAlive(const Agents::AgentBase& creature) {
        const auto* stats = StatsOf(creature);
        return stats && stats->Health() > 0.0f;
    }
    Agents::AgentBase* NearestLiveCreature() {
        Agents::AgentBase* nearest = nullptr;
        const Vector2 spider = engine::ToVector2(Spider().transform().position());
        for (Agents::AgentBase* creature : Registry().All()) {
            if (!IsAlive(*creature)) continue;
            if (!nearest || Distance(*creature, spider) < Distance(*nearest, spider)) nearest = creature;
        }
        return nearest;
    }
    static float Distance(const Agents::AgentBase& creature, Vector2 point) {
        return engine::Magnitude(engine::ToVector2(creature.transform().position()) - point);
    }

    void PhysicsStep() {
        double before = engine::Time::time;
        Step(2);  // a frame of 1/60 s holds zero or one step of 0.02 s; two frames always hold one
        ASSERT_GT(engine::Time::time, before);
    }
    void PlaceSpider(Vector2 p) {
        Spider().transform().SetPosition(engine::Vector3(p.x, p.y, 0.0f));
        PhysicsStep();
    }

    /// Rings `creature` with silk until it dies: a circle of `radius` round wherever it is now, laid with
    /// Draw held, a placement a physics step; a creature that takes more than one ring gets more.
    /// False when the level went before the creature was caught (the spider died of a capture's cost).
    bool Catch(Agents::AgentBase& creature, float radius = 2.5f) {
        for (int ring = 0; ring < 6 && IsAlive(creature); ++ring) {
            auto around = [&](float degrees) {
                Vector2 centre = engine::ToVector2(creature.transform().position());
                float radians = degrees * engine::Mathf::Deg2Rad;
                return centre + radius * Vector2(std::cos(radians), std::sin(radians));
            };
            PlaceSpider(around(0.0f));
            Game().Press("<Keyboard>/shift");
            PhysicsStep();
            for (int step = 1; step <= 20 && IsAlive(creature); ++step) {
                PlaceSpider(around(25.0f * step));
                if (!LevelGoesOn()) return false;  // the creature went with the level
            }
            Game().Release("<Keyboard>/shift");
            PhysicsStep();
        }
        return !IsAlive(creature);
    }

    /// Catches every live creature, nearest first (a ring may take a neighbour along); the number dead after,
    /// or -1 when the spider died on the way.
    int CatchEveryCreature() {
        for (int tries = 0; tries < 64; ++tries) {
            Agents::AgentBase* next = NearestLiveCreature();
            if (!next) break;
            std::string name = next->name();
            if (!Catch(*next)) {
                if (!LevelGoesOn()) {
                    ADD_FAILURE() << "the spider died catching " << name;
                    return -1;
                }
                ADD_FAILURE() << name << " was never caught";
            }
        }
        int dead = 0;
        for (Agents::AgentBase* creature : Registry().All()) dead += StatsOf(*creature) && !IsAlive(*creature);
        return dead;
    }

    /// After the last catch: "Level Cleared" once, and `next` some 5 seconds of game time later.
    void ExpectClearedInto(const std::string& next) {
        const std::string level = Scene().name();
        EXPECT_EQ(_log->Count("Level Cleared"), 1) << level;
        for (int frame = 0; frame < 6 * 60 && Scene().name() == level; ++frame) Step();
        EXPECT_EQ(Scene().name(), next);
    }

    std::unique_ptr<engine::LogCapture> _log;
    int _spiderId = 0;
};

}  // namespace game_tests
