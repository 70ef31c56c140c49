#pragma once
// The settings of a particle system, grouped as in data: "main", "emission", "shape", "colorOverLifetime",
// "sizeOverLifetime". Enumerations are written as their numbers in data.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Gradient.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"

namespace engine {

/// World: particles stay where they were emitted when the object moves. Local: they move with it.
enum class ParticleSimulationSpace { Local = 0, World = 1 };
/// What the system does to its object once it has stopped and its last particle has died.
enum class ParticleStopAction { None = 0, Disable = 1, Destroy = 2 };
enum class ParticleStopBehavior { StopEmitting = 0, StopEmittingAndClear = 1 };
/// Point: from the shape's position in every direction of the plane. Circle: inside a disc of `radius`,
/// outwards. Cone: along the shape's local +z, spread by `angleDegrees` in its local x-z plane (turn the object
/// so +z lies in the plane). SpriteMesh: points inside the triangles of `sprite`, in every direction.
enum class ParticleShapeType { Point = 0, Circle = 1, Cone = 2, SpriteMesh = 3 };

/// A value drawn uniformly in [min, max] per particle (equal bounds: a constant).
struct MinMaxFloat {
    float min = 1.0f;
    float max = 1.0f;
    static MinMaxFloat Constant(float value) { return {value, value}; }
    void Describe(FieldVisitor& v, FieldRange range = {}) {
        v.Field("min", min, range);
        v.Field("max", max, range);
    }
};

struct ParticleMainModule {
    /// Seconds of one cycle; a system that does not loop stops emitting after it.
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    MinMaxFloat startLifetime = MinMaxFloat::Constant(5.0f);  ///< seconds
    MinMaxFloat startSpeed = MinMaxFloat::Constant(5.0f);     ///< world units per second
    MinMaxFloat startSize = MinMaxFloat::Constant(1.0f);      ///< diameter in world units
    Color startColor = Color::White();
    /// Multiplies 9.81 world units per second squared, downwards; 0 for none.
    float gravityModifier = 0.0f;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::World;
    /// Emission past this many live particles is dropped.
    int maxParticles = 1000;
    ParticleStopAction stopAction = ParticleStopAction::None;

    void Describe(FieldVisitor& v) {
        v.Field("duration", duration, FieldRange::AtLeast(0));
        v.Field("looping", looping);
        v.Field("playOnAwake", playOnAwake);
        v.Field("startLifetime", startLifetime, FieldRange::AtLeast(0));
        v.Field("startSpeed", startSpeed);
        v.Field("startSize", startSize, FieldRange::AtLeast(0));
        v.Field("startColor", startColor);
        v.Field("gravityModifier", gravityModifier);
        v.Field("simulationSpace", simulationSpace);
        v.Field("maxParticles", maxParticles, FieldRange::AtLeast(0));
        v.Field("stopAction", stopAction);
    }
};

/// A one-shot emission at `time` seconds into the cycle, repeated `cycles` times `interval` apart.
struct ParticleBurst {
    float time = 0.0f;
    /// Particles per burst; a fraction rounds to the nearest whole particle.
    float count = 30.0f;
    int cycles = 1;
    float interval = 0.01f;
    void Describe(FieldVisitor& v) {
        v.Field("time", time);
        v.Field("count", count, FieldRange::AtLeast(0));
        v.Field("cycles", cycles);
        v.Field("interval", interval, FieldRange::AtLeast(0));
    }
};

struct ParticleEmissionModule {
    bool enabled = true;
    /// Particles per second while playing.
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;

    int burstCount() const { return static_cast<int>(bursts.size()); }
    /// A default burst for an index past the end.
    ParticleBurst GetBurst(int index) const;
    /// Replaces the burst at `index`; an index at or past the end adds bursts up to it.
    void SetBurst(int index, const ParticleBurst& burst);
    void Describe(FieldVisitor& v) {
        v.Field("enabled", enabled);
        v.Field("rateOverTime", rateOverTime, FieldRange::AtLeast(0));
        v.Field("bursts", bursts);
    }
};

struct ParticleShapeModule {
    bool enabled = true;
    ParticleShapeType shapeType = ParticleShapeType::Circle;
    float radius = 1.0f;
    float angleDegrees = 25.0f;
    /// The mesh of SpriteMesh: a sprite made in code, or an image by path (its quad).
    std::shared_ptr<Sprite> sprite;
    std::string spritePath;
    /// The shape's offset and scale in the object's space.
    Vector3 position{0.0f};
    Vector3 scale{1.0f};

    void Describe(FieldVisitor& v) {
        v.Field("enabled", enabled);
        v.Field("shapeType", shapeType);
        v.Field("radius", radius, FieldRange::AtLeast(0));
        v.Field("angleDegrees", angleDegrees);
        v.Field("sprite", spritePath);
        v.Field("position", position);
        v.Field("scale", scale);
    }
};

struct ParticleColorOverLifetimeModule {
    bool enabled = false;
    /// Multiplies the start colour, from birth (0) to death (1).
    Gradient color;
    void Describe(FieldVisitor& v) {
        v.Field("enabled", enabled);
        v.Field("color", color);
    }
};

struct ParticleSizeOverLifetimeModule {
    bool enabled = false;
    /// Size multiplier at birth and at death, blended linearly.
    float startMultiplier = 1.0f;
    float endMultiplier = 0.0f;
    void Describe(FieldVisitor& v) {
        v.Field("enabled", enabled);
        v.Field("startMultiplier", startMultiplier);
        v.Field("endMultiplier", endMultiplier);
    }
};

}  // namespace engine
