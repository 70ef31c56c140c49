/*
 * Fills a rectangular area around the generator with scenery and creatures, as children that a
 * later run clears away. One run resets the recorded positions and tallies, seeds the shared
 * random generator, carries out the placement steps in a fixed order, then puts the random state
 * back and logs what found no room. The geometry helpers work in world coordinates centred on the
 * generator's own position, so moving the generator moves the area with it.
 */
#include "game/Environment/EnvironmentGenerator.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/DebugDraw.h"
#include "engine/scene/EventList.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

void EnvironmentGenerator::EnemySpawnData::Describe(engine::FieldVisitor& v) {
    v.Field("enemyPrefab", enemyPrefab);
    v.Field("minCount", minCount);
    v.Field("maxCount", maxCount);
    v.Field("specificMinDistance", specificMinDistance);
}

// The same rebuild can be called by name through DescribeMethods, so it has to work on a generator
// that is already filled.
void EnvironmentGenerator::Initialize() { GenerateEnvironment(); }

void EnvironmentGenerator::GenerateEnvironment() {
    ClearExistingObjects();
    // These members outlive a run; without the reset, a second run would start from positions of
    // objects that were just destroyed.
    placedPositions.clear();
    clusterCenters.clear();
    grassPositions.clear();
    pathNodes.clear();
    enemyPositions.clear();
    fencePositions.clear();
    _rockClusters = _bushClusters = _fenceLines = _grassPatches = _creatures = Shortfall{};

    // The layout depends on the seed alone; the rest of the game's randomness carries on afterwards as if
    // the generation had never drawn.
    engine::Random::State saved = engine::Random::GetState();
    // Seed 0 is a fixed seed like any positive one; only a negative value asks NextSeed for one.
    engine::Random::InitState(seed >= 0 ? static_cast<uint32_t>(seed)
                                        : engine::Random::NextSeed("EnvironmentGenerator"));

    // The path nodes come first because IsOnCriticalPath reads them and answers false everywhere
    // while the list is empty. The steps share one random stream, so reordering them or adding a
    // draw to one shifts the numbers later steps get and changes the layout of existing seeds.
    EstablishPathNodes();
    SpawnSpawnPoint();
    CreateRockClusters();
    CreateBushClusters();
    PlaceFences();
    GenerateGrass();
    SpawnEnemies();
    ClearSpawnPoint();

    engine::Random::SetState(saved);
    ReportShortfalls();
}

// Joins the unmet tallies into one message: 3 of 5 rock clusters and 1 of 2 fence lines placed
// reads "2 of 5 rock clusters, 1 of 2 fence lines". Nothing is logged when every tally is met.
void EnvironmentGenerator::ReportShortfalls() const {
    std::string missing;
    auto note = [&](const Shortfall& s, const char* what) {
        if (s.placed >= s.wanted) return;
        missing += fmt::format("{}{} of {} {}", missing.empty() ? "" : ", ", s.wanted - s.placed, s.wanted, what);
    };
    note(_rockClusters, "rock clusters");
    note(_bushClusters, "bush clusters");
    note(_fenceLines, "fence lines");
    note(_grassPatches, "grass patches");
    note(_creatures, "creatures");
    if (missing.empty()) return;
    // Information, not a fault: a layout that drops a cluster or a fence line now and then is still a level.
    engine::Log::Info("EnvironmentGenerator '{}' in scene '{}': no room in its {} x {} area for {}", name(),
                         gameObject().scene().name(), spawnAreaSize.x, spawnAreaSize.y, missing);
}

// The border counts as inside. A 20 x 10 area around a generator at (5, 0) accepts x from -5 to 15
// and y from -5 to 5.
bool EnvironmentGenerator::IsInsideArea(engine::Vector2 position) const {
    engine::Vector2 offset = position - Origin();
    return std::fabs(offset.x) <= spawnAreaSize.x * 0.5f && std::fabs(offset.y) <= spawnAreaSize.y * 0.5f;
}

// Destroys every direct child, whatever created it, so an object that must survive a rebuild
// cannot be parented here.
void EnvironmentGenerator::ClearExistingObjects() {
    engine::Transform& self = transform();
    // Last first, so the indices still to visit stay valid whatever the destroy does to the child list.
    for (int i = self.childCount() - 1; i >= 0; --i) engine::Destroy(&self.GetChild(i)->gameObject());
}

engine::Vector2 EnvironmentGenerator::Origin() const {
    engine::Vector3 p = transform().position();
    return {p.x, p.y};
}

// The zero vector stands for "no position", so the world origin cannot be handed over as a valid
// result.
bool EnvironmentGenerator::IsNotFound(engine::Vector2 position) {
    return engine::VectorsEqual(position, engine::Vector2(0.0f));
}

// Taking 0.4 of each side puts the nodes four fifths of the way from the centre to the border. For
// a 50 x 30 area the corners lie at (±20, ±12) from the origin, while the border is at ±25 and
// ±15.
void EnvironmentGenerator::EstablishPathNodes() {
    engine::Vector2 g = Origin();
    float w = spawnAreaSize.x * 0.4f;
    float h = spawnAreaSize.y * 0.4f;
    // The four corners of the inner rectangle, then the middles of its edges.
    pathNodes = {g + engine::Vector2(-w, -h), g + engine::Vector2(w, -h), g + engine::Vector2(-w, h),
                 g + engine::Vector2(w, h),   g + engine::Vector2(0, -h), g + engine::Vector2(0, h),
                 g + engine::Vector2(-w, 0),  g + engine::Vector2(w, 0)};
}

