#include "engine/physics/PhysicsSystem2D.h"

#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

void PhysicsSystem2D::PhysicsStep() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    // A callback may load a scene only at the end of the frame, so the list holds still meanwhile.
    for (Scene* scene : engine->Scenes()) {
        if (auto* world = scene->FindService<PhysicsWorld2D>()) world->Step();
    }
}

}  // namespace engine
