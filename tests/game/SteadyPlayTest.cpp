// Long play in every shipped level, headless: once its pools and buffers have their working size a level
// plays on without reaching the heap, rings, shots and effects included; and instance trees made again in
// place play exactly as trees made afresh would.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GameScenario.h"
#include "engine/audio/NullAudioLibrary.h"
#include "engine/data/DataSceneSource.h"
#include "engine/data/SceneDump.h"
#include "engine/di/LifetimeScope.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TreeRecipe.h"
#include "game/Agents/AgentBase.h"
#include "game/Agents/ShooterComponent.h"
#include "game/Controllers/CommonStats.h"
#include "game/Managers/PlayerStats.h"
#include "game/Controllers/Player/DistanceHurtController.h"
#include "support/AllocationCounter.h"

namespace {

using testing_support::GameScenario;

const char* const kShippedLevels[] = {"Lobby", "Meadow", "Thicket", "ChinaShop", "Wilds"};

/// The spider walks a square with Draw held, a ring every lap; nobody can die, so the level neither ends nor
/// reloads, and every ring hurts instead.
class Walker {
public:
    explicit Walker(GameScenario& game) : _game(game) {
        // The headless audio keeps no log of a whole session's sounds.
        if (auto* audio = dynamic_cast<engine::NullAudioLibrary*>(&engine::AudioLibrary::Current()))
            audio->SetRecording(false);
        std::vector<DefaultNamespace::Controllers::CommonStats*> bodies;
        game.Scene().FindObjectsOfType(bodies, true);
        for (auto* body : bodies) body->SetHealth(1e9f);
        game.Press("<Keyboard>/shift");
    }
    void Walk(int frames) {
        const char* keys[] = {"<Keyboard>/d", "<Keyboard>/w", "<Keyboard>/a", "<Keyboard>/s"};
        for (int i = 0; i < frames; ++i, ++_frame) {
            if (_frame % 60 == 0) {
                _game.Release(keys[(_frame / 60 + 3) % 4]);
                _game.Press(keys[(_frame / 60) % 4]);
            }
            _game.Step();
        }
    }

private:
    GameScenario& _game;
    int _frame = 0;
};

TEST(SteadyPlayTest, EveryShippedLevelPlaysOnWithoutAllocating) {
    for (const char* level : kShippedLevels) {
        GameScenario game(level, 11);
        ASSERT_TRUE(game.Started()) << level;
        game.Step(30);  // the meshes bake, everything starts
        Walker walker(game);
        // Three quarters of a minute: every kind of ring and effect made, and the pools at the size of the most
        // of each alive at once (shots are made ready when their shooters start).
        walker.Walk(2700);
        bench_support::AllocationScope allocations;
        walker.Walk(900);
        EXPECT_EQ(allocations.Count(), 0u) << level << ": allocations in 15 seconds of play (set "
                                           << "SPIDER_ALLOCATION_TRACE=20 to see where)";
    }
}

TEST(SteadyPlayTest, BitesOnTheSpiderAllocateNothingOnceWarm) {
    GameScenario game("Meadow", 11);
    ASSERT_TRUE(game.Started());
    game.Step(30);
    Walker walker(game);
    walker.Walk(2700);
    auto* hurt = game.Scene().FindObjectOfType<Controllers::Player::DistanceHurtController>(true);
    auto* creature = game.Scene().FindObjectOfType<Agents::AgentBase>(true);
    ASSERT_TRUE(hurt && creature) << "the Meadow has a spider that can be bitten and a creature to bite it";
    // A creature kept on the spider bites at every cooldown: a hit, a red flash and a push back each time.
    auto bite = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            creature->transform().SetPosition(hurt->transform().position());
            walker.Walk(1);
        }
    };
    bite(90);  // the first bite makes what every bite after it reuses
    float firstBite = hurt->LastDamageTime();
    bench_support::AllocationScope allocations;
    bite(150);
    EXPECT_GT(hurt->LastDamageTime(), firstBite) << "the creature bit again while measured";
    EXPECT_EQ(allocations.Count(), 0u) << "allocations in bites on the spider (set SPIDER_ALLOCATION_TRACE=20)";
}

