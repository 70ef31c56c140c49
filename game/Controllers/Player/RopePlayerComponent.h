#pragma once
// The spider's tether rope: an ordered list of knots from the spawn point to the spider (detours around
// obstacles, loop layers wound around posts), turned every physics step into rope points that are measured
// against the rope budget, relaxed by a small spring simulation and drawn.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Utilities/VelvetRope.h"

namespace engine {
class LineRenderer;
class NavMeshAgent;
class ParticleSystem;
class Transform;
}  // namespace engine
namespace DefaultNamespace::Controllers {
class TargetComponent;
}
namespace Managers {
class PlayerStats;
template <typename T>
class GenericRegistry;
}  // namespace Managers

namespace Controllers::Player {

class RopePlayerComponent : public engine::Component {
    ENGINE_COMPONENT(RopePlayerComponent)
public:
    using TargetComponent = DefaultNamespace::Controllers::TargetComponent;

    enum class KnotType : int32_t {
        /// The spawn point: always knot 0, never removed.
        Source = 0,
        /// A detour around obstacles: `Directions` are world positions of the route's interior corners.
        Path = 1,
        /// One loop layer around a post: `Directions` are unit vectors from the post's centre.
        Target = 2,
    };

    /// What the rope knows of a post, copied by value.
    struct TargetMetadata {
        engine::Vector3 Position{0.0f};
        /// World units.
        float Radius = 0.0f;
        /// Instance id of the post's transform: the post's key everywhere in the rope.
        int32_t Id = 0;
    };

    struct TargetKnot {
        /// Source: the spawn point. Target: the post. Path: none.
        engine::Ref<engine::Transform> Transform;
        /// Winding sense of a Target knot (only the sign counts; 0 counts every turn as winding).
        float Direction = 0.0f;
        KnotType Type = KnotType::Source;
        /// Loop layer on the post, from 1; 0 for Source and Path knots.
        int32_t Index = 0;
        /// Degrees wound in this layer; 360 or more is a full turn.
        float LoopProgress = 0.0f;
        std::vector<engine::Vector3> Directions;
        TargetMetadata Metadata;
    };

    /// One sampled rope point of the current step.
    struct RopeSourcePoint {
        engine::Vector3 Position{0.0f};
        /// An anchor (an end, a wrap point, a corner): its simulated point is held on it.
        bool Fixed = false;
    };

    using KnotList = std::vector<std::unique_ptr<TargetKnot>>;

    RopePlayerComponent();
    ~RopePlayerComponent() override;

    /// The live knot list, oldest first; the first entry is the Source knot.
    const KnotList& Targets() const { return _targets; }
    /// The posts the rope can catch, in the order they were recorded.
    const std::vector<TargetMetadata>& AllTargets() const { return _allTargets; }

    /// Records a post (the registry's OnAdd); a post with MaxKnots 0 is ignored.
    void AddTarget(TargetComponent* target);
    /// Forgets every record of a post (the registry's OnRemove); knots already on it stay.
    void RemoveTarget(TargetComponent* target);
    /// Knots on the post with that id, 0 when it has none.
    int GetKnotCount(int id) const;
    /// Sets the post's count to max(count + amount, 0).
    void IncreaseKnotCount(int targetId, int amount);
    /// Appends a Target knot on the post, its first direction `radDir`, winding in the sense of `direction`.
    void AddNewTarget(TargetMetadata metadata, engine::Vector3 radDir, float direction);

    engine::Vector3 GetLastPointPosition(const TargetKnot& knot) const;
    /// The last point of the rope before the spider: of the last knot, or of the last knot that is not a
    /// detour when `includePath` is false.
    engine::Vector3 GetLastPointPosition(bool includePath) const;
    engine::Vector3 GetFirstPointPosition(const TargetKnot& knot) const;

    /// Refreshes the post positions held in the knots from their live transforms.
    void SyncPositions();
    /// The per-step knot update: detour, winding of the last post, catching a new post.
    void FindNewTargets();

