/*
 * Keeps the ordered list of knots that the rope runs through, starting with a source knot at the
 * spawn point, and the records of the posts it may catch on. Start gathers the collaborators,
 * fills the post records and adds the source; from then on a physics step refreshes knot
 * positions, looks for new posts and builds the rope. Registry events add and remove post records
 * while the component lives. Knots carry their own copy of a post's data, so they can outlast the
 * post, and dropped knots go to a spare pool for reuse.
 */
#include "game/Controllers/Player/RopePlayerComponent.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/di/Resolver.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/Controllers/TargetComponent.h"
#include "game/Managers/GenericRegistry.h"
#include "game/Managers/PlayerStats.h"

namespace Controllers::Player {

namespace {
// Room for the usual rope without growing: a long detoured rope sampled every half unit.
constexpr size_t kReservedRopePoints = 256;
constexpr size_t kReservedKnotCounts = 128;
}  // namespace

RopePlayerComponent::RopePlayerComponent() = default;
RopePlayerComponent::~RopePlayerComponent() = default;

void RopePlayerComponent::Inject(engine::di::Resolver& resolver) {
    // Optional: without the registry the rope still finds the posts tagged "Target" when it starts.
    _registry = resolver.TryResolve<Managers::GenericRegistry<TargetComponent>>();
}

void RopePlayerComponent::Start() {
    // The overshoot particles start silent, whatever emission rate they were set up with.
    if (auto* particles = _overhootParticles.Get()) particles->emission.rateOverTime = 0.0f;

    engine::GameObject* spawn = engine::GameObject::FindWithTag("Respawn");
    _spawnPoint = spawn ? &spawn->transform() : nullptr;
    if (!spawn)
        engine::Log::Error("RopePlayerComponent on '{}' in scene '{}': no object tagged \"Respawn\"; the rope "
                           "starts where the spider stands",
                           name(), gameObject().scene().name());

    _agent = GetComponent<engine::NavMeshAgent>();
    _path.ClearCorners();
    _playerStat = GetComponent<Managers::PlayerStats>();
    if (!_playerStat)
        engine::Log::Error("RopePlayerComponent on '{}': no PlayerStats on the object; the rope charges nothing",
                           name());
    if (!_line)
        engine::Log::Error("RopePlayerComponent on '{}': _line is not set; the rope is not drawn", name());
    if (!_ropeEnd)
        engine::Log::Error("RopePlayerComponent on '{}': _ropeEnd is not set; the rope ends at the object itself",
                           name());

    CollectTargets();

    _ropePoints.reserve(kReservedRopePoints);
    _ropeSplinePoints.reserve(kReservedRopePoints);
    _ropePointPositions.reserve(kReservedRopePoints);
    _velvetRope = std::make_unique<Utilities::VelvetRope>(_ropeSplinePoints);
    _targetKnotCount.reserve(kReservedKnotCounts);

    auto source = NewKnot();
    source->Transform = _spawnPoint;
    source->Type = KnotType::Source;
    // Without a spawn object the knot has no Transform, and CentreOf falls back on this stored
    // position: the place where the spider stood at Start.
    source->Metadata.Position = spawn ? spawn->transform().position() : transform().position();
    _targets.push_back(std::move(source));
    // Set last, because FixedUpdate does nothing until then and so never works on a list without
    // its source knot.
    _started = true;
}

void RopePlayerComponent::CollectTargets() {
    if (_registry) {
        // The listener ids are kept so that OnDestroy can take these closures off again; they hold
        // a bare this and must not be called after it is gone.
        _addListener = _registry->OnAdd.Add([this](TargetComponent* target) { AddTarget(target); });
        _removeListener = _registry->OnRemove.Add([this](TargetComponent* target) { RemoveTarget(target); });
    }
    // Posts that never reached the registry are known by their tag only; registered ones come next, once
    // each registration.
    std::vector<engine::GameObject*> tagged;
    engine::GameObject::FindGameObjectsWithTag("Target", tagged);
    for (engine::GameObject* object : tagged) {
        auto* target = object->GetComponent<TargetComponent>();
        if (!target) continue;
        // A post that is both tagged and registered is skipped here, since the loop over the
        // registry below adds it; otherwise it would get two records.
        bool registered = _registry && std::find(_registry->All().begin(), _registry->All().end(), target) !=
                                           _registry->All().end();
        if (!registered) AddTarget(target);
    }
    if (_registry)
        for (TargetComponent* target : _registry->All()) AddTarget(target);
}

void RopePlayerComponent::OnDestroy() {
    if (_registry) {
        _registry->OnAdd.Remove(_addListener);
        _registry->OnRemove.Remove(_removeListener);
    }
    _addListener = _removeListener = 0;
    // With the pointer cleared, a second call would find nothing to unsubscribe.
    _registry = nullptr;
}

void RopePlayerComponent::FixedUpdate() {
    if (!_started) return;
    // Positions come first, so that the search and the build work with where the posts stand in
    // this step.
    SyncPositions();
    FindNewTargets();
    BuildRope();
}

// Posts

void RopePlayerComponent::AddTarget(TargetComponent* target) {
    // A post that allows no knots gets no record at all, so the rope cannot find it through
    // _allTargets.
    if (!target || target->MaxKnots() == 0) return;
    engine::Transform& post = target->transform();
    // Position and radius are copied as they are now. The id is that of the post's Transform, not
    // of the TargetComponent, because AddNewTarget looks the Transform up by it and RemoveTarget
    // matches on it.
    _allTargets.push_back({.Position = post.position(), .Radius = target->Radius(), .Id = post.GetInstanceID()});
}

void RopePlayerComponent::RemoveTarget(TargetComponent* target) {
    if (!target || target->MaxKnots() == 0) return;
    int32_t id = target->transform().GetInstanceID();
    // Erases every record with this id, but leaves knots already tied in _targets alone.
    std::erase_if(_allTargets, [id](const TargetMetadata& record) { return record.Id == id; });
}

int RopePlayerComponent::GetKnotCount(int id) const {
    // Looking up with find keeps a mere question from inserting an entry, as operator[] would; an
    // unknown post counts 0.
    auto found = _targetKnotCount.find(id);
    return found == _targetKnotCount.end() ? 0 : found->second;
}

void RopePlayerComponent::IncreaseKnotCount(int targetId, int amount) {
    // The count never drops below zero: 1 with an amount of -3 is stored as 0.
    _targetKnotCount[targetId] = std::max(GetKnotCount(targetId) + amount, 0);
}

std::unique_ptr<RopePlayerComponent::TargetKnot> RopePlayerComponent::NewKnot() {
    if (_spareKnots.empty()) return std::make_unique<TargetKnot>();
    std::unique_ptr<TargetKnot> knot = std::move(_spareKnots.back());
    _spareKnots.pop_back();
    // The vector is taken out before the knot is reset to its defaults and put back emptied, so a
    // reused knot keeps the memory its Directions had already grown to.
    std::vector<engine::Vector3> directions = std::move(knot->Directions);
    directions.clear();
    *knot = TargetKnot{};
    knot->Directions = std::move(directions);
    return knot;
}

void RopePlayerComponent::DropKnot(size_t index) {
    // Ownership moves to the pool before the erase, which would otherwise destroy the knot. Later
    // knots move down one index, so a caller going through the list by index has to allow for
    // that.
    _spareKnots.push_back(std::move(_targets[index]));
    _targets.erase(_targets.begin() + static_cast<std::ptrdiff_t>(index));
}

void RopePlayerComponent::AddNewTarget(TargetMetadata metadata, engine::Vector3 radDir, float direction) {
    IncreaseKnotCount(metadata.Id, 1);
    auto knot = NewKnot();
    // If the cast yields null, the knot still works from the metadata copied below.
    knot->Transform = dynamic_cast<engine::Transform*>(engine::Object::FindObjectFromInstanceID(metadata.Id));
    knot->Direction = direction;
    knot->Directions.push_back(radDir);
    knot->Type = KnotType::Target;
    // The count was raised above, so the first knot on a post gets Index 1, the second 2;
    // WrapPoint relies on counting from 1.
    knot->Index = GetKnotCount(metadata.Id);
    knot->Metadata = metadata;
    _targets.push_back(std::move(knot));
}

// Points of knots

engine::Vector3 RopePlayerComponent::CentreOf(const TargetKnot& knot) const {
    if (engine::Transform* t = knot.Transform.Get()) return t->position();
    // A post gone from under a frozen loop: the loop stays where the post was last seen.
    if (knot.Type == KnotType::Target || knot.Type == KnotType::Source) return knot.Metadata.Position;
    // With the origin as centre, the Directions of other knots without a Transform, such as Path
    // ones, read as world positions in the functions below.
    return engine::Vector3(0.0f);
}

engine::Vector3 RopePlayerComponent::GetLastPointPosition(const TargetKnot& knot) const {
    if (knot.Type == KnotType::Source || knot.Directions.empty()) return CentreOf(knot);
    // Directions hold offsets from the centre, so the point follows a post that moves.
    return CentreOf(knot) + knot.Directions.back();
}

engine::Vector3 RopePlayerComponent::GetFirstPointPosition(const TargetKnot& knot) const {
    if (knot.Type == KnotType::Source || knot.Directions.empty()) return CentreOf(knot);
    return CentreOf(knot) + knot.Directions.front();
}

engine::Vector3 RopePlayerComponent::GetLastPointPosition(bool includePath) const {
    // Searches from the newest knot back; without includePath it passes over Path knots to the
    // last one of another type.
    for (auto it = _targets.rbegin(); it != _targets.rend(); ++it)
        if (includePath || (*it)->Type != KnotType::Path) return GetLastPointPosition(**it);
    return transform().position();  // no knot before Start
}

engine::Vector3 RopePlayerComponent::WrapPoint(const TargetKnot& knot, engine::Vector3 direction) const {
    // Each further loop on a post lies one thickness outside the one before. With radius 1,
    // thickness 0.1 and a unit direction, Index 1 lies 1.0 from the centre and Index 3 lies 1.2. A
    // direction of another length would scale both parts.
    return CentreOf(knot) + direction * knot.Metadata.Radius +
           direction * (_stackThickness * static_cast<float>(knot.Index - 1));
}

void RopePlayerComponent::SyncPositions() {
    for (auto& knot : _targets)
        if (engine::Transform* t = knot->Transform.Get()) knot->Metadata.Position = t->position();
}

void RopePlayerComponent::Describe(engine::FieldVisitor& v) {
    v.Field("_maxKnots", _maxKnots);
    v.Field("_stackThickness", _stackThickness);
    v.Field("_loopDegreeThreshold", _loopDegreeThreshold);
    v.Field("_loopResolution", _loopResolution);
    v.Field("_line", _line);
    v.Field("_ropeEnd", _ropeEnd);
    v.Field("_enablePhysics", _enablePhysics);
    v.Field("_enablePull", _enablePull);
    v.Field("_homeStiffness", _homeStiffness);
    v.Field("_homeDamping", _homeDamping);
    v.Field("_neighborStiffness", _neighborStiffness);
    v.Field("_neighborStiffnessOvershoot", _neighborStiffnessOvershoot);
    v.Field("_maxNeighborStiffness", _maxNeighborStiffness);
    v.Field("_restDistance", _restDistance);
    v.Field("_distanceMultiplier", _distanceMultiplier);
    v.Field("_overshootForce", _overshootForce);
    v.Field("_overhootParticles", _overhootParticles);
}

}  // namespace Controllers::Player