/// Calls `change` on every instance id in a scene dump (an object's id, its parent's, a reference), in
/// document order.
template <typename Change>
void VisitIds(nlohmann::json& value, Change&& change) {
    if (value.is_object()) {
        for (auto& [key, item] : value.items()) {
            if ((key == "id" || key == "parent" || key == "ref") && item.is_number_integer()) change(item);
            else VisitIds(item, change);
        }
    } else if (value.is_array()) {
        for (auto& item : value) VisitIds(item, change);
    }
}

/// A scene dump with its instance ids numbered by first appearance, so two runs of one process compare.
nlohmann::json Renumbered(const engine::Scene& scene) {
    nlohmann::json dump = nlohmann::json::parse(engine::SceneDumpText(scene));
    std::map<int, int> order;
    VisitIds(dump, [&](nlohmann::json& id) {
        id = order.try_emplace(id.get<int>(), static_cast<int>(order.size())).first->second;
    });
    return dump;
}

TEST(SteadyPlayTest, ALevelPlaysTheSameWithInstancesMadeAgainInPlaceOrAfresh) {
    auto play = [](bool recycle, uint64_t& remade) {
        engine::Scene::recycleInstances = recycle;
        GameScenario game("Thicket", 5);
        EXPECT_TRUE(game.Started());
        game.Step(30);
        Walker walker(game);
        walker.Walk(1200);
        remade = game.Scene().RemadeCount();
        return Renumbered(game.Scene());
    };
    // The first run of a process sets up what the game keeps for the whole run (the music's shuffle draws
    // from the seeded generator then): after it, runs of one seed compare.
    uint64_t remadeOn = 0, remadeOff = 0;
    play(false, remadeOff);
    nlohmann::json made = play(true, remadeOn);
    nlohmann::json afresh = play(false, remadeOff);
    engine::Scene::recycleInstances = true;
    EXPECT_GT(remadeOn, 0u) << "shots and ring effects came back from their destroyed predecessors";
    EXPECT_EQ(remadeOff, 0u);
    EXPECT_TRUE(made == afresh) << "the two runs' scenes differ";
}

/// A scene dump with its instance ids counted from the smallest in it: two runs of one process that made the
/// same objects in the same order compare equal, and one that made an object more, or in another order, not.
nlohmann::json Shifted(const engine::Scene& scene) {
    nlohmann::json dump = nlohmann::json::parse(engine::SceneDumpText(scene));
    int least = std::numeric_limits<int>::max();
    VisitIds(dump, [&](nlohmann::json& id) { least = std::min(least, id.get<int>()); });
    VisitIds(dump, [&](nlohmann::json& id) { id = id.get<int>() - least; });
    return dump;
}

