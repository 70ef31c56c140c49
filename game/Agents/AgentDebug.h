#pragma once
// The colours the species show their state in on the debug view (F3), and the line to the spider they
// draw in it.
#include <cmath>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/DebugDraw.h"

namespace Agents::AgentDebug {

inline constexpr engine::Color Green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr engine::Color Red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr engine::Color Yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

/// Only with a live spider (a finite distance to it); `player` is not read otherwise.
template <typename PlayerPositionFn>
void LineToPlayer(engine::Vector3 from, float distanceFromPlayer, PlayerPositionFn player, engine::Color color) {
    if (!engine::DebugDraw::IsEnabled() || !std::isfinite(distanceFromPlayer)) return;
    engine::Vector2 to = player();
    engine::DebugDraw::Line(from, engine::Vector3(to.x, to.y, 0.0f), color);
}

}  // namespace Agents::AgentDebug
