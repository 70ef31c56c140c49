#pragma once
// Particles: emitted over time and in bursts from a shape, moved by their speed and gravity, coloured and
// sized over their life, drawn as soft dots or as a sprite. Simulated every frame in Update.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/ParticleModules.h"
#include "engine/render/RendererComponent.h"

namespace engine {

struct Particle {
    Vector3 position{0.0f};  ///< world or local, after the system's simulation space
    Vector3 velocity{0.0f};
    float lifetime = 1.0f;   ///< seconds from birth to death
    float age = 0.0f;
    float size = 1.0f;
    Color color = Color::White();
};

class ParticleSystem final : public RendererComponent {
    ENGINE_COMPONENT(ParticleSystem)
public:
    ParticleSystem();

    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;
    ParticleColorOverLifetimeModule colorOverLifetime;
    ParticleSizeOverLifetimeModule sizeOverLifetime;

    /// Starts (or goes on) emitting from the start of a cycle; with children, every particle system below
    /// this object too. Playing an already playing system changes nothing.
    void Play(bool withChildren = true);
    /// Ends emission; StopEmittingAndClear also removes the live particles at once.
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    /// Removes the live particles, emission goes on.
    void Clear(bool withChildren = true);
    /// Emits `count` particles at once, playing or not.
    void Emit(int count);

    /// From Play until Stop, or until a non-looping cycle has ended and its last particle died.
    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _playing && !_emissionEnded; }
    /// Whether it emits or still shows particles.
    bool IsAlive() const { return isEmitting() || !_particles.empty(); }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }
    /// Seconds into the current cycle.
    float time() const { return _time; }

    /// Particle picture by asset path; empty draws round dots.
    const std::string& particleSprite() const { return _particleSprite; }
    void SetParticleSprite(std::string path) { _particleSprite = std::move(path); }
    /// Seeds this system's own generator (particles never draw from the game's random numbers).
    void SetRandomSeed(uint32_t seed);

    /// Advances by `deltaSeconds` (Update does it with the frame delta).
    void Simulate(float deltaSeconds);

    void OnEnable() override;
    void Update() override;
    /// Particles move every step: tested every frame rather than kept in the renderer grid.
    bool HasSteadyBounds() const override { return false; }
    Bounds bounds() const override;
    void Draw(RenderContext& context) override;
    void Describe(FieldVisitor& v) override;

private:
    void TakeRoom();
    void EmitOne();
    void Bursts(float from, float to);
    void Age(float dt);
    void Finish();
    float NextFloat();
    Vector3 SampleShape(Vector3& direction);
    Vector3 SampleSpriteMesh();
    Vector3 ToWorld(Vector3 p) const;
    void DrawDots(RenderContext& ctx);

    std::vector<Particle> _particles;
    std::string _particleSprite;
    bool _playing = false;
    bool _emissionEnded = false;
    bool _hasPlayed = false;
    float _time = 0.0f;
    float _emitDebt = 0.0f;
    uint32_t _rng;
    // Cumulative triangle areas of the shape sprite, rebuilt when the sprite changes.
    /// Triangles a sampled mesh usually has at most (a ring's fill), for the area table's first room.
    static constexpr size_t kFirstAreaRoom = 512;
    const Sprite* _areaSprite = nullptr;
    size_t _areaVertexCount = 0;
    std::vector<float> _areaSums;
    Vector2 _boundsMin{0.0f}, _boundsMax{0.0f};
};

}  // namespace engine
