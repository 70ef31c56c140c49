#pragma once
// The silk line's effects: the rope start at the first point of every line, the cut where a line is cut,
// and for each closed ring a fill fading out over 5 seconds with one burst of particles per square unit.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace engine {
class ParticleSystem;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace Managers {

class VFXManager : public engine::Component {
    ENGINE_COMPONENT(VFXManager)
public:
    /// What one ring left behind; both null when the ring could not be triangulated.
    struct RingEffects {
        engine::ParticleSystem* particles = nullptr;
        engine::SpriteRenderer* fill = nullptr;
        float areaWorld = 0.0f;
    };

    /// Seconds the ring's fill takes to fade out.
    static constexpr float RingFadeSeconds = 5.0f;

    /// Moves the shared rope-start effect to `pos` and plays it with its children.
    void SpawnRopeStart(engine::Vector2 pos);
    /// Stops the rope-start effect with its children and removes the particles shown.
    void DestroyRopeStart();
    /// Moves the shared cut effect to `from`, turns its local z along from -> to, and replays it.
    void SpawnCutEffects(engine::Vector2 from, engine::Vector2 to);
    /// Fill and particle burst over the Delaunay triangulation of the ring (its convex hull). A ring whose
    /// points lie on one line has none and shows nothing.
    RingEffects SpawnRingEffects(std::span<const engine::Vector2> ring);
    RingEffects SpawnRingEffects(const std::vector<engine::Vector2>& ring) {
        return SpawnRingEffects(std::span<const engine::Vector2>(ring));
    }

    /// Delaunay triangles of `points`, three indices each, covering their convex hull. False (and no
    /// triangles) for fewer than three points not all on one line, or more than 16-bit indices can hold.
    static bool Triangulate(std::span<const engine::Vector2> points, std::vector<uint16_t>& triangles);
    /// Total area of the triangles, square world units.
    static float CalculateMeshArea(std::span<const engine::Vector2> vertices, std::span<const uint16_t> triangles);

    void Awake() override;
    void Describe(engine::FieldVisitor& v) override;

private:
    /// A sprite for a new ring's fill: one that no fill or burst shows any more, or a new one. The fills come
    /// and go every few seconds, so a handful of sprites serve them all.
    std::shared_ptr<engine::Sprite> RingSprite();

    engine::Ref<engine::ParticleSystem> _lineCutEffect;
    engine::TemplateRef<engine::ParticleSystem> _ropeRingEffect;
    engine::TemplateRef<engine::SpriteRenderer> _ropeRingEffectSprite;
    engine::Ref<engine::ParticleSystem> _ropeStartEffect;
    std::vector<std::shared_ptr<engine::Sprite>> _ringSprites;
    std::vector<uint16_t> _triangles;    // room for one ring's triangulation, kept
    std::vector<engine::Vector2> _pixels;  // and for its vertices in the sprite's pixel space
};

}  // namespace Managers
