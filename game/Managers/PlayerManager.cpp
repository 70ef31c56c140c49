#include "game/Managers/PlayerManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/di/Resolver.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/CameraConfiner2D.h"
#include "engine/render/CameraRig.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Controllers/Player/StatChangeComponent.h"
#include "game/Managers/PlayerStats.h"

namespace Managers {

void PlayerManager::Inject(engine::di::Resolver& resolver) {
    _objectResolver = &resolver;
    // Asking for the record is what creates the spider, during the scene scope's build.
    _player = &resolver.Resolve<PlayerStats>();
}

void PlayerManager::Start() {
    if (!_player) {
        engine::Log::Error("PlayerManager on '{}': no spider was injected; nothing to place", name());
        return;
    }
    // Each phase reports its own fault and the others still run, so a scene with bad data stays playable.
    PlaceAtSpawn();
    CreateCameraRig();
    ApplyStartingAbilities();
}

void PlayerManager::PlaceAtSpawn() {
    engine::GameObject* spawn = engine::GameObject::FindWithTag("Respawn");
    if (!spawn) {
        engine::Log::Error(
            "PlayerManager on '{}' in scene '{}': no object tagged \"Respawn\"; the spider stays where its "
            "template put it",
            name(), gameObject().scene().name());
        return;
    }
    // Only x and y of a point on the sphere: anywhere in the disc, more often near its rim.
    engine::Vector3 r = engine::Random::OnUnitSphere();
    engine::Vector3 position = spawn->transform().position();
    position += engine::Vector3(r.x * _spawnDistance, r.y * _spawnDistance, 0.0f);
    // Set directly, not through the agent: the mesh may not be baked yet.
    _player->transform().SetPosition(position);
}

void PlayerManager::CreateCameraRig() {
    if (!_cameraPrefab) {
        engine::Log::Error("PlayerManager on '{}': _cameraPrefab is not set; no camera follows the spider", name());
        return;
    }
    engine::GameObject* root = _objectResolver->Instantiate(_cameraPrefab);
    if (!root) return;
    auto* rig = root->GetComponentInChildren<engine::CameraRig>(true);
    if (!rig || !rig->camera()) {
        engine::Log::Error("PlayerManager on '{}': camera rig '{}' (template {}) has no {}", name(), root->name(),
                           _cameraPrefab.Name(), rig ? "Camera" : "CameraRig");
        return;
    }
    rig->SetFollow(&_player->transform());
    engine::CameraConfiner2D* confiner = rig->confiner();
    if (!confiner) {
        engine::Log::Error("PlayerManager on '{}': camera rig '{}' (template {}) has no CameraConfiner2D", name(),
                           root->name(), _cameraPrefab.Name());
        return;
    }
    confiner->SetBoundingShape2D(_worldConfines.Get());
}

void PlayerManager::ApplyStartingAbilities() {
    // In order: later changes see what earlier ones did.
    for (const auto& ability : _startingAbilities) {
        if (auto* change = ability.Get()) change->Apply(_player->gameObject());
    }
}

void PlayerManager::Describe(engine::FieldVisitor& v) {
    v.Field("_cameraPrefab", _cameraPrefab);
    v.Field("_worldConfines", _worldConfines);
    v.Field("_spawnDistance", _spawnDistance);
    v.Field("_startingAbilities", _startingAbilities);
}

}  // namespace Managers
