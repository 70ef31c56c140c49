#include "game/Managers/NavMeshManager.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/GameObject.h"

namespace Managers {

void NavMeshManager::Initialize() { StartRoutine(BakeTaggedSurfaces()); }

engine::Routine NavMeshManager::BakeTaggedSurfaces() {
    co_await engine::NextFrame();

    // The list is taken once; each surface is looked up when its turn comes.
    std::vector<engine::GameObject*> found;
    engine::GameObject::FindGameObjectsWithTag("NavMesh", found);
    std::vector<engine::Ref<engine::GameObject>> tagged(found.begin(), found.end());

    for (const auto& handle : tagged) {
        engine::GameObject* object = handle.Get();
        if (!object) continue;  // destroyed while an earlier bake ran
        auto* surface = object->GetComponent<engine::NavMeshSurface>();
        if (!surface) {
            engine::Log::Error("NavMeshManager: '{}' is tagged \"NavMesh\" but has no NavMeshSurface; "
                               "the surfaces after it are not baked",
                               object->name());
            co_return;
        }
        // One bake at a time: the next starts only once this mesh is installed.
        co_await surface->BuildNavMeshAsync();
    }
}

}  // namespace Managers
