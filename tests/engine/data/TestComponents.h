#pragma once
// Small components with one field of every kind the data format knows, for the data-layer tests.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/EventList.h"
#include "engine/scene/GameObject.h"

namespace datatest {

using namespace engine;

enum class Gait { Idle = 0, Walk = 1, Run = 2 };

struct Limits {
    float min = 0, max = 1;
    void Describe(FieldVisitor& v) {
        v.Field("min", min);
        v.Field("max", max);
    }
};

/// Counts what listeners and tests do to it.
class Counter final : public Component {
    ENGINE_COMPONENT(Counter)
public:
    int hits = 0;
    float scale = 1;
    bool awoke = false;
    void Awake() override { awoke = true; }
    void Describe(FieldVisitor& v) override { v.Field("_hits", hits); }
    void DescribeMethods(MethodBinder& b) override {
        b.Method("Add", std::function<void(int)>([this](int n) { hits += n; }));
        b.Method("Clear", std::function<void()>([this] { hits = 0; }));
        b.Method("Scale", std::function<void(float)>([this](float s) { scale = s; }));
    }
};

class Mover final : public Component {
    ENGINE_COMPONENT(Mover)
public:
    float speed = 1;
    int count = 0;
    bool flag = false;
    std::string label;
    Vector2 direction{0.0f};
    Vector3 offset{0.0f};
    Color tint;
    Rect area;
    Gait gait = Gait::Idle;
    float radius = 1;
    Vector2 size{1.0f};
    Ref<GameObject> target;
    Ref<Counter> counter;
    std::vector<float> weights;
    std::vector<Ref<GameObject>> points;
    Limits limits;
    std::vector<Limits> stages;
    TemplateRef<GameObject> spawn;
    TemplateRef<Counter> counterTemplate;
    EventList<> onHit;

    // What the creation hook saw: references must be wired before anything wakes.
    bool awoke = false;
    bool targetSetAtAwake = false;
    void Awake() override {
        awoke = true;
        targetSetAtAwake = static_cast<bool>(target);
    }

    void Describe(FieldVisitor& v) override {
        v.Field("_speed", speed);
        v.Field("_count", count);
        v.Field("_flag", flag);
        v.Field("_label", label);
        v.Field("_direction", direction);
        v.Field("_offset", offset);
        v.Field("_tint", tint);
        v.Field("_area", area);
        v.Field("_gait", gait, FieldRange::Enum(Gait::Idle, Gait::Run));
        v.Field("_radius", radius, FieldRange::AtLeast(0));
        v.Field("_size", size, FieldRange::AtLeast(0));
        v.Field("_target", target);
        v.Field("_counter", counter);
        v.Field("_weights", weights);
        v.Field("_points", points);
        v.Field("_limits", limits);
        v.Field("_stages", stages);
        v.Field("_spawn", spawn);
        v.Field("_counterTemplate", counterTemplate);
        v.EventField("_onHit", onHit);
    }
};

// Field by field: g++ 12 warns (-Wmissing-field-initializers) on designated initialisers of
// InstantiateParams, whose optional members have no default member initialiser.
inline InstantiateParams InScene(Scene* scene) {
    InstantiateParams p;
    p.scene = scene;
    return p;
}
inline InstantiateParams At(Scene* scene, Vector3 position) {
    InstantiateParams p = InScene(scene);
    p.position = position;
    return p;
}
inline InstantiateParams Under(Transform* parent) {
    InstantiateParams p;
    p.parent = parent;
    return p;
}

/// Registers the test types; harmless to call again.
void RegisterTestComponents();

/// Where the fixture data lives (tests run from the repository root).
inline constexpr const char* kFixtures = "tests/engine/data/fixtures";

}  // namespace datatest
