#pragma once
// What the level benchmarks share: the spider walking a slow square (the camera, rope and contact tests all
// get work) and the scene's container, for creating things the way the game does.
#include <vector>

#include "engine/app/Application.h"
#include "engine/di/LifetimeScope.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Scene.h"

namespace bench_support {

/// Before frame `frame`: one second along each side, right, up, left, down.
inline void WalkASquare(engine::Application& app, int frame) {
    static const char* const keys[] = {"<Keyboard>/d", "<Keyboard>/w", "<Keyboard>/a", "<Keyboard>/s"};
    if (frame % 60 != 0) return;
    (void)app.input().SetControlValue(keys[(frame / 60 + 3) % 4], 0.0f);
    (void)app.input().SetControlValue(keys[(frame / 60) % 4], 1.0f);
}

/// The first lifetime scope of the scene that has built its container; null when none has.
inline engine::di::Resolver* SceneContainer(engine::Scene& scene) {
    std::vector<engine::di::LifetimeScope*> scopes;
    scene.FindObjectsOfType(scopes, true);
    for (auto* scope : scopes)
        if (scope->Container()) return scope->Container();
    return nullptr;
}

}  // namespace bench_support
