/*
 * Once the cooldown has run out, a physics step looks through the registered creatures for one
 * near enough to touch the spider and lets it hurt the spider. The search needs the registry that
 * injection brings and the stats and agent that Start fetches. A hit takes health first, then
 * flashes, pushes back and stamps the time that holds off the next search. The flash outlives the
 * hit in a tween, so it reaches this component and the sprite through handles checked at each use.
 */
#include "game/Controllers/Player/DistanceHurtController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/di/Resolver.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/Agents/AgentBase.h"
#include "game/Controllers/CommonStats.h"
#include "game/Managers/GenericRegistry.h"

namespace Controllers::Player {

namespace {
// A body without an agent counts as a point, so reach still works from the other radius and the
// padding.
float RadiusOf(const engine::NavMeshAgent* agent) { return agent ? agent->radius : 0.0f; }
}  // namespace

void DistanceHurtController::Inject(engine::di::Resolver& resolver) {
    _registry = resolver.TryResolve<Managers::GenericRegistry<Agents::AgentBase>>();
}

void DistanceHurtController::Start() {
    _stats = GetComponent<DefaultNamespace::Controllers::CommonStats>();
    _agent = GetComponent<engine::NavMeshAgent>();
    if (!_stats) engine::Log::Error("DistanceHurtController on '{}': no CommonStats; contacts cannot hurt", name());
    if (!_registry) engine::Log::Error("DistanceHurtController on '{}': no creature registry was injected", name());
}

void DistanceHurtController::FixedUpdate() {
    if (!_registry || !_stats) return;
    // The comparison is strict and _lastDamage starts at 0, so with a cooldown of 1 the first hit
    // needs a game time above 1.
    if (!(engine::Time::Now() - _lastDamage > _cooldown)) return;
    if (Agents::AgentBase* creature = FindCreatureInReach()) Hit(*creature);
}

Agents::AgentBase* DistanceHurtController::FindCreatureInReach() const {
    engine::Vector3 p = transform().position();
    float ownRadius = RadiusOf(_agent);
    // Dead, stunned and stat-less creatures all count: a body left on the field still bites.
    for (Agents::AgentBase* creature : _registry->All()) {
        engine::Vector3 c = creature->transform().position();
        float dx = c.x - p.x;
        float dy = c.y - p.y;
        // Radii 0.5 and 0.3 with padding 0.2 reach 1.0; offsets 0.6 and 0.7 give 0.85 against 1.0,
        // a hit. Comparing squares avoids a root, and z is ignored.
        float reach = RadiusOf(creature->AiAgent()) + ownRadius + _padding;
        if (dx * dx + dy * dy <= reach * reach) return creature;
    }
    return nullptr;
}

void DistanceHurtController::Hit(const Agents::AgentBase& creature) {
    engine::Vector3 p = transform().position();
    engine::Vector3 c = creature.transform().position();
    // The offsets point from spider to creature and are negated for the push: dx 2 with _knockback
    // 0.5 moves the spider 1 unit left.
    float dx = c.x - p.x;
    float dy = c.y - p.y;
    _stats->ApplyDamage(_damagePerHit);
    Flash();
    // Proportional to the distance between the centres; the agent keeps the spider on the mesh.
    if (_agent) _agent->Move(engine::Vector3(-dx * _knockback, -dy * _knockback, 0.0f));
    _lastDamage = engine::Time::Now();
}

void DistanceHurtController::Flash() {
    engine::SpriteRenderer* visuals = _visuals.Get();
    if (!visuals) return;
    // Read before the tween writes any colour, because its steps blend from this value.
    _flashFrom = visuals->color();
    // The closures hold one handle each, small enough to live inside the tween without a heap block.
    engine::Ref<DistanceHurtController> self(this);
    // The flash curve goes out to red and comes back; the colour is white again once it ends.
    engine::Tween::To([] { return 0.0f; },
                      [self](float t) {
                          DistanceHurtController* controller = self.Get();
                          engine::SpriteRenderer* sprite = controller ? controller->_visuals.Get() : nullptr;
                          if (!sprite) return;
                          sprite->SetColor(engine::Color::Lerp(controller->_flashFrom, engine::Color::Red(), t));
                      },
                      1.0f, FlashSeconds)
        .SetEase(engine::Ease::Flash)
        .SetLink(*visuals)
        .OnComplete([target = _visuals] {
            if (auto* sprite = target.Get()) sprite->SetColor(engine::Color::White());
        });
}

void DistanceHurtController::Describe(engine::FieldVisitor& v) {
    v.Field("_visuals", _visuals);
    v.Field("_damagePerHit", _damagePerHit);
    v.Field("_padding", _padding);
    v.Field("_knockback", _knockback);
    v.Field("_cooldown", _cooldown);
}

}  // namespace Controllers::Player
