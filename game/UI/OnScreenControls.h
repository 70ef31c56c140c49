#pragma once
// Switches the canvas of the on-screen controls on when it starts, on every platform.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Canvas;
class OnScreenStick;
}  // namespace engine

namespace DefaultNamespace::Environment {

class OnScreenControls : public engine::Component {
    ENGINE_COMPONENT(OnScreenControls)
public:
    void Start() override;
    void Describe(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::Canvas> _container;
    /// Kept for the editor's sake; nothing of the game reads it.
    engine::Ref<engine::OnScreenStick> _stick;
};

}  // namespace DefaultNamespace::Environment
