#include "game/Environment/ChinaShopManager.h"

#include "engine/core/Log.h"
#include "engine/di/Resolver.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/Controllers/Player/RopePlayerComponent.h"
#include "game/Controllers/TargetComponent.h"
#include "game/Environment/RopePuzzleGenerator.h"
#include "game/Environment/RopePuzzleVisualizer.h"
#include "game/Managers/LevelManager.h"
#include "game/Managers/PlayerStats.h"

namespace DefaultNamespace::Environment {

namespace {
/// 2π as a 32-bit float: one loop around a post of radius r takes r × this of rope.
constexpr float TwoPi = 6.2831855f;
/// A layer counts once it has turned a full circle, degrees.
constexpr float FullLoopDegrees = 360.0f;
}  // namespace

void ChinaShopManager::Inject(engine::di::Resolver& resolver) {
    _player = &resolver.Resolve<Managers::PlayerStats>();
    _objectResolver = &resolver.Resolve<engine::di::Resolver>();
    _levelManager = &resolver.Resolve<Managers::LevelManager>();
}

void ChinaShopManager::Start() {
    // Each missing piece ends the start where it is found, so the level keeps what it made so far.
    auto* visualizer = gameObject().GetComponent<RopePuzzleVisualizer>();
    if (!visualizer) {
        engine::Log::Error("ChinaShopManager on '{}' in scene '{}': no RopePuzzleVisualizer on its object; no puzzle",
                           gameObject().name(), gameObject().scene().name());
        return;
    }
    engine::GameObject* spawn = engine::GameObject::FindWithTag("Respawn");
    if (!spawn) {
        engine::Log::Error("ChinaShopManager on '{}' in scene '{}': no object tagged \"Respawn\"; no puzzle",
                           gameObject().name(), gameObject().scene().name());
        return;
    }
    if (!_player || !_objectResolver || !_levelManager) {
        engine::Log::Error("ChinaShopManager on '{}' in scene '{}': not injected; no puzzle", gameObject().name(),
                           gameObject().scene().name());
        return;
    }
    const engine::Vector3 start = spawn->transform().position();
    visualizer->SetCurrentPuzzle(RopePuzzleGenerator::GeneratePuzzle(_generationSettings, {start.x, start.y}));
    if (!CreatePosts()) return;

    _initialMaxRope = _player->MaxRope();
    _rope = _player->GetComponent<::Controllers::Player::RopePlayerComponent>();
    if (!_rope) {
        engine::Log::Error("ChinaShopManager on '{}' in scene '{}': the spider has no RopePlayerComponent; no bonuses",
                           gameObject().name(), gameObject().scene().name());
        return;
    }
    _ready = true;
}

bool ChinaShopManager::CreatePosts() {
    const RopePuzzleData& puzzle = *gameObject().GetComponent<RopePuzzleVisualizer>()->CurrentPuzzle();
    for (size_t i = 1; i < puzzle.points.size(); ++i) {
        const PuzzlePoint& point = puzzle.points[i];
        engine::InstantiateParams params;
        params.position = engine::Vector3(point.position.x, point.position.y, 0.0f);
        params.rotation = engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
        TargetComponent* post = _objectResolver->Instantiate(_thederPrefab, std::move(params));
        if (!post) {
            engine::Log::Error("ChinaShopManager on '{}' in scene '{}': _thederPrefab '{}' made no post",
                               gameObject().name(), gameObject().scene().name(), _thederPrefab.Name());
            return false;
        }
        _allPoints.emplace_back(post);
        // The post's own creation already set the editor value and registered it; this replaces the value.
        post->SetRopeIncrease(post->Radius() * TwoPi + static_cast<float>(point.ropeReward));
    }
    return true;
}

void ChinaShopManager::FixedUpdate() {
    if (!_ready) return;
    // Rebuilt every step: a bonus lasts only while its post stays looped.
    _player->SetMaxRope(_initialMaxRope);
    _passed.clear();
    AddLoopedPostBonuses();

    // Kept as a step test: after a win the load is asked for again until the scene is replaced.
    if (static_cast<int>(_passed.size()) >= static_cast<int>(_allPoints.size()) - 1) _levelManager->Load(_winLevel);
}

void ChinaShopManager::AddLoopedPostBonuses() {
    using KnotType = ::Controllers::Player::RopePlayerComponent::KnotType;
    for (const auto& knot : _rope->Targets()) {
        if (knot->Type != KnotType::Target) continue;
        if (_passed.contains(knot->Metadata.Id)) continue;
        if (knot->LoopProgress < FullLoopDegrees) continue;
        engine::Transform* transform = knot->Transform.Get();
        auto* post = transform ? transform->gameObject().GetComponent<TargetComponent>() : nullptr;
        if (!post) continue;
        // Any looped post counts, also one this level did not make.
        // Added one by one, in knot order, so the budget comes out the same to the last bit.
        _player->SetMaxRope(_player->MaxRope() + post->RopeIncrease());
        _passed.insert(knot->Metadata.Id);
    }
}

void ChinaShopManager::Describe(engine::FieldVisitor& v) {
    v.Field("_generationSettings", _generationSettings);
    v.Field("_thederPrefab", _thederPrefab);
    v.Field("_winLevel", _winLevel);
}

}  // namespace DefaultNamespace::Environment
