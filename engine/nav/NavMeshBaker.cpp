#include "engine/nav/NavMeshBaker.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <future>
#include <thread>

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
/// Tiles along a side a bake accepts.
constexpr int kMaxTilesPerSide = 8;
/// Cells each tile reads beyond its edges, so erosion and regions at an edge see what lies across it: the
/// agent's radius and the three Recast wants for its own filters.
constexpr int kBorderExtraCells = 3;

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

/// One tile of the bake: where it lies in the tile grid and in Recast space (without its border).
struct TileJob {
    int tx = 0, ty = 0;
    int startX = 0, startZ = 0;  // the tile's first cell in the area's grid
    int border = 0;              // cells read beyond its edges
    float bmin[3] = {}, bmax[3] = {};
    // What the bake of the tile gives: Detour data (null for a tile with nothing walkable), or a fault.
    unsigned char* data = nullptr;
    int size = 0;
    int polygons = 0;
    const char* fault = nullptr;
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
    if (s.tilesPerSide < 1 || s.tilesPerSide > kMaxTilesPerSide) {
        return Error{fmt::format("navigation tiles per side {} must be 1 to {}", s.tilesPerSide, kMaxTilesPerSide)};
    }
    if (s.size.x / s.cellSize > kMaxCellsPerSide || s.size.y / s.cellSize > kMaxCellsPerSide) {
        return Error{fmt::format("navigation area {} x {} needs more than {} cells per side at cell size {}",
                                 s.size.x, s.size.y, kMaxCellsPerSide, s.cellSize)};
    }
    return Status::Success();
}

int RadiusCells(const NavMeshBuildSettings& s) { return static_cast<int>(std::ceil(s.agentRadius / s.cellSize)); }

/// The tile's heightfield (its border included): one walkable span at the ground's height in every cell
/// inside the level's area, none outside it, as the compact heightfield the rest of the bake works on.
bool BuildGround(rcContext& ctx, const NavMeshBuildSettings& s, const TileJob& tile, int areaWidth, int areaHeight,
                 int border, RecastBuffers& b) {
    float bmin[3], bmax[3];
    rcVcopy(bmin, tile.bmin);
    rcVcopy(bmax, tile.bmax);
    bmin[0] -= static_cast<float>(border) * s.cellSize;
    bmin[2] -= static_cast<float>(border) * s.cellSize;
    bmax[0] += static_cast<float>(border) * s.cellSize;
    bmax[2] += static_cast<float>(border) * s.cellSize;
    int width = 0, height = 0;
    rcCalcGridSize(bmin, bmax, s.cellSize, &width, &height);
    b.heightfield = rcAllocHeightfield();
    if (!b.heightfield || !rcCreateHeightfield(&ctx, *b.heightfield, width, height, bmin, bmax, s.cellSize,
                                               kCellHeight)) {
        return false;
    }
    // The ground is one flat quad: its rasterisation is one span per cell, at the ground's height, added
    // directly (clipping the quad against every cell costs three times as much).
    const float groundCell = (nav::kGroundHeight - bmin[1]) / kCellHeight;
    const auto spanMin = static_cast<unsigned short>(std::floor(groundCell));
    const auto spanMax = static_cast<unsigned short>(spanMin + 1);
    // The cells of the area's own grid, as one heightfield over the whole area would have them: local cell x
    // is the area's cell x + tile start - border.
    int startX = tile.startX - border, startZ = tile.startZ - border;
    int x0 = std::max(0, -startX), z0 = std::max(0, -startZ);
    int x1 = std::min(width, areaWidth - startX), z1 = std::min(height, areaHeight - startZ);
    for (int z = z0; z < z1; ++z) {
        for (int x = x0; x < x1; ++x) {
            if (!rcAddSpan(&ctx, *b.heightfield, x, z, spanMin, spanMax, RC_WALKABLE_AREA, 1)) return false;
        }
    }
    b.compact = rcAllocCompactHeightfield();
    return b.compact && rcBuildCompactHeightfield(&ctx, kWalkableHeightCells, 0, *b.heightfield, *b.compact);
}

