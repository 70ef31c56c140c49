/*
 * Puts Animator in the component registry, then fills the property table that clip reading looks
 * up.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterAnimComponents() {
    ComponentRegistry::Instance().Register<Animator>();
    RegisterBuiltInAnimatedProperties();
}

}  // namespace engine
