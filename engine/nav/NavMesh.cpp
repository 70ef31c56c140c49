/*
 * Keeps a process-wide list of installed meshes, each tied to one owner, and answers path, ray and
 * nearest-point queries over them. A query rejects non-finite input, has Locate pick the mesh
 * nearest its start point, then works on that mesh alone. Installing and removing bump a shared
 * generation counter, so a caller can notice a change by comparing numbers. The list and counter
 * have no lock.
 */
#include "engine/nav/NavMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Installed {
    // Only compared as a key, never dereferenced.
    const void* owner;
    std::unique_ptr<NavMeshData> mesh;
};

std::vector<Installed>& Meshes() {
    static std::vector<Installed> meshes;
    return meshes;
}

uint64_t g_generation = 0;

// z is left out because queries use only the xy plane.
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

NavMeshData* NavMesh::Install(const void* owner, std::unique_ptr<NavMeshData> mesh) {
    // Removal comes before the null check, so installing null still takes away the owner's old
    // mesh. A replacement therefore raises the generation by two, a first install by one.
    Remove(owner);
    if (!mesh) return nullptr;
    ++g_generation;
    Meshes().push_back({owner, std::move(mesh)});
    // The list owns the mesh. This pointer survives growth of the vector, since only the
    // unique_ptr moves, but dangles once the mesh is removed.
    return Meshes().back().mesh.get();
}

void NavMesh::Remove(const void* owner) {
    auto& meshes = Meshes();
    auto it = std::find_if(meshes.begin(), meshes.end(), [&](const Installed& i) { return i.owner == owner; });
    if (it == meshes.end()) return;
    meshes.erase(it);
    ++g_generation;
}

void NavMesh::RemoveAll() {
    if (Meshes().empty()) return;
    Meshes().clear();
    ++g_generation;
}

bool NavMesh::IsInstalled(uint32_t meshId) { return FindMesh(meshId) != nullptr; }

NavMeshData* NavMesh::FindMesh(uint32_t meshId) {
    // Id 0 means no mesh; agents store it when they find none.
    if (meshId == 0) return nullptr;
    for (auto& i : Meshes()) {
        if (i.mesh->id() == meshId) return i.mesh.get();
    }
    return nullptr;
}

int NavMesh::installedCount() { return static_cast<int>(Meshes().size()); }
uint64_t NavMesh::generation() { return g_generation; }

NavMeshPoint NavMesh::Locate(Vector2 point, float maxDistance, int areaMask) {
    NavMeshPoint best;
    for (auto& i : Meshes()) {
        NavLocation location = i.mesh->FindNearest(point, maxDistance, areaMask);
        // Strictly less, so on a tie the earlier installed mesh wins: distances 0.4, 0.4, 0.3 pick
        // the first, keep it, then pick the third.
        if (location && (!best || location.distance < best.location.distance)) best = {i.mesh.get(), location};
    }
    return best;
}

bool NavMesh::CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path) {
    path.ClearCorners();
    if (!Finite(from) || !Finite(to)) return false;
    NavMeshPoint start = Locate(ToVector2(from), pathSearchDistanceWorld, areaMask);
    if (!start) return false;
    // A path never leaves the mesh it starts on; the end is taken onto that mesh.
    start.mesh->CalculatePath(ToVector2(from), ToVector2(to), areaMask, pathSearchDistanceWorld, path);
    return path.status != NavMeshPathStatus::PathInvalid;
}

bool NavMesh::Raycast(Vector3 from, Vector3 to, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit{};
    hit.position = {from.x, from.y, 0.0f};
    if (!Finite(from) || !Finite(to)) return false;
    NavMeshPoint start = Locate(ToVector2(from), raycastStartToleranceWorld, areaMask);
    if (!start) return false;
    return start.mesh->Raycast(start.location, ToVector2(from), ToVector2(to), areaMask, hit);
}

bool NavMesh::SamplePosition(Vector3 point, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit{};
    hit.position = {point.x, point.y, 0.0f};
    // Written as a negated comparison so that NaN is refused along with negative distances; zero
    // passes.
    if (!Finite(point) || !(maxDistance >= 0.0f)) return false;
    NavMeshPoint nearest = Locate(ToVector2(point), maxDistance, areaMask);
    if (!nearest) return false;
    hit.position = {nearest.location.point.x, nearest.location.point.y, 0.0f};
    hit.distance = nearest.location.distance;
    hit.hit = true;
    return true;
}

void NavMesh::DebugTriangles(std::vector<NavMeshDebugTriangle>& out) {
    out.clear();
    for (auto& i : Meshes()) i.mesh->AppendDebugTriangles(out);
}

void NavMesh::DebugEdges(std::vector<NavMeshDebugEdge>& out) {
    out.clear();
    for (auto& i : Meshes()) i.mesh->AppendDebugEdges(out);
}

}  // namespace engine