/// Obstacles become unwalkable cells before erosion, so erosion grows them by the agent radius.
void CarveObstacles(rcContext& ctx, const NavMeshBuildSettings& s, const std::vector<NavObstacle>& obstacles,
                    RecastBuffers& b) {
    const rcCompactHeightfield& chf = *b.compact;
    float lowest = chf.bmin[1], highest = chf.bmax[1];
    for (const NavObstacle& o : obstacles) {
        if (!Finite(o) || (o.isTrigger && !s.triggersObstruct)) continue;
        if (o.kind == NavObstacle::Circle) {
            if (!(o.radius > 0.0f)) continue;
            // Outside the tile and its border: nothing of it to mark here.
            if (o.center.x + o.radius < chf.bmin[0] || o.center.x - o.radius > chf.bmax[0] ||
                o.center.y + o.radius < chf.bmin[2] || o.center.y - o.radius > chf.bmax[2])
                continue;
            float base[3];
            nav::ToRecast(o.center, base, lowest);
            rcMarkCylinderArea(&ctx, base, o.radius, highest - lowest, RC_NULL_AREA, *b.compact);
            continue;
        }
        Vector2 half = glm::abs(o.size) * 0.5f;
        if (!(half.x > 0.0f) || !(half.y > 0.0f)) continue;
        float radians = o.angleDegrees * Mathf::Deg2Rad;
        Vector2 ax{Mathf::Cos(radians), Mathf::Sin(radians)}, ay{-ax.y, ax.x};
        const Vector2 local[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
        float verts[12];
        for (int i = 0; i < 4; ++i) nav::ToRecast(o.center + ax * local[i].x + ay * local[i].y, &verts[i * 3]);
        rcMarkConvexPolyArea(&ctx, verts, 4, lowest, highest, RC_NULL_AREA, *b.compact);
    }
}

/// Erosion, regions, contours and polygons of the carved heightfield; `border` cells round the tile make no
/// region, so its polygons end at its edge.
bool BuildPolygons(rcContext& ctx, const NavMeshBuildSettings& s, int border, RecastBuffers& b) {
    int radiusCells = RadiusCells(s);
    if (radiusCells > 0 && !rcErodeWalkableArea(&ctx, radiusCells, *b.compact)) return false;
    int minRegionCells = static_cast<int>(s.minRegionAreaWorld / (s.cellSize * s.cellSize));
    // Watershed regions cost about half the bake, but give compact polygons: monotone partitioning bakes
    // twice as fast and makes path queries four times slower through its long slivers.
    if (!rcBuildDistanceField(&ctx, *b.compact)) return false;
    if (!rcBuildRegions(&ctx, *b.compact, border, minRegionCells, minRegionCells * 4)) return false;
    b.contours = rcAllocContourSet();
    int maxEdgeCells = static_cast<int>(12.0f / s.cellSize);
    if (!b.contours || !rcBuildContours(&ctx, *b.compact, kMaxContourError, maxEdgeCells, *b.contours)) {
        return false;
    }
    // Nothing walkable left: the tile adds nothing (Recast refuses to build polygons from nothing).
    if (b.contours->nconts == 0) return true;
    b.polyMesh = rcAllocPolyMesh();
    if (!b.polyMesh || !rcBuildPolyMesh(&ctx, *b.contours, kMaxVertsPerPoly, *b.polyMesh)) return false;
    // The ground is flat, so no detail mesh: Detour triangulates the polygons itself.
    return true;
}

/// Bakes one tile into Detour data; on the worker thread that runs it.
void BakeTile(const NavMeshBuildSettings& s, const std::vector<NavObstacle>& obstacles, int areaWidth,
              int areaHeight, TileJob& tile) {
    rcContext ctx(false);
    RecastBuffers b;
    int border = tile.border;
    if (!BuildGround(ctx, s, tile, areaWidth, areaHeight, border, b)) {
        tile.fault = "Recast could not rasterise the ground";
        return;
    }
    CarveObstacles(ctx, s, obstacles, b);
    if (!BuildPolygons(ctx, s, border, b)) {
        tile.fault = "Recast could not build the walkable polygons";
        return;
    }
    if (!b.polyMesh || b.polyMesh->npolys == 0) return;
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
    params.tileX = tile.tx;
    params.tileY = tile.ty;
    rcVcopy(params.bmin, pm.bmin);
    rcVcopy(params.bmax, pm.bmax);
    params.cs = pm.cs;
    params.ch = pm.ch;
    params.buildBvTree = true;
    if (!dtCreateNavMeshData(&params, &tile.data, &tile.size)) {
        tile.fault = "Detour could not build the mesh data";
        return;
    }
    tile.polygons = pm.npolys;
}

/// Runs every tile, on as many threads as the machine has cores (this one among them).
void BakeTiles(const NavMeshBuildSettings& s, const std::vector<NavObstacle>& obstacles, int areaWidth,
               int areaHeight, std::vector<TileJob>& tiles) {
    size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, tiles.size());
    std::vector<std::future<void>> helpers;
    for (size_t t = 1; t < threads; ++t) {
        helpers.push_back(std::async(std::launch::async, [&, t] {
            for (size_t i = t; i < tiles.size(); i += threads) BakeTile(s, obstacles, areaWidth, areaHeight, tiles[i]);
        }));
    }
    for (size_t i = 0; i < tiles.size(); i += threads) BakeTile(s, obstacles, areaWidth, areaHeight, tiles[i]);
    for (auto& helper : helpers) helper.get();
}

}  // namespace

