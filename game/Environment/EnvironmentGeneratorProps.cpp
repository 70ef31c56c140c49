// Rocks, bushes, fences and grass: the props, created plainly (they have no injected fields).
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/Environment/EnvironmentGenerator.h"
#include "game/Utilities/ExtensionMethods.h"

namespace {

/// An inclusive count, as the editor gives it: an int draw in [min, max + 1).
int Count(int min, int max) { return engine::Random::Range(min, max + 1); }

float Distance(engine::Vector2 a, engine::Vector2 b) { return engine::Magnitude(a - b); }

// The comparison is strict: a point exactly `limit` away is accepted, and an empty list matches
// nothing, so the first object of a kind passes its spacing test.
bool AnyWithin(const std::vector<engine::Vector2>& points, engine::Vector2 p, float limit) {
    for (engine::Vector2 q : points)
        if (Distance(p, q) < limit) return true;
    return false;
}

}  // namespace

// ---- Clusters ----

void EnvironmentGenerator::CreateRockClusters() {
    // The values fill ClusterKind by position, so their order must follow its fields; the four
    // counts are all ints, and swapping two would still compile.
    CreateClusters({&_rockClusters, &largeRockPrefabs, &smallRockPrefabs, minRockClusters, maxRockClusters,
                    minSmallRocksPerCluster, maxSmallRocksPerCluster, rockClusterRadius, minRockDistanceInCluster});
}

void EnvironmentGenerator::CreateBushClusters() {
    CreateClusters({&_bushClusters, &largeBushPrefabs, &smallBushPrefabs, minBushClusters, maxBushClusters,
                    minSmallBushesPerCluster, maxSmallBushesPerCluster, bushClusterRadius, minBushDistanceInCluster});
}

void EnvironmentGenerator::CreateClusters(const ClusterKind& kind) {
    // Leaving before the count is drawn means a kind without large templates uses no random
    // numbers and adds nothing to its tally, even if it has small templates.
    if (kind.large->empty()) return;
    int clusters = Count(kind.minClusters, kind.maxClusters);
    kind.tally->wanted += clusters;
    for (int i = 0; i < clusters; ++i) {
        engine::Vector2 center = GetValidClusterCenter();
        if (IsNotFound(center)) continue;
        CreateCluster(kind, center);
        // Rocks and bushes share this list, so a later cluster of either kind keeps its distance
        // from this one.
        clusterCenters.push_back(center);
        ++kind.tally->placed;
    }
}

// Places one large object at the centre and scatters small ones around it. The tally counts whole
// clusters, so a member that finds no place is left out without counting as a shortfall.
void EnvironmentGenerator::CreateCluster(const ClusterKind& kind, engine::Vector2 center) {
    std::vector<engine::Vector2> members;
    const auto& large = *kind.large;
    // The int draw excludes its upper end, so the index runs from 0 to size - 1. The list must not
    // be empty, which CreateClusters has checked.
    if (engine::GameObject* rock = CreateProp(large[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(large.size())))], center)) {
        ApplyRandomFlip(*rock);
        SetupNonBlockingObject(*rock);
    }
    // Recorded even when the template could not be made, so fences tested against
    // `placedPositions` keep off this spot either way.
    placedPositions.push_back(center);
    // The centre is the first member, so the small objects also keep `minDistance` from the large
    // one.
    members.push_back(center);

    const auto& small = *kind.small;
    if (small.empty()) return;
    int count = Count(kind.minMembers, kind.maxMembers);
    for (int i = 0; i < count; ++i) {
        engine::Vector2 q = GetValidPositionInCluster(center, kind.radius, members, kind.minDistance);
        if (IsNotFound(q)) continue;
        if (engine::GameObject* member = CreateProp(small[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(small.size())))], q)) {
            ApplyRandomFlip(*member);
            SetupNonBlockingObject(*member);
        }
        placedPositions.push_back(q);
        members.push_back(q);
    }
}

engine::Vector2 EnvironmentGenerator::GetValidClusterCenter() const {
    for (int attempt = 0; attempt < 50; ++attempt) {
        engine::Vector2 p = GetRandomPointInArea(spawnAreaSize);
        if (Distance(p, _start) < playerClearRadius) continue;
        // With the default values two rock clusters of radius 4 can at most touch, as their
        // centres are 8 or more apart; a larger radius lets neighbouring clusters mix.
        if (AnyWithin(clusterCenters, p, clusterMinDistance)) continue;
        if (IsOnCriticalPath(p)) continue;
        return p;
    }
    return engine::Vector2(0.0f);
}