TEST(SteadyPlayTest, CreaturesSpawnedInPlayAreTheSameBuiltFromTheirTemplatesDataOrFromTheFirstInstance) {
    auto play = [](bool fromRecipes, uint64_t& built) {
        engine::TreeRecipe::buildFromRecipes = fromRecipes;
        engine::Scene::recycleInstances = false;  // every instance built, none made again in place
        GameScenario game("Meadow", 5);
        EXPECT_TRUE(game.Started());
        game.Step(30);
        auto* source = dynamic_cast<engine::DataSceneSource*>(game.Engine().Source());
        const engine::TemplateAsset* fly = source ? source->Templates().Find("Fly") : nullptr;
        const engine::TemplateAsset* bee = source ? source->Templates().Find("Bee") : nullptr;
        std::vector<engine::di::LifetimeScope*> scopes;
        game.Scene().FindObjectsOfType(scopes, true);
        engine::di::Resolver* container = nullptr;
        for (auto* scope : scopes)
            if (scope->Container()) container = scope->Container();
        EXPECT_TRUE(fly && bee && container) << "no Fly or Bee template, or no scene scope in the Meadow";
        if (!fly || !bee || !container) return nlohmann::json();
        const uint64_t builtBefore = fly->BuiltCount() + bee->BuiltCount();
        Walker walker(game);
        // Waves round the spider while it draws rings, so the creatures wake, chase, get hurt and are dumped.
        for (int wave = 0; wave < 4; ++wave) {
            engine::Vector3 centre = game.Find<Managers::PlayerStats>()->transform().position();
            for (int i = 0; i < 6; ++i) {
                engine::InstantiateParams params;
                float angle = 1.047f * static_cast<float>(i) + 0.3f * static_cast<float>(wave);
                params.position = centre + 1.5f * engine::Vector3(std::cos(angle), std::sin(angle), 0.0f);
                container->Instantiate(i % 3 == 2 ? *bee : *fly, params);
            }
            walker.Walk(150);
        }
        built = fly->BuiltCount() + bee->BuiltCount() - builtBefore;
        return Shifted(game.Scene());
    };
    // The first run of a process sets up what the game keeps for the whole run: after it, runs compare.
    uint64_t builtFromData = 0, builtFromRecipes = 0;
    play(false, builtFromData);
    nlohmann::json fromData = play(false, builtFromData);
    nlohmann::json fromRecipes = play(true, builtFromRecipes);
    engine::TreeRecipe::buildFromRecipes = true;
    engine::Scene::recycleInstances = true;
    EXPECT_EQ(builtFromData, 24u);
    EXPECT_EQ(builtFromRecipes, 24u) << "an instance built from its recipe is a build all the same";
    ASSERT_FALSE(fromData.is_null());
    EXPECT_TRUE(fromData == fromRecipes) << "the two runs' scenes differ";
}

TEST(SteadyPlayTest, TheThicketsCaterpillarsFireOnlyShotsMadeReadyAtTheStart) {
    GameScenario game("Thicket", 11);
    ASSERT_TRUE(game.Started());
    game.Step(30);  // the caterpillars have started
    auto* source = dynamic_cast<engine::DataSceneSource*>(game.Engine().Source());
    const engine::TemplateAsset* spit = source ? source->Templates().Find("Spit") : nullptr;
    ASSERT_NE(spit, nullptr) << "the caterpillars' shot";
    std::vector<Agents::ShooterComponent*> shooters;
    game.Scene().FindObjectsOfType(shooters);
    ASSERT_EQ(shooters.size(), 2u) << "the Thicket's two caterpillars";
    ASSERT_GT(spit->PreparedCount(), 0) << "the shot's data says how many one shooter has in flight";
    const uint64_t builtAtStart = spit->BuiltCount();
    EXPECT_GE(builtAtStart, 2u * static_cast<uint64_t>(spit->PreparedCount())) << "each shooter made its own ready";

    // A minute of play; every shot seen in flight is counted once by its instance id.
    Walker walker(game);
    std::set<int> shots;
    size_t mostInFlight = 0;
    for (int second = 0; second < 60; ++second) {
        for (int frame = 0; frame < 60; ++frame) {
            walker.Walk(1);
            size_t inFlight = 0;
            for (auto& object : game.Scene().Objects()) {
                if (object->name() != "Spit" || object->IsDestroyRequested()) continue;
                shots.insert(object->GetInstanceID());
                ++inFlight;
            }
            mostInFlight = std::max(mostInFlight, inFlight);
        }
    }
    EXPECT_GT(shots.size(), builtAtStart) << "more shots were fired than were made ready: they came round again";
    EXPECT_LE(mostInFlight, builtAtStart);
    EXPECT_EQ(spit->BuiltCount(), builtAtStart) << "a shot was built during play: " << mostInFlight
                                                << " were in flight at once at most";
}

}  // namespace
