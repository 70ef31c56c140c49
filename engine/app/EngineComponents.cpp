#include "engine/app/EngineComponents.h"

#include "engine/anim/AnimComponents.h"
#include "engine/di/LifetimeScope.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"

namespace engine {

void RegisterEngineComponents() {
    RegisterPhysicsComponents();
    RegisterNavComponents();
    di::RegisterDiComponents();
    RegisterRenderComponents();
    RegisterAnimComponents();
}

}  // namespace engine