engine::Vector2 EnvironmentGenerator::GetValidPositionInCluster(engine::Vector2 center, float radius,
                                                                const std::vector<engine::Vector2>& existingPositions,
                                                                float minDistance) const {
    for (int attempt = 0; attempt < 30; ++attempt) {
        // A point of the unit circle scaled by `radius` lies at most `radius` from the centre.
        // Only members of this same cluster are passed in for the spacing test, not those of
        // neighbouring clusters.
        engine::Vector2 q = center + radius * engine::Random::InsideUnitCircle();
        if (AnyWithin(existingPositions, q, minDistance)) continue;
        // The centre's own path test is not enough: a centre 3 units from a path passes a
        // clearance of 2, yet with radius 4 a member could land right on the path.
        if (IsOnCriticalPath(q)) continue;
        // A cluster near the edge or the start keeps its members on this side of both.
        if (!IsInsideArea(q) || Distance(q, _start) < playerClearRadius) continue;
        return q;
    }
    return engine::Vector2(0.0f);
}

// ---- Fences ----

void EnvironmentGenerator::PlaceFences() {
    // One template is enough to go on. A line drawn for the direction that has none is dropped in
    // PlaceFenceLine before it is counted as wanted, so it is no shortfall.
    if (!horizontalFencePrefab && !verticalFencePrefab) return;
    int lines = Count(minFenceLines, maxFenceLines);
    for (int i = 0; i < lines; ++i) {
        bool isHorizontal = engine::Random::Range(0, 2) == 0;
        PlaceFenceLine(isHorizontal);
    }
}

void EnvironmentGenerator::PlaceFenceLine(bool isHorizontal) {
    const auto& prefab = isHorizontal ? horizontalFencePrefab : verticalFencePrefab;
    if (!prefab) return;
    ++_fenceLines.wanted;
    int segments = Count(minFenceSegments, maxFenceSegments);
    engine::Vector2 start = GetValidFenceStartPosition();
    if (IsNotFound(start)) return;

    engine::Vector2 direction = isHorizontal ? engine::Vector2(1, 0) : engine::Vector2(0, 1);
    engine::Vector2 side = isHorizontal ? engine::Vector2(0, 1) : engine::Vector2(1, 0);
    // The whole line is tested before any of it stands, so its segments are not tested against each other.
    std::vector<engine::Vector2> line;
    // Segments step along `direction` and wobble only across it. With start (3, 5), spacing 2 and
    // wobble 0.5, the third segment of a horizontal line stands at x = 7 and y between 4.5 and
    // 5.5.
    for (int i = 0; i < segments; ++i) {
        float wobble = engine::Random::Range(-fenceWobbleAmount, fenceWobbleAmount);
        engine::Vector2 p = start + direction * (fenceSegmentSpacing * static_cast<float>(i)) + side * wobble;
        // Stopping here instead of skipping keeps the line free of gaps. The first segment is
        // tested again because its wobble moves it off the tested start, so a line can still end
        // up empty and then does not count as placed.
        if (!IsValidFencePosition(p)) break;
        line.push_back(p);
    }
    if (!line.empty()) ++_fenceLines.placed;
    for (engine::Vector2 p : line) {
        if (engine::GameObject* segment = CreateProp(prefab, p)) {
            ApplyRandomFlip(*segment);
            SetupBlockingObject(*segment);
        }
        fencePositions.push_back(p);
        placedPositions.push_back(p);
    }
}

engine::Vector2 EnvironmentGenerator::GetValidFenceStartPosition() const {
    for (int attempt = 0; attempt < 50; ++attempt) {
        engine::Vector2 p = GetRandomPointInArea(spawnAreaSize);
        if (IsValidFencePosition(p)) return p;
    }
    return engine::Vector2(0.0f);
}

bool EnvironmentGenerator::IsValidFencePosition(engine::Vector2 position) const {
    // A line that runs (or wobbles) out of the area ends at its edge.
    if (!IsInsideArea(position)) return false;
    if (Distance(position, _start) < playerClearRadius) return false;
    // `placedPositions` holds objects of every kind placed so far, earlier fence lines included,
    // so what a fence avoids depends on which steps ran before it.
    if (AnyWithin(placedPositions, position, objectMinDistance)) return false;
    return !IsOnCriticalPath(position);
}

