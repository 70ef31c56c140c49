/*
 * Makes component types known to the engine through one registration call per module, so a new
 * module with components of its own needs a call added here.
 */
#include "engine/app/EngineComponents.h"

#include "engine/anim/AnimComponents.h"
#include "engine/di/LifetimeScope.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"

namespace engine {

void RegisterEngineComponents() {
    RegisterPhysicsComponents();
    RegisterNavComponents();
    di::RegisterDiComponents();
    RegisterRenderComponents();
    RegisterAnimComponents();
    RegisterUiComponents();
}

}  // namespace engine
