#pragma once
// Dresses a generated level when its environment scope is built: the spawn point, clear paths between eight
// nodes, rock and bush clusters, fence lines, weighted grass and creatures, all as the generator's children
// and all inside its placement rectangle. Every placement search has a fixed number of tries; a search that
// finds nothing gives the zero vector and that one object is skipped (the generation says what it could not
// place). The keep-out distances for the spider are measured from where it starts: the spawn point.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/di/IInitializable.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "game/Environment/GrassEntry.h"

namespace engine::di {
class Resolver;
}

class EnvironmentGenerator : public engine::Component, public engine::di::IInitializable {
    ENGINE_COMPONENT(EnvironmentGenerator)
public:
    /// One row of creatures to place.
    struct EnemySpawnData {
        /// A row without a template is skipped.
        engine::TemplateRef<engine::GameObject> enemyPrefab;
        /// Creatures attempted, inclusive range.
        int minCount = 1;
        int maxCount = 3;
        /// Least distance from every creature placed before; 0 or less takes `minEnemyDistance`.
        float specificMinDistance = 0.0f;

        void Describe(engine::FieldVisitor& v);
    };

    /// The entry point: the container calls it once when the environment scope is built.
    void Initialize() override;
    /// One whole generation; also the command "Generate Environment" (bindable by that method name).
    void GenerateEnvironment();

    void Inject(engine::di::Resolver& resolver) override;
    void Update() override;
    void Describe(engine::FieldVisitor& v) override;
    void DescribeMethods(engine::MethodBinder& binder) override;

    /// Distance from `point` to the segment; a segment shorter than 0.001 counts as its start.
    static float DistanceToLineSegment(engine::Vector2 point, engine::Vector2 lineStart, engine::Vector2 lineEnd);
    /// Whether `position` lies within `pathClearanceRadius` of a line joining two path nodes.
    bool IsOnCriticalPath(engine::Vector2 position) const;

    // Working state of the last generation, read by the debug drawing and by tests.
    const std::vector<engine::Vector2>& PlacedPositions() const { return placedPositions; }
    const std::vector<engine::Vector2>& ClusterCenters() const { return clusterCenters; }
    const std::vector<engine::Vector2>& GrassPositions() const { return grassPositions; }
    const std::vector<engine::Vector2>& FencePositions() const { return fencePositions; }
    const std::vector<engine::Vector2>& PathNodes() const { return pathNodes; }
    const std::vector<engine::Vector2>& EnemyPositions() const { return enemyPositions; }
    /// Where the spider starts: the spawn point's position (the generator's own without a spawn point).
    engine::Vector2 StartPosition() const { return _start; }
    /// Whether `position` lies in the placement rectangle (edges included).
    bool IsInsideArea(engine::Vector2 position) const;