// ---- Grass ----

void EnvironmentGenerator::GenerateGrass() {
    if (grassPrefabs.empty()) return;
    int patches = Count(minGrassPatches, maxGrassPatches);
    _grassPatches.wanted += patches;
    for (int i = 0; i < patches; ++i) {
        engine::Vector2 p = GetValidGrassPosition();
        if (IsNotFound(p)) continue;
        ++_grassPatches.placed;
        // The template is picked only once a place is found, so a failed search uses no draw for
        // the pick.
        GrassEntry row = Utilities::ExtensionMethods::SelectWeighted(grassPrefabs, [](const GrassEntry& e) { return e.Weight; });
        if (engine::GameObject* grass = CreateProp(row.Prefab, p)) {
            ApplyRandomFlip(*grass);
            SetupNonBlockingObject(*grass);
        }
        grassPositions.push_back(p);
        placedPositions.push_back(p);
    }
}

// Grass keeps away from other grass, cluster centres and path nodes, but not from fences, small
// cluster members or the lines between nodes. It may grow there because its colliders are made
// triggers and do not block the way.
engine::Vector2 EnvironmentGenerator::GetValidGrassPosition() const {
    for (int attempt = 0; attempt < 100; ++attempt) {
        engine::Vector2 p = GetRandomPointInArea(spawnAreaSize);
        if (Distance(p, _start) < playerClearRadius) continue;
        if (AnyWithin(grassPositions, p, minGrassDistance)) continue;
        if (AnyWithin(clusterCenters, p, pathClearanceRadius)) continue;
        if (AnyWithin(pathNodes, p, pathClearanceRadius)) continue;
        return p;
    }
    return engine::Vector2(0.0f);
}

// ---- Creation and setup ----

engine::GameObject* EnvironmentGenerator::CreateProp(const engine::TemplateRef<engine::GameObject>& prefab,
                                                     engine::Vector2 position) {
    // Callers must expect null, yet they still record the position. The new object gets no parent
    // here; the setup methods attach it to the generator.
    if (!prefab.Asset()) return nullptr;
    engine::InstantiateParams params;
    params.position = engine::Vector3(position.x, position.y, 0.0f);
    params.rotation = engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    params.scene = &gameObject().scene();
    return prefab.Asset()->Instantiate(params);
}

void EnvironmentGenerator::ApplyRandomFlip(engine::GameObject& obj) {
    auto* sprite = obj.GetComponent<engine::SpriteRenderer>();
    if (!sprite) return;
    // The draw happens only when there is a sprite, so exchanging a template for one without a
    // sprite shifts all later draws and changes the layout of a fixed seed.
    sprite->SetFlipX(engine::Random::Range(0, 2) == 1);
}

bool EnvironmentGenerator::SetCollidersTrigger(engine::GameObject& obj, bool isTrigger) {
    // The engine has 2D colliders only; the game's 3D ones have no counterpart here.
    std::vector<engine::Collider2D*> colliders;
    obj.GetComponentsInChildren(colliders, true);
    for (engine::Collider2D* collider : colliders) collider->SetIsTrigger(isTrigger);
    return !colliders.empty();
}

void EnvironmentGenerator::SetupNonBlockingObject(engine::GameObject& obj) {
    SetCollidersTrigger(obj, true);
    // ClearSpawnPoint looks only through the generator's children, so a prop left unattached would
    // stay standing on the spawn point.
    obj.transform().SetParent(&transform(), true);
}

void EnvironmentGenerator::SetupBlockingObject(engine::GameObject& obj) {
    // A fence has to block, so one without any collider gets a box as wide and high as its sprite;
    // without a sprite the box keeps its initial size. Non-blocking props get no such substitute.
    if (!SetCollidersTrigger(obj, false)) {
        auto* box = obj.AddComponent<engine::BoxCollider2D>();
        if (auto* sprite = obj.GetComponent<engine::SpriteRenderer>()) {
            engine::Vector3 size = sprite->bounds().size();
            box->SetSize({size.x, size.y});
        }
    }
    obj.transform().SetParent(&transform(), true);
}
