#pragma once
// The debug view's navigation layer: mesh edges (boundaries brighter) and the agents' paths, drawn each
// frame while the debug view is on.
#include <vector>

#include "engine/nav/NavMeshData.h"
#include "engine/scene/Engine.h"

namespace engine {

class NavDebugView final : public EngineSystem {
public:
    void LateFrame() override;

private:
    std::vector<NavMeshDebugEdge> _edges;
};

}  // namespace engine
