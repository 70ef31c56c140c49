#pragma once
// A 50 x 50 level centred on the origin with one box and one circle obstacle, baked and installed.
#include <gtest/gtest.h>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBaker.h"

namespace navtest {

using engine::NavObstacle;
using engine::Vector2;
using engine::Vector3;

/// Box of 8 x 8 at the origin, circle of radius 3 at (12, 12); agent radius 0.5, cells of 0.2 (so obstacles
/// grow by 0.6 and positions come within a cell of the exact figure).
constexpr float kCellTolerance = 0.25f;

inline engine::NavMeshBuildSettings LevelSettings() {
    return {.center = {0, 0}, .size = {50, 50}, .agentRadius = 0.5f};
}

inline std::vector<NavObstacle> LevelObstacles() {
    return {NavObstacle::MakeBox({0, 0}, {8, 8}), NavObstacle::MakeCircle({12, 12}, 3)};
}

class NavLevelTest : public ::testing::Test {
protected:
    void SetUp() override { Rebake(LevelObstacles()); }
    void TearDown() override { engine::NavMesh::RemoveAll(); }

    engine::NavMeshData* Rebake(const std::vector<NavObstacle>& obstacles,
                                engine::NavMeshBuildSettings settings = LevelSettings()) {
        auto baked = engine::BakeNavMesh(settings, obstacles);
        EXPECT_TRUE(baked.Ok()) << (baked.Ok() ? "" : baked.ErrorMessage());
        if (!baked.Ok()) return nullptr;
        return engine::NavMesh::Install(this, std::move(baked.Value()));
    }
};

}  // namespace navtest
