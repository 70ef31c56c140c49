#pragma once
// A scene as JSON, for --dump, bug reports and tests: every object with its world pose and every
// component's declared fields as they stand now.
#include <string>

#include "engine/core/Result.h"

namespace engine {

class Scene;

/// {"scene", "buildIndex", "objects": [{"id", "name", "tag", "active", "activeInHierarchy", "parent",
/// "position", "rotation", "components": [{"type", "enabled", "fields": {...}}]}]}, in creation order.
/// References appear as {"ref": instance id, "name": ...}, templates by name.
std::string SceneDumpText(const Scene& scene);
/// Writes SceneDumpText to `path`; fails naming the file.
Status WriteSceneDump(const Scene& scene, const std::string& path);

}  // namespace engine
