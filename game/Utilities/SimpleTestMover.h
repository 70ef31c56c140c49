#pragma once
#include "engine/scene/Component.h"

namespace Utilities {

/// Sways its object for trying things out in a scene: each physics step adds
/// (A sin(t f), A cos(t f)) to the position, t the game time.
class SimpleTestMover : public engine::Component {
    ENGINE_COMPONENT(SimpleTestMover)
public:
    void FixedUpdate() override;
    void Describe(engine::FieldVisitor& v) override;

private:
    float _amplitude = 0.0f;
    float _frequency = 0.0f;
};

}  // namespace Utilities