Result<std::unique_ptr<NavMeshData>> BakeNavMesh(const NavMeshBuildSettings& settings,
                                                 const std::vector<NavObstacle>& obstacles) {
    if (Status check = CheckSettings(settings); !check) return Error{check.ErrorMessage()};
    Rect area = Rect::MinMax(settings.center - settings.size * 0.5f, settings.center + settings.size * 0.5f);
    float areaMin[3], areaMax[3];
    nav::ToRecast(area.min(), areaMin, nav::kGroundHeight - kHalfHeight);
    nav::ToRecast(area.max(), areaMax, nav::kGroundHeight + kHalfHeight);

    // The tile grid, laid from the area's lower corner; the last tile of a row or column may be short.
    int width = 0, height = 0;
    rcCalcGridSize(areaMin, areaMax, settings.cellSize, &width, &height);
    const int side = std::max(width, height);
    const bool single = settings.tilesPerSide == 1 || side < 2 * settings.tilesPerSide;
    const int tileCells = single ? side : (side + settings.tilesPerSide - 1) / settings.tilesPerSide;
    const float tileWorld = static_cast<float>(tileCells) * settings.cellSize;
    const int columns = std::max(1, (width + tileCells - 1) / tileCells);
    const int rows = std::max(1, (height + tileCells - 1) / tileCells);
    std::vector<TileJob> tiles(static_cast<size_t>(columns * rows));
    for (int ty = 0; ty < rows; ++ty) {
        for (int tx = 0; tx < columns; ++tx) {
            TileJob& tile = tiles[static_cast<size_t>(ty * columns + tx)];
            tile.tx = tx;
            tile.ty = ty;
            tile.startX = tx * tileCells;
            tile.startZ = ty * tileCells;
            // One tile has nothing across its edges to read.
            tile.border = single ? 0 : RadiusCells(settings) + kBorderExtraCells;
            tile.bmin[0] = areaMin[0] + static_cast<float>(tx) * tileWorld;
            tile.bmin[1] = areaMin[1];
            tile.bmin[2] = areaMin[2] + static_cast<float>(ty) * tileWorld;
            tile.bmax[0] = single ? areaMax[0] : std::min(areaMax[0], tile.bmin[0] + tileWorld);
            tile.bmax[1] = areaMax[1];
            tile.bmax[2] = single ? areaMax[2] : std::min(areaMax[2], tile.bmin[2] + tileWorld);
        }
    }
    BakeTiles(settings, obstacles, width, height, tiles);

    auto freeAll = [&] {
        for (TileJob& tile : tiles) dtFree(tile.data);
    };
    for (const TileJob& tile : tiles) {
        if (!tile.fault) continue;
        freeAll();
        return Error{tile.fault};
    }
    int mostPolygons = 0;
    std::vector<NavMeshData::Tile> baked;
    for (TileJob& tile : tiles) {
        if (!tile.data) continue;
        baked.push_back({tile.data, tile.size});
        mostPolygons = std::max(mostPolygons, tile.polygons);
    }
    if (baked.empty()) return NavMeshData::MakeEmpty(area);
    if (single) return NavMeshData::FromDetourData(baked[0].data, baked[0].size, area);
    NavMeshData::TileGrid grid;
    rcVcopy(grid.origin, areaMin);
    grid.tileSize = tileWorld;
    grid.tiles = columns * rows;
    grid.polygonsPerTile = mostPolygons;
    return NavMeshData::FromDetourTiles(baked, grid, area);
}

}  // namespace engine
