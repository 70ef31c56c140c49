/*
 * Enters Counter and Mover in the shared registry, so scene data can name them.
 */
#include "TestComponents.h"

#include "engine/scene/ComponentRegistry.h"

namespace datatest {

void RegisterTestComponents() {
    auto& registry = ComponentRegistry::Instance();
    registry.Register<Counter>();
    registry.Register<Mover>();
}

}  // namespace datatest
