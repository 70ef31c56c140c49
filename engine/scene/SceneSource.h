#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

class Scene;

/// Where scenes come from (the data layer). A scene is checked whole before any object is made.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    /// Scene names in build order; a scene's position is its build index.
    virtual const std::vector<std::string>& BuildOrder() const = 0;
    virtual bool Has(std::string_view name) const = 0;
    /// Makes the scene's objects (their activation deferred) or fails naming the file and the fault,
    /// having made nothing.
    virtual Status Populate(std::string_view name, Scene& scene) = 0;
};

}  // namespace engine
