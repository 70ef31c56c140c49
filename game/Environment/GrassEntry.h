#pragma once
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

/// One weighted row of the environment generator's grass: how likely its template is against the others.
struct GrassEntry {
    /// Relative weight in the weighted pick; not negative.
    float Weight = 0.0f;
    engine::TemplateRef<engine::GameObject> Prefab;

    void Describe(engine::FieldVisitor& v) {
        v.Field("Weight", Weight);
        v.Field("Prefab", Prefab);
    }
};
