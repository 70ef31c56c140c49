// A level's start in real-time play: the frames go on while its navigation mesh bakes, and its spider and
// creatures start when the mesh arrives. The bake here is held back until the test lets it go, so a frame
// that waited for it would show.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "GameScenario.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBaker.h"
#include "engine/nav/NavMeshSurface.h"
#include "game/Agents/AgentBase.h"
#include "game/Managers/PlayerStats.h"

namespace {

using testing_support::GameScenario;

/// A bake that starts only once released, or after a few seconds (then `timedOut`: something waited for it).
class HeldBake {
public:
    HeldBake() : _released(_release.get_future().share()) {}
    ~HeldBake() { Release(); }
    engine::NavMeshSurface::BakeFunction Function() {
        auto released = _released;
        auto timedOut = _timedOut;
        auto started = _started;
        return [released, timedOut, started](const engine::NavMeshBuildSettings& settings,
                                             const std::vector<engine::NavObstacle>& obstacles) {
            *started = true;
            if (released.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) *timedOut = true;
            return engine::BakeNavMesh(settings, obstacles);
        };
    }
    void Release() {
        if (_done) return;
        _done = true;
        _release.set_value();
    }
    bool TimedOut() const { return *_timedOut; }
    bool Started() const { return *_started; }

private:
    std::promise<void> _release;
    std::shared_future<void> _released;
    std::shared_ptr<std::atomic<bool>> _timedOut = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<bool>> _started = std::make_shared<std::atomic<bool>>(false);
    bool _done = false;
};

std::vector<engine::Vector3> CreaturePositions(engine::Scene& scene) {
    std::vector<Agents::AgentBase*> creatures;
    scene.FindObjectsOfType(creatures);
    std::vector<engine::Vector3> positions;
    for (auto* creature : creatures) positions.push_back(creature->transform().position());
    return positions;
}

TEST(LevelStartBakeTest, NoFrameOfALevelsStartWaitsForItsBake) {
    for (const char* level : {"Meadow", "Wilds"}) {
        SCOPED_TRACE(level);
        engine::LogCapture log;
        GameScenario game(level, 3, "data", {}, {}, /*waitForBakes*/ false);
        ASSERT_TRUE(game.Started());
        HeldBake bake;
        std::vector<engine::NavMeshSurface*> surfaces;
        game.Scene().FindObjectsOfType(surfaces, true);
        ASSERT_FALSE(surfaces.empty());
        for (auto* surface : surfaces) surface->SetBakeFunction(bake.Function());

        // A second of play with the bake held: every frame returns, nothing moves, nothing complains.
        auto* spider = game.Find<Managers::PlayerStats>();
        ASSERT_NE(spider, nullptr);
        game.Step(2);
        engine::Vector3 spiderAt = spider->transform().position();
        std::vector<engine::Vector3> creaturesAt = CreaturePositions(game.Scene());
        game.Press("<Keyboard>/d");
        game.Step(60);
        EXPECT_TRUE(bake.Started()) << "the level asked for its mesh";
        EXPECT_EQ(engine::NavMesh::installedCount(), 0);
        EXPECT_EQ(spider->transform().position(), spiderAt) << "the spider walks only on its mesh";
        EXPECT_EQ(CreaturePositions(game.Scene()), creaturesAt) << "creatures wait for their mesh";

        // Let go, the mesh arrives within a few frames (the worker's own time), and everything starts.
        bake.Release();
        for (int frame = 0; frame < 600 && engine::NavMesh::installedCount() == 0; ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            game.Step();
        }
        ASSERT_GT(engine::NavMesh::installedCount(), 0);
        game.Step(60);
        EXPECT_NE(spider->transform().position(), spiderAt) << "the spider walks once its mesh is in";
        EXPECT_NE(CreaturePositions(game.Scene()), creaturesAt) << "creatures move once their mesh is in";
        EXPECT_FALSE(bake.TimedOut()) << "a frame waited for the held bake";
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "errors while the mesh was away";
    }
}

}  // namespace
