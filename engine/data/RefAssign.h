#pragma once
// Internal: stores a found object into a typed reference field, whichever of object or component the
// data pointed at.
#include <string>

#include "engine/scene/Fields.h"

namespace engine::data {

/// A GameObject field takes an object (or a component's object); a component field takes a component of
/// its type, or the first one of its type on a referenced object. False with the reason otherwise.
bool AssignRef(const RefSlot& slot, Object* target, std::string& error);

}  // namespace engine::data
