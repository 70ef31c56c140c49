/*
 * Nudges its object by a fixed-length offset whose direction turns with game time; no centre is
 * stored, so the offsets add up.
 */
#include "game/Utilities/SimpleTestMover.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Transform.h"

namespace Utilities {

void SimpleTestMover::FixedUpdate() {
    float phase = engine::Time::Now() * _frequency;
    engine::Vector3 position = transform().position();
    position.x += _amplitude * engine::Mathf::Sin(phase);
    // At frequency 0 the cosine stays 1, so y shifts by the full amplitude every step.
    position.y += _amplitude * engine::Mathf::Cos(phase);
    transform().SetPosition(position);
}

void SimpleTestMover::Describe(engine::FieldVisitor& v) {
    v.Field("_amplitude", _amplitude);
    v.Field("_frequency", _frequency);
}

}  // namespace Utilities
