#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Room.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace engine {

ParticleBurst ParticleEmissionModule::GetBurst(int index) const {
    if (index < 0 || index >= burstCount()) return {};
    return bursts[static_cast<size_t>(index)];
}

void ParticleEmissionModule::SetBurst(int index, const ParticleBurst& burst) {
    if (index < 0) return;
    if (index >= burstCount()) bursts.resize(static_cast<size_t>(index) + 1);
    bursts[static_cast<size_t>(index)] = burst;
}

// Each system draws its own seed from the run, so a replayed run scatters the same particles.
ParticleSystem::ParticleSystem() { SetRandomSeed(Random::NextSeed("ParticleSystem")); }

// Zero is replaced because xorshift can never leave a zero state and would return 0 forever.
void ParticleSystem::SetRandomSeed(uint32_t seed) { _rng = seed ? seed : 1u; }

float ParticleSystem::NextFloat() {
    // xorshift32: cheap, and apart from the game's own generator.
    _rng ^= _rng << 13;
    _rng ^= _rng >> 17;
    _rng ^= _rng << 5;
    // Keeps the top 24 bits, which a float holds exactly; the largest result is 16777215 /
    // 16777216, so 1 is never returned.
    return static_cast<float>(_rng >> 8) / 16777216.0f;
}

namespace {
/// The systems of an object and its children, in kept room: every new silk line plays and stops its effects.
/// Only calls that do not recurse into children use it, so one buffer serves them all.
std::vector<ParticleSystem*>& SystemsIn(const GameObject& object, bool includeInactive) {
    static std::vector<ParticleSystem*> kept;
    kept.clear();
    object.GetComponentsInChildren(kept, includeInactive);
    return kept;
}
}  // namespace

void ParticleSystem::Play(bool withChildren) {
    if (withChildren) {
        auto& systems = SystemsIn(gameObject(), false);
        for (ParticleSystem* s : systems) s->Play(false);
        if (std::find(systems.begin(), systems.end(), this) != systems.end()) return;
    }
    if (_playing && !_emissionEnded) return;
    SetHookAsleep(kUpdateHook, false);
    _playing = true;
    _emissionEnded = false;
    _hasPlayed = true;
    _time = 0.0f;
    _emitDebt = 0.0f;
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    if (withChildren) {
        auto& systems = SystemsIn(gameObject(), true);
        for (ParticleSystem* s : systems)
            if (s != this) s->Stop(false, behavior);
    }
    _playing = false;
    _emissionEnded = true;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) _particles.clear();
}

void ParticleSystem::Clear(bool withChildren) {
    if (withChildren) {
        std::vector<ParticleSystem*> systems;
        gameObject().GetComponentsInChildren(systems, true);
        for (ParticleSystem* s : systems)
            if (s != this) s->Clear(false);
    }
    _particles.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(_particles.size()) >= std::max(0, main.maxParticles)) return;
    auto sample = [this](const MinMaxFloat& r) { return r.min + (r.max - r.min) * NextFloat(); };
    Particle p;
    Vector3 direction(0.0f);
    Vector3 local = SampleShape(direction);
    float speed = sample(main.startSpeed);
    if (main.simulationSpace == ParticleSimulationSpace::World) {
        p.position = ToWorld(local);
        p.velocity = transform().rotation() * direction * speed;
    } else {
        p.position = local;
        p.velocity = direction * speed;
    }
    p.lifetime = std::max(1e-4f, sample(main.startLifetime));
    p.size = sample(main.startSize);
    p.color = main.startColor;
    SetHookAsleep(kUpdateHook, false);
    _particles.push_back(p);
}

Vector3 ParticleSystem::ToWorld(Vector3 p) const { return transform().TransformPoint(p); }

