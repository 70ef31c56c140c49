/*
 * Flies a shot one physics step at a time and decides when it ends. Inject and Awake gather
 * references, Start finds the silk line through the injected spider and arms the lifetime timer,
 * and FixedUpdate relies on all of them. GetNextPosition turns the transform first, so both the
 * silk test and the move use the new heading.
 */
#include "game/Projectiles/Projectile.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/di/Resolver.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/Managers/PlayerStats.h"
#include "game/WireComponent.h"

namespace Projectiles {

namespace {
// How close the walkable ground must be for a projectile past its lifetime to stay.
constexpr float GroundReachWorld = 1.0f;
}  // namespace

void Projectile::Inject(engine::di::Resolver& resolver) { _player.Reset(resolver.TryResolve<Managers::PlayerStats>()); }

void Projectile::Awake() { _spriteRenderer.Reset(gameObject().GetComponentInChildren<engine::SpriteRenderer>(true)); }

void Projectile::Start() {
    // The silk line is looked up on the spider's own object; if none is there, `_wire` stays null
    // and the silk test is skipped.
    if (Managers::PlayerStats* player = _player.Get()) {
        _wire.Reset(player->GetComponent<WireComponent>());
    } else {
        engine::Log::Error("Projectile '{}': no spider was injected (made without the container?); the silk line "
                           "cannot stop it",
                           name());
    }
    _rotateDirection = engine::Random::Value() > 0.5f ? 1.0f : -1.0f;
    _selfDestructTimer.Set(selfDestructDelay);
}

// Once the timer has expired the ground is sampled on each step, so an old shot lives on until it
// leaves the walkable area.
void Projectile::FixedUpdate() {
    // Lifetime: the removal waits for the end of the frame, so the rest of this step still runs.
    if (_selfDestructTimer.IsExpired() && !IsOnNavMesh()) DestroyObject();

    auto [forward, sideways] = GetNextPosition(engine::Time::fixedDeltaTime);

    // The silk line stops it only while it is being drawn.
    WireComponent* wire = _wire.Get();
    if (wire && wire->IsDrawing()) {
        engine::Vector2 from = engine::ToVector2(transform().position());
        // The tested segment ends where the wobbling sprite is about to be, so it must be taken
        // before the root moves.
        engine::Vector2 to = engine::ToVector2(transform().TransformPoint(engine::Vector3(forward, sideways, 0.0f)));
        if (wire->DoesIntersectWire(from, to)) DestroyObject();
    }

    // The path follows the right axis only; the wobble moves the sprite off it.
    transform().SetPosition(transform().position() + engine::Normalized(transform().right()) * forward);
    // The offset replaces the last one instead of adding to it. The renderer has to sit on a
    // child: on the root this would overwrite the position just set.
    if (engine::SpriteRenderer* sprite = _spriteRenderer.Get())
        sprite->transform().SetLocalPosition(engine::Vector3(0.0f, sideways, 0.0f));
}

std::pair<float, float> Projectile::GetNextPosition(float deltaSeconds) {
    _elapsedTime += deltaSeconds;
    transform().SetRotation(transform().rotation() * engine::RotationZ(rotateSpeed * _rotateDirection * deltaSeconds));
    float forward = moveSpeed * deltaSeconds;
    float sideways = mainSineIntensity * engine::Mathf::Sin(_elapsedTime * mainSineSpeed) +
                     noiseSineIntensity * engine::Mathf::Sin(_elapsedTime * noiseSineSpeed);
    return {forward, sideways};
}

bool Projectile::IsOnNavMesh() const {
    engine::NavMeshHit hit;
    return engine::NavMesh::SamplePosition(transform().position(), hit, GroundReachWorld, engine::NavMesh::AllAreas);
}

void Projectile::DestroyObject() { engine::Destroy(&gameObject()); }

// The limits come after the visitor, so a value it writes is corrected too: a delay of 0.2 becomes
// 0.5.
void Projectile::Describe(engine::FieldVisitor& v) {
    v.Field("selfDestructDelay", selfDestructDelay);
    v.Field("moveSpeed", moveSpeed);
    v.Field("rotateSpeed", rotateSpeed);
    v.Field("mainSineSpeed", mainSineSpeed);
    v.Field("mainSineIntensity", mainSineIntensity);
    v.Field("noiseSineSpeed", noiseSineSpeed);
    v.Field("noiseSineIntensity", noiseSineIntensity);
    // The editor's limits.
    selfDestructDelay = std::max(selfDestructDelay, 0.5f);
    moveSpeed = std::max(moveSpeed, 0.0f);
    rotateSpeed = std::max(rotateSpeed, 0.0f);
    for (float* value : {&mainSineSpeed, &mainSineIntensity, &noiseSineSpeed, &noiseSineIntensity})
        *value = std::clamp(*value, 0.0f, 10.0f);
}

}  // namespace Projectiles