    // Editor values, in the order the editor shows them. Group "Placement Settings".
    engine::Vector2 spawnAreaSize{50.0f, 50.0f};
    /// When 0 or more, seeds every generation (a fixed layout for a hand-tuned level, or a test); -1 takes
    /// the next seed of the run's "EnvironmentGenerator" stream, so every visit grows a new layout and a run
    /// replayed with the same seed grows the same ones.
    int seed = -1;
    // Group "Spawn Point".
    engine::TemplateRef<engine::GameObject> spawnPoint;
    /// How far in from the placement rectangle's lower-left corner the spawn point's box sits: a level
    /// whose corner would put the spider under the on-screen stick moves it in.
    engine::Vector2 spawnPointInset{0.0f, 0.0f};
    // Group "Natural Clustering".
    std::vector<engine::TemplateRef<engine::GameObject>> largeRockPrefabs;
    std::vector<engine::TemplateRef<engine::GameObject>> smallRockPrefabs;
    std::vector<engine::TemplateRef<engine::GameObject>> largeBushPrefabs;
    std::vector<engine::TemplateRef<engine::GameObject>> smallBushPrefabs;
    // Group "Rock Clusters".
    int minRockClusters = 3;
    int maxRockClusters = 6;
    int minSmallRocksPerCluster = 2;
    int maxSmallRocksPerCluster = 5;
    float rockClusterRadius = 4.0f;
    float minRockDistanceInCluster = 1.2f;
    // Group "Bush Clusters".
    int minBushClusters = 4;
    int maxBushClusters = 8;
    int minSmallBushesPerCluster = 3;
    int maxSmallBushesPerCluster = 7;
    float bushClusterRadius = 3.0f;
    float minBushDistanceInCluster = 0.8f;
    // Group "Fences".
    engine::TemplateRef<engine::GameObject> horizontalFencePrefab;
    engine::TemplateRef<engine::GameObject> verticalFencePrefab;
    int minFenceLines = 3;
    int maxFenceLines = 6;
    int minFenceSegments = 4;
    int maxFenceSegments = 10;
    float fenceSegmentSpacing = 2.0f;
    float fenceWobbleAmount = 0.5f;
    // Group "Grass".
    std::vector<GrassEntry> grassPrefabs;
    int minGrassPatches = 15;
    int maxGrassPatches = 25;
    float minGrassDistance = 2.0f;
    // Group "Enemy Spawning".
    std::vector<EnemySpawnData> enemyTypes;
    float minEnemyDistance = 6.0f;
    float enemyPlayerDistance = 10.0f;
    float enemyClusterDistance = 5.0f;
    // Group "Monster Path Settings".
    float pathClearanceRadius = 2.0f;
    // Group "Placement Rules".
    float playerClearRadius = 5.0f;
    float clusterMinDistance = 8.0f;
    float objectMinDistance = 0.8f;

private:
    using Templates = std::vector<engine::TemplateRef<engine::GameObject>>;
    /// What a generation meant to place and what it could: said once at its end when short.
    struct Shortfall {
        int wanted = 0;
        int placed = 0;
    };
    struct ClusterKind {
        Shortfall* tally;
        const Templates* large;
        const Templates* small;
        int minClusters, maxClusters, minMembers, maxMembers;
        float radius, minDistance;
    };

    void ClearExistingObjects();
    void EstablishPathNodes();
    void CreateRockClusters();
    void CreateBushClusters();
    void CreateClusters(const ClusterKind& kind);
    void CreateCluster(const ClusterKind& kind, engine::Vector2 center);
    engine::Vector2 GetValidClusterCenter() const;
    engine::Vector2 GetValidPositionInCluster(engine::Vector2 center, float radius,
                                              const std::vector<engine::Vector2>& existingPositions,
                                              float minDistance) const;
    void PlaceFences();
    void PlaceFenceLine(bool isHorizontal);
    engine::Vector2 GetValidFenceStartPosition() const;
    bool IsValidFencePosition(engine::Vector2 position) const;
    void GenerateGrass();
    engine::Vector2 GetValidGrassPosition() const;
    engine::Vector2 GetRandomPointInArea(engine::Vector2 area) const;

    // Creatures and the spawn point.
    void SpawnEnemies();
    engine::Vector2 GetValidEnemyPosition(float minDistance) const;
    void SetupEnemy(engine::GameObject& obj);
    /// Made first, so every keep-out is measured from where the spider will stand.
    void SpawnSpawnPoint();
    /// Made last: whatever stands on the spawn point goes.
    void ClearSpawnPoint();

    void ReportShortfalls() const;

    /// Plain creation (props): at (position, 0), no rotation, in the generator's scene. Null when the
    /// template could not be made (its loader has logged why).
    engine::GameObject* CreateProp(const engine::TemplateRef<engine::GameObject>& prefab, engine::Vector2 position);
    static void ApplyRandomFlip(engine::GameObject& obj);
    void SetupNonBlockingObject(engine::GameObject& obj);
    void SetupBlockingObject(engine::GameObject& obj);
    /// Makes every collider of the tree a trigger or solid; false when the tree has none.
    static bool SetCollidersTrigger(engine::GameObject& obj, bool isTrigger);
    void DrawDebug() const;

    engine::Vector2 Origin() const;
    /// A search result that counts as "not found" (the zero vector, as the engine compares vectors).
    static bool IsNotFound(engine::Vector2 position);

    std::vector<engine::Vector2> placedPositions;
    std::vector<engine::Vector2> clusterCenters;
    std::vector<engine::Vector2> grassPositions;
    std::vector<engine::Vector2> pathNodes;
    std::vector<engine::Vector2> enemyPositions;
    std::vector<engine::Vector2> fencePositions;

    engine::Vector2 _start{0.0f};
    engine::GameObject* _spawn = nullptr;
    Shortfall _rockClusters, _bushClusters, _fenceLines, _grassPatches, _creatures;

    engine::di::Resolver* _objectResolver = nullptr;
    bool _warnedNoContainer = false;
};
