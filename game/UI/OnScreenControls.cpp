/*
 * At start, enables the canvas its reference points to, or logs an error naming the object when
 * that reference is empty.
 */
#include "game/UI/OnScreenControls.h"

#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/OnScreenStick.h"

namespace DefaultNamespace::Environment {

void OnScreenControls::Start() {
    if (engine::Canvas* canvas = _container.Get()) {
        canvas->SetEnabled(true);
    } else {
        // A missing canvas is only reported; the component stays in place and switches nothing on.
        engine::Log::Error("OnScreenControls on '{}': _container is not set", gameObject().name());
    }
}

void OnScreenControls::Describe(engine::FieldVisitor& v) {
    v.Field("_container", _container);
    v.Field("_stick", _stick);
}

}  // namespace DefaultNamespace::Environment
