/*
 * Builds a scene's dependency scopes so that a parent's container exists before its children's.
 * InstallScopeBuilder hooks BuildScopes into scene loading; it collects the scopes and gives each
 * to BuildAfterParent, which climbs the parent chain within the scene before calling Build.
 */
#include "engine/di/ScopeBuilder.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/di/LifetimeScope.h"
#include "engine/scene/Engine.h"

namespace engine::di {

namespace {

Status BuildAfterParent(LifetimeScope& scope, Scene& scene, const std::vector<Scene*>& loaded,
                        std::vector<LifetimeScope*>& building) {
    // With a child listed before its parent, the child's turn builds the parent, and the parent's
    // own turn ends here.
    if (scope.IsBuilt()) return {};
    // `building` holds the scopes waiting for a parent. If A names B and B names A, the second
    // visit to A finds it here instead of recursing forever.
    if (std::find(building.begin(), building.end(), &scope) != building.end())
        return Error{fmt::format("cannot build {}: its chain of parents leads back to it", scope.Where())};
    LifetimeScope* parent = scope.FindParent(loaded);
    if (!scope.ParentTypeName().empty()) {
        if (!parent)
            return Error{fmt::format("cannot build {}: parent scope '{}' is not in any loaded scene", scope.Where(),
                                     scope.ParentTypeName())};
        // A parent later in the same scene goes first; one elsewhere was built with its own scene.
        if (!parent->IsBuilt() && &parent->gameObject().scene() == &scene) {
            building.push_back(&scope);
            Status built = BuildAfterParent(*parent, scene, loaded, building);
            building.pop_back();
            if (!built) return built;
        }
        // Reached by an unbuilt parent in another scene, which the recursion above leaves alone.
        if (!parent->IsBuilt())
            return Error{fmt::format("cannot build {}: parent scope '{}' is not built", scope.Where(),
                                     scope.ParentTypeName())};
    }
    return scope.Build(parent);
}

}  // namespace

Status BuildScopes(Scene& scene, const std::vector<Scene*>& loadedScenes) {
    std::vector<LifetimeScope*> scopes;
    for (auto& object : scene.Objects())
        if (!object->IsDestroyRequested()) object->GetComponents<LifetimeScope>(scopes);
    std::vector<LifetimeScope*> building;
    for (LifetimeScope* scope : scopes)
        if (Status built = BuildAfterParent(*scope, scene, loadedScenes, building); !built) return built;
    return {};
}

void InstallScopeBuilder(Engine& engine) {
    engine.AddSceneBuilder([&engine](Scene& scene) { return BuildScopes(scene, engine.Scenes()); });
}

}  // namespace engine::di
