#include "engine/nav/NavMeshBaker.h"

#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <cmath>
#include <fmt/format.h>

#include "engine/nav/NavCoords.h"
#include "engine/nav/NavQueryFilter.h"

namespace engine {

namespace {

/// Voxel rows and columns one bake may use; past this a bake would take seconds.
constexpr int kMaxCellsPerSide = 4096;
constexpr float kCellHeight = 0.1f;
/// The heightfield spans this far below and above the ground.
constexpr float kHalfHeight = 1.0f;
constexpr int kWalkableHeightCells = 2;
constexpr int kMaxVertsPerPoly = 6;
/// Contour simplification, in voxels: small enough to keep circles round.
constexpr float kMaxContourError = 1.3f;

struct RecastBuffers {
    rcHeightfield* heightfield = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polyMesh = nullptr;
    ~RecastBuffers() {
        rcFreeHeightField(heightfield);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polyMesh);
    }
};

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool Finite(const NavObstacle& o) {
    return Finite(o.center) && Finite(o.size) && std::isfinite(o.angleDegrees) && std::isfinite(o.radius);
}

Status CheckSettings(const NavMeshBuildSettings& s) {
    if (!Finite(s.center) || !Finite(s.size) || !(s.size.x > 0.0f) || !(s.size.y > 0.0f)) {
        return Error{fmt::format("navigation area has no size ({} x {})", s.size.x, s.size.y)};
    }
    if (!(s.cellSize > 0.0f) || !std::isfinite(s.cellSize)) {
        return Error{fmt::format("navigation cell size {} must be above 0", s.cellSize)};
    }
    if (!(s.agentRadius >= 0.0f) || !std::isfinite(s.agentRadius)) {
        return Error{fmt::format("navigation agent radius {} must be 0 or more", s.agentRadius)};
    }
    if (s.size.x / s.cellSize > kMaxCellsPerSide || s.size.y / s.cellSize > kMaxCellsPerSide) {
        return Error{fmt::format("navigation area {} x {} needs more than {} cells per side at cell size {}",
                                 s.size.x, s.size.y, kMaxCellsPerSide, s.cellSize)};
    }
    return Status::Success();
}

/// One walkable quad covering the whole area, as the compact heightfield the rest of the bake works on.
bool BuildGround(rcContext& ctx, const NavMeshBuildSettings& s, RecastBuffers& b, float* bmin, float* bmax) {
    Vector2 lo = s.center - s.size * 0.5f, hi = s.center + s.size * 0.5f;
    nav::ToRecast(lo, bmin, nav::kGroundHeight - kHalfHeight);
    nav::ToRecast(hi, bmax, nav::kGroundHeight + kHalfHeight);
    int width = 0, height = 0;
    rcCalcGridSize(bmin, bmax, s.cellSize, &width, &height);
    b.heightfield = rcAllocHeightfield();
    if (!b.heightfield || !rcCreateHeightfield(&ctx, *b.heightfield, width, height, bmin, bmax, s.cellSize,
                                               kCellHeight)) {
        return false;
    }
    // The ground is one flat quad over the whole grid: its rasterisation is one span per cell, at the
    // ground's height, added directly (clipping the quad against every cell costs three times as much).
    const float groundCell = (nav::kGroundHeight - bmin[1]) / kCellHeight;
    const auto spanMin = static_cast<unsigned short>(std::floor(groundCell));
    const auto spanMax = static_cast<unsigned short>(spanMin + 1);
    for (int z = 0; z < height; ++z) {
        for (int x = 0; x < width; ++x) {
            if (!rcAddSpan(&ctx, *b.heightfield, x, z, spanMin, spanMax, RC_WALKABLE_AREA, 1)) return false;
        }
    }
    b.compact = rcAllocCompactHeightfield();
    return b.compact && rcBuildCompactHeightfield(&ctx, kWalkableHeightCells, 0, *b.heightfield, *b.compact);
}

/// Obstacles become unwalkable cells before erosion, so erosion grows them by the agent radius.
void CarveObstacles(rcContext& ctx, const NavMeshBuildSettings& s, const std::vector<NavObstacle>& obstacles,
                    RecastBuffers& b, const float* bmin, const float* bmax) {
    for (const NavObstacle& o : obstacles) {
        if (!Finite(o) || (o.isTrigger && !s.triggersObstruct)) continue;
        if (o.kind == NavObstacle::Circle) {
            if (!(o.radius > 0.0f)) continue;
            float base[3];
            nav::ToRecast(o.center, base, bmin[1]);
            rcMarkCylinderArea(&ctx, base, o.radius, bmax[1] - bmin[1], RC_NULL_AREA, *b.compact);
            continue;
        }
        Vector2 half = glm::abs(o.size) * 0.5f;
        if (!(half.x > 0.0f) || !(half.y > 0.0f)) continue;
        float radians = o.angleDegrees * Mathf::Deg2Rad;
        Vector2 ax{std::cos(radians), std::sin(radians)}, ay{-ax.y, ax.x};
        const Vector2 local[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
        float verts[12];
        for (int i = 0; i < 4; ++i) nav::ToRecast(o.center + ax * local[i].x + ay * local[i].y, &verts[i * 3]);
        rcMarkConvexPolyArea(&ctx, verts, 4, bmin[1], bmax[1], RC_NULL_AREA, *b.compact);
    }
}

/// Erosion, regions, contours and polygons of the carved heightfield.
bool BuildPolygons(rcContext& ctx, const NavMeshBuildSettings& s, RecastBuffers& b) {
    int radiusCells = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    if (radiusCells > 0 && !rcErodeWalkableArea(&ctx, radiusCells, *b.compact)) return false;
    int minRegionCells = static_cast<int>(s.minRegionAreaWorld / (s.cellSize * s.cellSize));
    // Watershed regions cost about half the bake, but give compact polygons: monotone partitioning bakes
    // twice as fast and makes path queries four times slower through its long slivers.
    if (!rcBuildDistanceField(&ctx, *b.compact)) return false;
    if (!rcBuildRegions(&ctx, *b.compact, 0, minRegionCells, minRegionCells * 4)) return false;
    b.contours = rcAllocContourSet();
    int maxEdgeCells = static_cast<int>(12.0f / s.cellSize);
    if (!b.contours || !rcBuildContours(&ctx, *b.compact, kMaxContourError, maxEdgeCells, *b.contours)) {
        return false;
    }
    // Nothing walkable left: the caller makes an empty mesh (Recast refuses to build polygons from nothing).
    if (b.contours->nconts == 0) return true;
    b.polyMesh = rcAllocPolyMesh();
    if (!b.polyMesh || !rcBuildPolyMesh(&ctx, *b.contours, kMaxVertsPerPoly, *b.polyMesh)) return false;
    // The ground is flat, so no detail mesh: Detour triangulates the polygons itself.
    return true;
}

Result<std::unique_ptr<NavMeshData>> MakeDetourMesh(const NavMeshBuildSettings& s, RecastBuffers& b, Rect area) {
    if (!b.polyMesh || b.polyMesh->npolys == 0) return NavMeshData::MakeEmpty(area);
    rcPolyMesh& pm = *b.polyMesh;
    for (int i = 0; i < pm.npolys; ++i) {
        pm.areas[i] = nav::kWalkableArea;
        pm.flags[i] = nav::AreaFlag(nav::kWalkableArea);
    }
    dtNavMeshCreateParams params{};
    params.verts = pm.verts;
    params.vertCount = pm.nverts;
    params.polys = pm.polys;
    params.polyAreas = pm.areas;
    params.polyFlags = pm.flags;
    params.polyCount = pm.npolys;
    params.nvp = pm.nvp;
    params.walkableHeight = kWalkableHeightCells * kCellHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = 0.0f;
    rcVcopy(params.bmin, pm.bmin);
    rcVcopy(params.bmax, pm.bmax);
    params.cs = pm.cs;
    params.ch = pm.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return Error{"Detour could not build the mesh data"};
    return NavMeshData::FromDetourData(data, size, area);
}

}  // namespace

Result<std::unique_ptr<NavMeshData>> BakeNavMesh(const NavMeshBuildSettings& settings,
                                                 const std::vector<NavObstacle>& obstacles) {
    if (Status check = CheckSettings(settings); !check) return Error{check.ErrorMessage()};
    Rect area = Rect::MinMax(settings.center - settings.size * 0.5f, settings.center + settings.size * 0.5f);
    rcContext ctx(false);
    RecastBuffers buffers;
    float bmin[3], bmax[3];
    if (!BuildGround(ctx, settings, buffers, bmin, bmax)) return Error{"Recast could not rasterise the ground"};
    CarveObstacles(ctx, settings, obstacles, buffers, bmin, bmax);
    if (!BuildPolygons(ctx, settings, buffers)) return Error{"Recast could not build the walkable polygons"};
    return MakeDetourMesh(settings, buffers, area);
}

}  // namespace engine
