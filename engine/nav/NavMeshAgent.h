#pragma once
// Keeps its object on the navigation mesh: relative moves clamped to the mesh, and path following toward a
// destination, stepped on the physics step by the NavSystem (agents in the order they were enabled).
#include <cstdint>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/scene/Component.h"

namespace engine {

class NavMeshAgent : public Component {
    ENGINE_COMPONENT(NavMeshAgent)
public:
    /// Top speed along a path, world units per second.
    float speed = 3.5f;
    /// Speed gained or lost per second; braking before the destination uses it too.
    float acceleration = 8.0f;
    /// Path following stops this far (world units) from the destination.
    float stoppingDistance = 0.0f;
    /// The agent's size, for whoever measures contact; the mesh's clearance comes from its bake.
    float radius = 0.5f;
    /// Halts path following and keeps the path; relative moves still apply.
    bool isStopped = false;
    /// While walking a path, turn the object to face where it walks (about +z, its x axis forward).
    bool updateRotation = true;
    /// While walking a path, tip the object's up axis onto the mesh's up (the -z axis, toward the viewer)
    /// with its forward (+z) along the walk. A flat sprite then faces away: 2D objects turn this off.
    bool updateUpAxis = true;
    int areaMask = NavMesh::AllAreas;
    /// World units per second. Path following steers it; with no path it brakes to zero at `acceleration`.
    /// Writable: the agent moves by it on the next physics step.
    Vector3 velocity{0.0f};

    /// Plans a path from the agent to `target`. False, with the path cleared and the agent left where it
    /// is, when the target is nowhere near the mesh. While no mesh is under the agent the request waits
    /// (pathPending) and is planned on the first physics step with one.
    bool SetDestination(Vector3 target);
    void ResetPath();
    /// Moves by `offset` (xy) at once, sliding along the mesh's boundary; false, without moving, off the mesh.
    bool Move(Vector3 offset);
    /// Puts the agent at the mesh point nearest `position` (within reach), dropping its path.
    bool Warp(Vector3 position);

    Vector3 destination() const { return _destination; }
    bool hasPath() const { return _hasPath; }
    /// The mesh the path was planned on has been replaced or taken away since.
    bool isPathStale() const;
    bool pathPending() const { return _pathPending; }
    /// Along the rest of the path from the agent; 0 without a path.
    float remainingDistance() const;
    /// Whether a mesh point lies within reach (the radius plus a margin) of the object.
    bool isOnNavMesh();
    /// The corner the agent walks toward now (its position without a path).
    Vector3 steeringTarget() const;
    const NavMeshPath& path() const { return _path; }

    /// One physics step of path following; the NavSystem calls it.
    void Step(float deltaSeconds);
    /// Enabled agents in the order they were enabled.
    static const std::vector<NavMeshAgent*>& All();
    static void StepAll(float deltaSeconds);
    /// The rest of every enabled agent's path as segments from the agent on (z = 0), for debug drawing.
    static void DebugPaths(std::vector<NavMeshDebugEdge>& out);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }
    void Describe(FieldVisitor& v) override;

private:
    /// The enabled agents with the holes of those that left closed.
    static std::vector<NavMeshAgent*>& EnabledAgents();
    /// Finds the agent's place on the mesh again when the object or the mesh changed under it.
    bool Locate();
    bool PlanPath();
    void AdvanceCorners(Vector2 position);
    Vector2 SteeringVelocity(Vector2 position, float deltaSeconds) const;
    void SetPlanePosition(Vector2 position);
    void UpdateRotation(Vector2 direction);
    float ReachWorld() const;

    /// No path to follow and nothing to brake: a step would not move the agent (a creature moved by relative
    /// moves alone, most of the time). Tested by the pass before the call.
    bool IsIdle() const { return !_hasPath && !_pathPending && velocity == Vector3(0.0f); }

    // Next to `velocity` and the base's flags: what a step reads to find that it has nothing to do, then what
    // a relative move reads, so both come in the object's first few cache lines.
    bool _hasPath = false;
    bool _pathPending = false;
    NavLocation _location;
    NavMeshData* _mesh = nullptr;     // the mesh of _location as of the last Locate
    uint64_t _locatedGeneration = 0;  // NavMesh::generation() of the last Locate
    NavMeshPath _path;
    int _corner = 0;
    Vector3 _destination{0.0f};
    uint32_t _meshId = 0;
    size_t _listIndex = SIZE_MAX;  // place in the list of enabled agents, SIZE_MAX when not in it
};

}  // namespace engine
