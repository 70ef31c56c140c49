#pragma once
// Copies of live object trees: engine::Instantiate(const GameObject&, params) once installed.
#include "engine/scene/Template.h"

namespace engine {

/// Makes engine::Instantiate(const GameObject&, ...) copy through CloneObject. DataSceneSource::Open
/// installs it; tests without a source call it themselves.
void InstallObjectCloner();

/// Copies `original` and its subtree with every component's current field values. References that
/// point inside the copied tree point at the copies; others keep their target. Code-added event
/// listeners are not copied (the data's are). The copy is built asleep, then treated like a template
/// instance (see InstantiateParams). Logs an error and returns null when a component type is not
/// registered (it could not be made again).
GameObject* CloneObject(const GameObject& original, const InstantiateParams& params = {});

}  // namespace engine
