#pragma once
// A walkable rectangle of the scene, baked from the obstacle shapes around it. The bake runs on a worker
// thread: the previous mesh goes when it starts and the new one is installed when it completes.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Result.h"
#include "engine/nav/NavMeshBakeOperation.h"
#include "engine/nav/NavObstacle.h"
#include "engine/scene/Component.h"

namespace engine {

class NavMeshData;

class NavMeshSurface : public Component {
    ENGINE_COMPONENT(NavMeshSurface)
public:
    /// Centre of the area relative to the object's position, and its full size, in world units (not
    /// rotated or scaled with the object). A size of 0 on either axis bakes nothing and logs an error.
    Vector2 center{0.0f};
    Vector2 size{0.0f};
    /// Obstacles and the area's edge keep agents this far away.
    float agentRadius = 0.5f;
    /// Voxel edge of the bake, world units (see NavMeshBuildSettings).
    float cellSize = 0.2f;
    /// Tiles along each side, baked in parallel (see NavMeshBuildSettings); 1 to 8.
    int tilesPerSide = 1;
    /// Whether trigger colliders obstruct like solid ones.
    bool useTriggerColliders = false;
    /// Starts a background bake when the surface starts, for scenes where nothing else asks for one.
    bool bakeOnStart = false;

    /// Lists the obstacles of a bake on the main thread when it starts; the default reads the scene's
    /// colliders (GatherNavObstacles). Tests and tools may supply their own.
    using ObstacleSource = std::function<void(NavMeshSurface&, std::vector<NavObstacle>&)>;
    void SetObstacleSource(ObstacleSource source) { _obstacleSource = std::move(source); }
    /// What the worker runs; BakeNavMesh unless tests and tools supply their own (a slow bake, a failing one).
    using BakeFunction = std::function<Result<std::unique_ptr<NavMeshData>>(const NavMeshBuildSettings&,
                                                                            const std::vector<NavObstacle>&)>;
    void SetBakeFunction(BakeFunction bake) { _bake = std::move(bake); }

    /// Takes the current mesh away and starts a bake in the background.
    NavMeshBakeOperation BuildNavMeshAsync();
    /// Bakes and installs at once, on this thread.
    Status BuildNavMesh();

    /// The installed mesh, or null (none baked yet, or a bake under way).
    NavMeshData* mesh() const;
    bool isBaking() const { return _job && !_job->finished; }
    NavMeshBuildSettings BuildSettings() const;

    void Start() override;
    void OnDestroy() override;
    void Describe(FieldVisitor& v) override;

    /// Installs the meshes of the bakes whose workers are done, and with `wait` waits for the others first (the
    /// NavSystem does this as each frame begins: waiting, a bake always completes in the frame after it
    /// started, so runs replay alike; not waiting, no frame ever waits for one). Gives the bakes still under
    /// way.
    static int CompleteBakes(bool wait = true);

private:
    friend struct NavMeshBakeJob;
    void FinishBake(NavMeshBakeJob& job, NavMeshBakeOutcome outcome);
    void GatherObstacles(std::vector<NavObstacle>& out);

    ObstacleSource _obstacleSource;
    BakeFunction _bake;
    std::shared_ptr<NavMeshBakeJob> _job;
    uint32_t _meshId = 0;
};

}  // namespace engine