    // The rope of the last physics step, for tests, the debug view and benchmarks.
    const std::vector<RopeSourcePoint>& RopePoints() const { return _ropePoints; }
    const std::vector<Utilities::VelvetRopePoint>& RopeSplinePoints() const { return _ropeSplinePoints; }
    const std::vector<engine::Vector3>& RopePointPositions() const { return _ropePointPositions; }
    /// Budget units the rope was over the budget in the last step (0 with the pull off).
    float Overshoot() const { return _overshoot; }
    /// World units of rope charged against the budget in the last step that charged it.
    float ChargedLength() const { return _chargedLength; }
    /// Budget units that changes of Rope from outside the rope (rewards, penalties) have added to MaxRope.
    float SpareRope() const { return _spareRope; }

    void Inject(engine::di::Resolver& resolver) override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void Describe(engine::FieldVisitor& v) override;

private:
    /// A knot from those the rope let go of (its direction list keeping its room), or a new one: a rope wound
    /// round posts and unwound again all level long makes its knots from the same few.
    std::unique_ptr<TargetKnot> NewKnot();
    /// Lets go of a knot, keeping it for NewKnot.
    void DropKnot(size_t index);
    // Knots (RopePlayerComponent.cpp, RopePlayerComponentKnots.cpp).
    void CollectTargets();
    void UpdateDetour(engine::Vector3 spider, bool& winds);
    void WindLastTarget(TargetKnot& last, engine::Vector3 spider);
    void CatchNewTarget(engine::Vector3 spider);
    void DropDeadTargets();
    float LimitOf(const TargetKnot& knot) const;
    engine::Vector3 CentreOf(const TargetKnot& knot) const;
    engine::Vector3 WrapPoint(const TargetKnot& knot, engine::Vector3 direction) const;

    // Points (RopePlayerComponentPoints.cpp).
    void BuildRope();
    void BuildPhysicsRope();
    /// Resizes the simulated points to the rope points (matched by index) and gives them their homes.
    void FollowRopePoints();
    void BuildPlainRope();
    float PopulatePointsByDistance(engine::Vector3 parent, engine::Vector3 child);
    float MoveBackPlayer(float length);
    void ChargeRope(float length);
    void KeepRopeChanges();
    /// What the rope is charged against: MaxRope and the spare rope, never below 0.
    float Budget() const;
    engine::Vector3 RopeEndPosition() const;
    void Present();

    // Editor values: knots.
    float _maxKnots = 4.0f;
    float _stackThickness = 0.0f;
    float _loopDegreeThreshold = 0.0f;
    float _loopResolution = 0.0f;

    // Editor values: points, simulation and pull ("Rope").
    engine::Ref<engine::LineRenderer> _line;
    engine::Ref<engine::Transform> _ropeEnd;
    bool _enablePhysics = false;
    bool _enablePull = false;
    float _homeStiffness = 0.0f;
    float _homeDamping = 0.0f;
    float _neighborStiffness = 0.0f;
    float _neighborStiffnessOvershoot = 0.0f;
    float _maxNeighborStiffness = 0.0f;
    float _restDistance = 0.0f;
    float _distanceMultiplier = 0.0f;
    float _overshootForce = 0.0f;
    engine::Ref<engine::ParticleSystem> _overhootParticles;

    Managers::GenericRegistry<TargetComponent>* _registry = nullptr;
    engine::ListenerId _addListener = 0;
    engine::ListenerId _removeListener = 0;
    engine::Ref<engine::Transform> _spawnPoint;
    KnotList _targets;
    KnotList _spareKnots;  // knots the rope let go of, kept with their room for the next ones
    std::unordered_map<int32_t, int32_t> _targetKnotCount;
    std::vector<TargetMetadata> _allTargets;
    engine::NavMeshPath _path;
    Managers::PlayerStats* _playerStat = nullptr;
    engine::NavMeshAgent* _agent = nullptr;

    std::vector<RopeSourcePoint> _ropePoints;
    std::vector<Utilities::VelvetRopePoint> _ropeSplinePoints;
    std::vector<engine::Vector3> _ropePointPositions;
    std::unique_ptr<Utilities::VelvetRope> _velvetRope;
    float _overshoot = 0.0f;
    float _chargedLength = 0.0f;
    // Rope is written from the budget every step, so a stat change on it would last one step: the rope
    // keeps what others changed since its last write as spare rope on top of MaxRope.
    float _spareRope = 0.0f;
    float _writtenRope = 0.0f;
    bool _ropeWritten = false;
    bool _started = false;
};

}  // namespace Controllers::Player
