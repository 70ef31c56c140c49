/*
 * Gives the navigation benchmarks the same input on each call: build settings for a square running
 * from 0 to 50 on both axes, and a list of obstacles to bake into it.
 */
#pragma once
// A 50 x 50 level with 60 obstacles (boxes, turned boxes, circles) laid out by a fixed seed.
#include <random>
#include <vector>

#include "engine/nav/NavObstacle.h"

namespace navbench {

inline engine::NavMeshBuildSettings LevelSettings() {
    return {.center = {25, 25}, .size = {50, 50}, .agentRadius = 0.5f};
}

inline std::vector<engine::NavObstacle> LevelObstacles(int count = 60) {
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> pos(2.0f, 48.0f), size(0.6f, 2.5f), angle(0.0f, 90.0f);
    std::vector<engine::NavObstacle> obstacles;
    for (int i = 0; i < count; ++i) {
        engine::Vector2 c{pos(rng), pos(rng)};
        // The index picks the kind in turn: 0 a circle, 1 an unturned box, 2 a turned box, so 60
        // obstacles hold 20 of each.
        if (i % 3 == 0) {
            obstacles.push_back(engine::NavObstacle::MakeCircle(c, size(rng) * 0.5f));
        } else {
            obstacles.push_back(engine::NavObstacle::MakeBox(c, {size(rng), size(rng)}, i % 3 == 1 ? 0 : angle(rng)));
        }
    }
    return obstacles;
}

}  // namespace navbench
