/*
 * Turns navigation mesh edges and agent paths into coloured debug lines, using one buffer for both
 * in turn.
 */
#include "engine/app/NavDebugView.h"

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/DebugDraw.h"

namespace engine {

void NavDebugView::LateFrame() {
    // Leaves before gathering anything, so a hidden view skips that work.
    if (!DebugDraw::IsEnabled()) return;
    _edges.clear();
    NavMesh::DebugEdges(_edges);
    for (auto& edge : _edges) {
        Color color = edge.isBoundary ? Color{0.2f, 0.9f, 1.0f, 0.9f} : Color{0.2f, 0.6f, 1.0f, 0.25f};
        DebugDraw::Line(edge.a, edge.b, color);
    }
    // Emptied so the mesh edges are not drawn again as paths.
    _edges.clear();
    NavMeshAgent::DebugPaths(_edges);
    for (auto& segment : _edges) DebugDraw::Line(segment.a, segment.b, {1.0f, 0.5f, 0.1f, 1.0f});
}

}  // namespace engine
