#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Prefetch.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Enabled agents in the order they were enabled. A disabled agent leaves a hole, closed before the next
// walk over the list, so leaving costs nothing however many agents there are.
std::vector<NavMeshAgent*>& Agents() {
    static std::vector<NavMeshAgent*> agents;
    return agents;
}
bool g_holes = false;

/// An agent this close to a corner (world units) has reached it.
constexpr float kCornerReached = 0.05f;
/// How far beyond its radius an object may stand off the mesh and still count as on it.
constexpr float kReachMarginWorld = 0.5f;

}  // namespace

const std::vector<NavMeshAgent*>& NavMeshAgent::All() { return EnabledAgents(); }

std::vector<NavMeshAgent*>& NavMeshAgent::EnabledAgents() {
    auto& agents = Agents();
    if (g_holes) {
        std::erase(agents, nullptr);
        for (size_t i = 0; i < agents.size(); ++i) agents[i]->_listIndex = i;
        g_holes = false;
    }
    return agents;
}

void NavMeshAgent::StepAll(float deltaSeconds) {
    // Steps call no game code, so the list cannot change under the loop.
    auto& agents = EnabledAgents();
    const size_t prefetched = agents.size() >= kPrefetchFrom ? agents.size() : 0;
    for (size_t i = 0; i < agents.size(); ++i) {
        // Most agents have nothing to do, and finding that out is a read from each: asked for ahead.
        if (i + kPrefetchAhead < prefetched) {
            const char* ahead = reinterpret_cast<const char*>(agents[i + kPrefetchAhead]);
            PrefetchObject(ahead);
            PrefetchObject(ahead + 128);
        }
        NavMeshAgent* agent = agents[i];
        if (agent->isActiveAndEnabled() && !agent->IsIdle()) agent->Step(deltaSeconds);
    }
}

void NavMeshAgent::DebugPaths(std::vector<NavMeshDebugEdge>& out) {
    out.clear();
    for (NavMeshAgent* agent : All()) {
        if (!agent->_hasPath) continue;
        Vector3 from = agent->transform().position();
        from.z = 0.0f;
        for (int i = agent->_corner; i < agent->_path.cornerCount(); ++i) {
            Vector3 to = agent->_path.corners()[i];
            out.push_back({from, to, false});
            from = to;
        }
    }
}

void NavMeshAgent::OnEnable() {
    if (_listIndex != SIZE_MAX) return;
    _listIndex = Agents().size();
    Agents().push_back(this);
}

void NavMeshAgent::OnDisable() {
    if (_listIndex == SIZE_MAX) return;
    Agents()[_listIndex] = nullptr;
    _listIndex = SIZE_MAX;
    g_holes = true;
}

float NavMeshAgent::ReachWorld() const { return std::max(radius, 0.0f) + kReachMarginWorld; }

bool NavMeshAgent::Locate() {
    Vector2 position = ToVector2(transform().position());
    // Meshes never change once installed: while none was installed or removed since the last look, a
    // location the object still stands on is still good.
    if (_mesh && _locatedGeneration == NavMesh::generation() && VectorsEqual(position, _location.point)) return true;
    NavMeshData* mesh = NavMesh::FindMesh(_meshId);
    if (!(mesh && mesh->IsValidPoly(_location.polyRef) && VectorsEqual(position, _location.point))) {
        NavMeshPoint found = NavMesh::Locate(position, ReachWorld(), areaMask);
        mesh = found ? found.mesh : nullptr;
        _meshId = found ? found.mesh->id() : 0;
        _location = found ? found.location : NavLocation{};
    }
    _mesh = mesh;
    _locatedGeneration = NavMesh::generation();
    return mesh != nullptr;
}

bool NavMeshAgent::isOnNavMesh() { return Locate(); }

bool NavMeshAgent::isPathStale() const { return _hasPath && !NavMesh::IsInstalled(_path.meshId()); }

void NavMeshAgent::SetPlanePosition(Vector2 position) {
    Vector3 current = transform().position();
    transform().SetPosition({position.x, position.y, current.z});
}

bool NavMeshAgent::Move(Vector3 offset) {
    if (!Locate()) return false;
    _location = _mesh->MoveAlongSurface(_location, _location.point + ToVector2(offset), areaMask, true);
    SetPlanePosition(_location.point);
    return true;
}

bool NavMeshAgent::Warp(Vector3 position) {
    NavMeshPoint found = NavMesh::Locate(ToVector2(position), ReachWorld(), areaMask);
    if (!found) return false;
    ResetPath();
    _meshId = found.mesh->id();
    _mesh = found.mesh;
    _locatedGeneration = NavMesh::generation();
    _location = found.location;
    SetPlanePosition(_location.point);
    velocity = Vector3(0.0f);
    return true;
}

void NavMeshAgent::ResetPath() {
    _path.ClearCorners();
    _hasPath = false;
    _pathPending = false;
    _corner = 0;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    _destination = {target.x, target.y, 0.0f};
    if (!Locate()) {
        // Nothing under the agent yet (a bake under way): plan once there is.
        _path.ClearCorners();
        _hasPath = false;
        _pathPending = std::isfinite(target.x) && std::isfinite(target.y);
        return _pathPending;
    }
    return PlanPath();
}

