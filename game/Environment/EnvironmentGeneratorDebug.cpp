// The last generation, drawn from the working lists while the debug view is on.
#include "engine/core/Color.h"
#include "engine/render/DebugDraw.h"
#include "game/Environment/EnvironmentGenerator.h"

namespace {

// The size is the full side, halved here to reach the corners: 0.5 puts them 0.25 from the centre
// on each axis.
void WireSquare(engine::Vector2 center, float size, engine::Color color) {
    engine::Vector2 half(size * 0.5f);
    engine::DebugDraw::Box(center - half, center + half, color);
}

engine::Vector3 At(engine::Vector2 p) { return {p.x, p.y, 0.0f}; }

}  // namespace

void EnvironmentGenerator::DrawDebug() const {
    using engine::Color;
    using engine::DebugDraw;
    engine::Vector2 g = Origin();
    DebugDraw::Box(g - spawnAreaSize * 0.5f, g + spawnAreaSize * 0.5f, Color{0, 1, 0, 1});
    DebugDraw::Circle(At(g), playerClearRadius, Color{1, 0, 0, 1});
    // Drawn at half the clearance, so the circles of two nodes touch when the nodes stand one full
    // clearance apart.
    for (engine::Vector2 node : pathNodes) DebugDraw::Circle(At(node), pathClearanceRadius * 0.5f, Color{0, 0, 1, 1});
    for (engine::Vector2 c : clusterCenters) DebugDraw::Circle(At(c), 1.0f, Color{0, 1, 1, 1});
    for (engine::Vector2 f : fencePositions) WireSquare(f, 0.5f, Color{1, 0.92156863f, 0.015686275f, 1});
    for (engine::Vector2 p : grassPositions) DebugDraw::Circle(At(p), 0.3f, Color{0, 1, 0, 1});
    for (engine::Vector2 e : enemyPositions) {
        WireSquare(e, 1.0f, Color{1, 0, 0, 1});
        // Shows the general spacing for each creature, even where its row set a
        // specificMinDistance that the placement used instead.
        DebugDraw::Circle(At(e), minEnemyDistance, Color{1, 0.5f, 0.5f, 0.3f});
    }
}
