#pragma once
#include "engine/di/IInitializable.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace Managers {

/// Bakes the level's navigation surfaces at start: a frame after its scope is built (so generated props
/// count), every active object tagged "NavMesh", one bake at a time. Registered only as an entry point.
class NavMeshManager : public engine::Component, public engine::di::IInitializable {
    ENGINE_COMPONENT(NavMeshManager)
public:
    /// Starts the bakes and returns at once; nothing tells when they are done.
    void Initialize() override;

private:
    engine::Routine BakeTaggedSurfaces();
};

}  // namespace Managers