// The particles a system holds at once: what its rate keeps alive over one lifetime and what its bursts add,
// within its limit (and a bound, so a system that is rarely full takes no large block). Taken when the system
// is made, a creature's first stun, long into a level, plays without reaching the heap.
void ParticleSystem::TakeRoom() {
    constexpr float kMostRoom = 256.0f;
    float alive = std::ceil(emission.rateOverTime * main.startLifetime.max) + 1.0f;
    for (const ParticleBurst& burst : emission.bursts)
        alive += burst.count * static_cast<float>(std::max(1, burst.cycles));
    float room = std::clamp(alive, 0.0f, std::min(kMostRoom, static_cast<float>(std::max(0, main.maxParticles))));
    MakeRoom(_particles, static_cast<size_t>(room));
    // A system that samples a mesh has room for a usual one's triangles before its first burst, so one made
    // again in this memory that never burst before does not reach the heap in play.
    if (shape.enabled && shape.shapeType == ParticleShapeType::SpriteMesh) MakeRoom(_areaSums, kFirstAreaRoom);
}

void ParticleSystem::OnEnable() {
    RendererComponent::OnEnable();
    TakeRoom();
    if (main.playOnAwake && !_playing) Play(false);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime); }

void ParticleSystem::Simulate(float dt) {
    // Stopped with nothing left and no stop action owed (a creature's idle effect): nothing happens until
    // a Play or an Emit, which wake the frame hook again.
    if (!_playing && !_hasPlayed && _particles.empty()) {
        SetHookAsleep(kUpdateHook, true);
        return;
    }
    if (dt < 0.0f) dt = 0.0f;
    if (isEmitting()) {
        float from = _time, to = _time + dt;
        if (emission.enabled) {
            Bursts(from, to);
            _emitDebt += emission.rateOverTime * dt;
            int whole = static_cast<int>(_emitDebt);
            _emitDebt -= static_cast<float>(whole);
            Emit(whole);
        }
        _time = to;
        if (_time >= main.duration) {
            if (main.looping && main.duration > 0.0f) {
                _time = std::fmod(_time, main.duration);
                // The bursts of the new cycle that already passed.
                if (emission.enabled) Bursts(0.0f, _time);
            } else {
                _emissionEnded = true;
            }
        }
    }
    Age(dt);
    if (_playing && _emissionEnded && _particles.empty()) _playing = false;
    if (_hasPlayed && !_playing && _particles.empty()) Finish();
}

void ParticleSystem::Bursts(float from, float to) {
    for (const ParticleBurst& b : emission.bursts) {
        for (int cycle = 0; cycle < std::max(1, b.cycles); ++cycle) {
            float at = b.time + static_cast<float>(cycle) * b.interval;
            // The range includes its start but not its end, so a burst on the border of two steps
            // fires once. A count of 2.5 emits 3.
            if (at >= from && at < to)
                Emit(static_cast<int>(std::floor(b.count + 0.5f)));
        }
    }
}

// Survivors are moved down over the dead in the same vector, which keeps their order; `kept` never
// passes `i`, so no unread particle is overwritten.
void ParticleSystem::Age(float dt) {
    Vector3 gravity(0.0f, -9.81f * main.gravityModifier * dt, 0.0f);
    size_t kept = 0;
    bool first = true;
    for (size_t i = 0; i < _particles.size(); ++i) {
        Particle p = _particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += gravity;
        p.position += p.velocity * dt;
        float t = p.age / p.lifetime;
        // Colour is rebuilt from the current start colour each step, so changing that setting also
        // recolours live particles.
        p.color = main.startColor;
        if (colorOverLifetime.enabled) p.color = p.color * colorOverLifetime.color.Evaluate(t);
        _particles[kept++] = p;
        Vector2 at(p.position.x, p.position.y);
        // The first survivor resets the box. With none left the old box remains, but bounds() does
        // not read it then.
        _boundsMin = first ? at : glm::min(_boundsMin, at);
        _boundsMax = first ? at : glm::max(_boundsMax, at);
        first = false;
    }
    _particles.resize(kept);
}

void ParticleSystem::Finish() {
    // Once per play: the stop action runs when the last particle of a stopped system has gone.
    _hasPlayed = false;
    switch (main.stopAction) {
        case ParticleStopAction::Destroy: engine::Destroy(&gameObject()); break;
        case ParticleStopAction::Disable: gameObject().SetActive(false); break;
        case ParticleStopAction::None: break;
    }
}

}  // namespace engine
