#pragma once
// Sounds attached to scene objects: the anchor follows a transform and ends with its object.
#include "engine/audio/AudioHandle.h"

namespace engine {

class Transform;

/// Follows `transform`'s world position while its object exists; the key is the transform itself, so
/// `AudioLibrary::Stop(name, transform)` finds the sounds played on it.
AudioAnchor AnchorOf(Transform& transform);

}  // namespace engine