// Joins every node to every other, so the diagonals and the lines through the centre are kept
// clear as well as the outline. A position exactly pathClearanceRadius away is already off the
// path.
bool EnvironmentGenerator::IsOnCriticalPath(engine::Vector2 position) const {
    for (engine::Vector2 a : pathNodes) {
        for (engine::Vector2 b : pathNodes) {
            // Compares positions, not indices, so it also skips different nodes that coincide, as
            // happens when the area has no width or height.
            if (engine::VectorsEqual(a, b)) continue;
            if (DistanceToLineSegment(position, a, b) < pathClearanceRadius) return true;
        }
    }
    return false;
}

// Projects the point onto the line and limits the projection to the segment. For a segment from
// (0, 0) to (10, 0), the point (4, 3) projects to 4 and is 3 away; the point (13, 4) projects to
// 13, is limited to 10 and is 5 away.
float EnvironmentGenerator::DistanceToLineSegment(engine::Vector2 point, engine::Vector2 lineStart,
                                                  engine::Vector2 lineEnd) {
    float length = engine::Magnitude(lineEnd - lineStart);
    // A segment this short is treated as a point, which keeps the division below away from a zero
    // length.
    if (length < 0.001f) return engine::Magnitude(point - lineStart);
    engine::Vector2 direction = (lineEnd - lineStart) / length;
    float t = glm::dot(point - lineStart, direction);
    // Without these two limits the distance would be to the endless line, and (13, 4) in the
    // example would come out as 4.
    if (t < 0.0f) t = 0.0f;
    if (t > length) t = length;
    return engine::Magnitude(point - (lineStart + direction * t));
}

engine::Vector2 EnvironmentGenerator::GetRandomPointInArea(engine::Vector2 area) const {
    // x is drawn first.
    float x = engine::Random::Range(-area.x * 0.5f, area.x * 0.5f);
    // Kept as a separate statement because C++ does not fix the order in which function arguments
    // are evaluated; with both draws in one call, a seed could give different layouts on different
    // compilers.
    float y = engine::Random::Range(-area.y * 0.5f, area.y * 0.5f);
    return Origin() + engine::Vector2(x, y);
}

// Keeps a pointer to the resolver itself without owning it, so the resolver has to outlive any use
// the generator makes of it.
void EnvironmentGenerator::Inject(engine::di::Resolver& resolver) { _objectResolver = &resolver; }

void EnvironmentGenerator::Update() {
    if (engine::DebugDraw::IsEnabled()) DrawDebug();
}

void EnvironmentGenerator::DescribeMethods(engine::MethodBinder& binder) {
    // The bound function captures this component, so it must not be called once the component is
    // gone.
    binder.Method("GenerateEnvironment", std::function<void()>([this] { GenerateEnvironment(); }));
}

void EnvironmentGenerator::Describe(engine::FieldVisitor& v) {
    v.Field("spawnAreaSize", spawnAreaSize);
    v.Field("seed", seed);
    v.Field("spawnPoint", spawnPoint);
    v.Field("spawnPointInset", spawnPointInset);
    v.Field("largeRockPrefabs", largeRockPrefabs);
    v.Field("smallRockPrefabs", smallRockPrefabs);
    v.Field("largeBushPrefabs", largeBushPrefabs);
    v.Field("smallBushPrefabs", smallBushPrefabs);
    v.Field("minRockClusters", minRockClusters);
    v.Field("maxRockClusters", maxRockClusters);
    v.Field("minSmallRocksPerCluster", minSmallRocksPerCluster);
    v.Field("maxSmallRocksPerCluster", maxSmallRocksPerCluster);
    v.Field("rockClusterRadius", rockClusterRadius);
    v.Field("minRockDistanceInCluster", minRockDistanceInCluster);
    v.Field("minBushClusters", minBushClusters);
    v.Field("maxBushClusters", maxBushClusters);
    v.Field("minSmallBushesPerCluster", minSmallBushesPerCluster);
    v.Field("maxSmallBushesPerCluster", maxSmallBushesPerCluster);
    v.Field("bushClusterRadius", bushClusterRadius);
    v.Field("minBushDistanceInCluster", minBushDistanceInCluster);
    v.Field("horizontalFencePrefab", horizontalFencePrefab);
    v.Field("verticalFencePrefab", verticalFencePrefab);
    v.Field("minFenceLines", minFenceLines);
    v.Field("maxFenceLines", maxFenceLines);
    v.Field("minFenceSegments", minFenceSegments);
    v.Field("maxFenceSegments", maxFenceSegments);
    v.Field("fenceSegmentSpacing", fenceSegmentSpacing);
    v.Field("fenceWobbleAmount", fenceWobbleAmount);
    v.Field("grassPrefabs", grassPrefabs);
    v.Field("minGrassPatches", minGrassPatches);
    v.Field("maxGrassPatches", maxGrassPatches);
    v.Field("minGrassDistance", minGrassDistance);
    v.Field("enemyTypes", enemyTypes);
    v.Field("minEnemyDistance", minEnemyDistance);
    v.Field("enemyPlayerDistance", enemyPlayerDistance);
    v.Field("enemyClusterDistance", enemyClusterDistance);
    // Widens the strips that IsOnCriticalPath reports; at 0 no position counts as on the path,
    // since a distance is never below 0.
    v.Field("pathClearanceRadius", pathClearanceRadius);
    v.Field("playerClearRadius", playerClearRadius);
    v.Field("clusterMinDistance", clusterMinDistance);
    v.Field("objectMinDistance", objectMinDistance);
}
