/*
 * Forwards the frame start to bake completion and the physics step to the agents, and tracks
 * whether a system exists.
 */
#include "engine/nav/NavSystem.h"

#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

namespace {
// A count rather than a flag: destroying one of two systems leaves IsRunning true.
int g_systems = 0;
}

NavSystem::NavSystem() { ++g_systems; }
NavSystem::~NavSystem() { --g_systems; }

bool NavSystem::IsRunning() { return g_systems > 0; }

void NavSystem::BeginFrame() { NavMeshSurface::CompleteBakes(_waitForBakes); }

void NavSystem::PhysicsStep() { NavMeshAgent::StepAll(Time::deltaTime); }

void RegisterNavComponents() {
    auto& registry = ComponentRegistry::Instance();
    registry.Register<NavMeshSurface>();
    registry.Register<NavMeshAgent>();
}

}  // namespace engine
