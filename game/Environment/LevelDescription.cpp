/*
 * Hands a level's two texts to the field visitor, keyed by their member names.
 */
#include "game/Environment/LevelDescription.h"

#include "engine/scene/Fields.h"

namespace DefaultNamespace::Environment {

void LevelDescription::Describe(engine::FieldVisitor& v) {
    v.Field("_name", _name);
    v.Field("_description", _description);
}

}  // namespace DefaultNamespace::Environment