bool NavMeshAgent::PlanPath() {
    _pathPending = false;
    NavMesh::CalculatePath(ToVector3(_location.point), _destination, areaMask, _path);
    _hasPath = _path.status != NavMeshPathStatus::PathInvalid;
    _corner = _hasPath ? 1 : 0;
    if (!_hasPath) ResetPath();
    return _hasPath;
}

float NavMeshAgent::remainingDistance() const {
    if (!_hasPath) return 0.0f;
    const auto& corners = _path.corners();
    Vector2 from = _location ? _location.point : ToVector2(transform().position());
    float total = 0.0f;
    for (int i = _corner; i < _path.cornerCount(); ++i) {
        Vector2 to = ToVector2(corners[i]);
        total += Magnitude(to - from);
        from = to;
    }
    return total;
}

Vector3 NavMeshAgent::steeringTarget() const {
    if (!_hasPath || _corner >= _path.cornerCount()) return transform().position();
    return _path.corners()[_corner];
}

void NavMeshAgent::AdvanceCorners(Vector2 position) {
    const auto& corners = _path.corners();
    int last = _path.cornerCount() - 1;
    while (_corner < last) {
        Vector2 corner = ToVector2(corners[_corner]);
        Vector2 segment = corner - ToVector2(corners[_corner - 1]);
        // Reached, or already past it (slid around it along a wall, or pushed by a move).
        bool passed = glm::dot(corner - position, segment) <= 0.0f;
        if (Magnitude(corner - position) > kCornerReached && !passed) break;
        ++_corner;
    }
}

Vector2 NavMeshAgent::SteeringVelocity(Vector2 position, float deltaSeconds) const {
    Vector2 current = ToVector2(velocity);
    Vector2 desired{0.0f};
    if (_hasPath && !isStopped) {
        float toStop = remainingDistance() - std::max(stoppingDistance, 0.0f);
        if (toStop > 1e-4f) {
            Vector2 direction = Normalized(ToVector2(steeringTarget()) - position);
            // Brake so as to come to rest at the stopping distance: v^2 = 2 a d.
            float braking = std::sqrt(2.0f * std::max(acceleration, 0.0f) * toStop);
            float cruise = std::min(std::max(speed, 0.0f), braking);
            // Never step past the end in one go.
            if (deltaSeconds > 0.0f) cruise = std::min(cruise, toStop / deltaSeconds);
            desired = direction * cruise;
        }
    }
    return MoveTowards(current, desired, std::max(acceleration, 0.0f) * deltaSeconds);
}

void NavMeshAgent::Step(float deltaSeconds) {
    if (IsIdle()) return;
    if (!Locate()) return;
    if (_pathPending) PlanPath();
    Vector2 position = _location.point;
    if (_hasPath) AdvanceCorners(position);
    Vector2 v = SteeringVelocity(position, deltaSeconds);
    if (SqrMagnitude(v) > 0.0f && deltaSeconds > 0.0f) {
        _location = _mesh->MoveAlongSurface(_location, position + v * deltaSeconds, areaMask);
        SetPlanePosition(_location.point);
        // A wall takes away what it blocks: the velocity is what the agent really did.
        v = (_location.point - position) / deltaSeconds;
        if (_hasPath) AdvanceCorners(_location.point);
    }
    velocity = {v.x, v.y, 0.0f};
    // Only walking a path turns the object: a written velocity or a brake is no heading.
    if (_hasPath && !isStopped && SqrMagnitude(v) > 1e-8f) UpdateRotation(Normalized(v));
}

void NavMeshAgent::UpdateRotation(Vector2 direction) {
    if (!updateRotation && !updateUpAxis) return;
    const Vector3 meshUp{0.0f, 0.0f, -1.0f};
    if (updateUpAxis) {
        // The object's forward (+z) follows the walk and its up lies along the mesh's up.
        Vector3 forward = updateRotation ? ToVector3(direction) : transform().rotation() * Vector3(0, 0, 1);
        if (std::abs(glm::dot(forward, meshUp)) > 0.999f) forward = transform().rotation() * Vector3(0, 1, 0);
        transform().SetRotation(LookRotation(forward, meshUp));
        return;
    }
    transform().SetRotation(RotationZ(Mathf::Atan2(direction.y, direction.x) * Mathf::Rad2Deg));
}

void NavMeshAgent::Describe(FieldVisitor& v) {
    v.Field("speed", speed, FieldRange::AtLeast(0));
    v.Field("acceleration", acceleration, FieldRange::AtLeast(0));
    v.Field("stoppingDistance", stoppingDistance, FieldRange::AtLeast(0));
    v.Field("radius", radius, FieldRange::AtLeast(0));
    v.Field("isStopped", isStopped);
    v.Field("updateRotation", updateRotation);
    v.Field("updateUpAxis", updateUpAxis);
    v.Field("areaMask", areaMask);
}

}  // namespace engine
