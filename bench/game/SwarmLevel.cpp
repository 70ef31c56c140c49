/*
 * Builds a temporary data folder that the game's scene loader can read as a complete game: links
 * to shipped data beside two generated JSON files. The constructor makes the folder, links the
 * shared assets, then writes the scene list and the level, whose objects Scene assembles.
 * Obstacles, creatures and the spawn point share one coordinate range, 0 to SizeWorld on both
 * axes, and IsClear decides which spots are free. The folder lives exactly as long as its
 * SwarmData, so that object must outlive whatever still reads from Root().
 */
#include "SwarmLevel.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "nav/NavBenchLevel.h"

namespace swarm {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

/// Shipped data the level uses as it stands.
const char* const kLinkedData[] = {"templates", "animators", "audio.json", "materials.json"};

json Obstacle(int index, const engine::NavObstacle& o) {
    json object = {{"name", "Obstacle " + std::to_string(index)},
                   {"transform", {{"position", {o.center.x, o.center.y}}, {"rotation", o.angleDegrees}}}};
    if (o.kind == engine::NavObstacle::Circle) {
        // json::array fixes the type; a bare braced list is left to the library to read as an
        // object or an array.
        object["components"] = json::array({{{"type", "CircleCollider2D"}, {"_radius", o.radius}}});
    } else {
        object["components"] = json::array({{{"type", "BoxCollider2D"}, {"_size", {o.size.x, o.size.y}}}});
    }
    return object;
}

/// Creatures on a grid of free points, row by row from the lower left; every tenth is a bee.
json CreatureInstances(int count) {
    json creatures = json::array();
    // Aims for about twice as many grid points as creatures, since obstacles block some: 1,000
    // give 50 / sqrt(2000), about 1.12 units. The 0.25 floor takes over above 20,000. `count` is
    // an upper limit, as the grid stops at the level's edge.
    float spacing = std::max(0.25f, SwarmData::SizeWorld / std::sqrt(static_cast<float>(count) * 2.0f));
    for (float y = 1.0f; y < SwarmData::SizeWorld - 1.0f && static_cast<int>(creatures.size()) < count; y += spacing) {
        for (float x = 1.0f; x < SwarmData::SizeWorld - 1.0f && static_cast<int>(creatures.size()) < count;
             x += spacing) {
            if (!SwarmData::IsClear({x, y}, 0.8f)) continue;
            // Counts creatures placed, not points tried, so skipped points leave no gap in the
            // names and the bees stay at 9, 19, 29 and so on.
            int i = static_cast<int>(creatures.size());
            creatures.push_back({{"template", i % 10 == 9 ? "Bee" : "Fly"},
                                 {"name", "Creature " + std::to_string(i)},
                                 {"transform", {{"position", {x, y}}}}});
        }
    }
    return creatures;
}

json Scene(int creatureInstances) {
    const float half = SwarmData::SizeWorld * 0.5f;
    engine::Vector2 spawn = SwarmData::SpawnPoint();
    json obstacles = json::array();
    auto shapes = navbench::LevelObstacles();
    for (size_t i = 0; i < shapes.size(); ++i) obstacles.push_back(Obstacle(static_cast<int>(i), shapes[i]));
    // Objects point at each other by number: each "ref" needs an object with the same "id" in this
    // list (1 for the confines, 20 and 21 for the two effects). Confines and walkable surface are
    // centred on `half`, so a 50-unit square covers 0 to 50, the range IsClear tests.
    json objects = json::array({
        {{"name", "Scope"},
         {"components", {{{"type", "WorldLifetimeScope"}, {"_parentTypeName", "GameLifetimeScope"},
                          {"_playerPrefab", "Spider"}}}}},
        {{"name", "Players"},
         {"components", {{{"type", "PlayerManager"}, {"_cameraPrefab", "CameraRig"}, {"_worldConfines", {{"ref", 1}}},
                          {"_spawnDistance", 0}}}}},
        {{"name", "Navigation"}, {"components", {{{"type", "NavMeshManager"}}}}},
        {{"name", "Level End"}, {"components", {{{"type", "EndGameManager"}, {"_nextLevel", SwarmData::SceneName}}}}},
        {{"name", "Effects"},
         {"components", {{{"type", "VFXManager"},
                          {"_lineCutEffect", {{"ref", 20}}},
                          {"_ropeRingEffect", "RopeRingEffect"},
                          {"_ropeRingEffectSprite", "RopeRingFill"},
                          {"_ropeStartEffect", {{"ref", 21}}}}}},
         {"children", {{{"template", "LineCutEffect"}, {"id", 20}}, {{"template", "RopeStartEffect"}, {"id", 21}}}}},
        {{"template", "FadePanel"}, {"name", "Fade"}},
        {{"name", "World Confines"}, {"id", 1}, {"transform", {{"position", {half, half}}}},
         {"components",
          {{{"type", "BoxCollider2D"}, {"_isTrigger", true}, {"_size", {SwarmData::SizeWorld, SwarmData::SizeWorld}}}}}},
        {{"name", "Walkable"}, {"tag", "NavMesh"}, {"transform", {{"position", {half, half}}}},
         {"components", {{{"type", "NavMeshSurface"}, {"size", {SwarmData::SizeWorld, SwarmData::SizeWorld}},
                          {"agentRadius", 0.5}, {"cellSize", 0.2}, {"tilesPerSide", 2}}}}},
        {{"name", "Respawn"}, {"tag", "Respawn"}, {"transform", {{"position", {spawn.x, spawn.y}}}}},
        {{"name", "Level Description"},
         {"components", {{{"type", "LevelDescription"}, {"_name", "The Swarm"}, {"_description", ""}}}}},
        {{"name", "Obstacles"}, {"children", obstacles}},
    });
    for (auto& creature : CreatureInstances(creatureInstances)) objects.push_back(std::move(creature));
    return {{"objects", objects}};
}

bool Write(const fs::path& file, const json& document) {
    std::ofstream out(file);
    out << document.dump(1);
    // A failed open also leaves the stream false, so this one test covers it.
    return static_cast<bool>(out);
}

}  // namespace

bool SwarmData::IsClear(engine::Vector2 p, float clearance) {
    if (p.x < clearance || p.y < clearance || p.x > SizeWorld - clearance || p.y > SizeWorld - clearance) return false;
    // Scene fetches this list separately, so both agree only while it yields the same obstacles on
    // every call.
    for (const engine::NavObstacle& o : navbench::LevelObstacles()) {
        // A box counts as the circle round its corners, which makes its rotation irrelevant but
        // rejects some free points: a 4 x 3 box reaches 2.5, so with clearance 0.8 anything nearer
        // than 3.3 to its centre fails, even beside a long edge.
        float reach = o.kind == engine::NavObstacle::Circle ? o.radius : 0.5f * engine::Magnitude(o.size);
        if (engine::Magnitude(p - o.center) < reach + clearance) return false;
    }
    return true;
}

engine::Vector2 SwarmData::SpawnPoint() {
    // Clear by the circle's diameter plus the spider's reach, so the whole walk stays on open ground.
    const engine::Vector2 centre{SizeWorld * 0.5f, SizeWorld * 0.5f};
    // Rings grow outward, so the first hit is the nearest to within the half-unit step and the 32
    // directions tried.
    for (float ring = 0.0f; ring < SizeWorld * 0.5f; ring += 0.5f) {
        for (int step = 0; step < 32; ++step) {
            float angle = static_cast<float>(step) * 6.2831853f / 32.0f;
            engine::Vector2 p = centre + ring * engine::Vector2(std::cos(angle), std::sin(angle));
            if (IsClear(p, 5.0f)) return p;
        }
    }
    // Reached only when no sampled point was clear; the centre then comes without the clearance.
    return centre;
}

SwarmData::SwarmData(int creatureInstances) {
    // mkdtemp overwrites the X's in place, hence a writable array rather than a pointer to a
    // literal.
    char pattern[] = "/tmp/swarm-level-XXXXXX";
    if (!mkdtemp(pattern)) return;
    fs::path root = pattern;
    std::error_code error;
    // A real directory, not a link, so the generated level can sit beside the linked Game.json
    // without landing in the shipped data.
    fs::create_directory(root / "scenes", error);
    const fs::path shipped = fs::path(SPIDER_SOURCE_DIR) / "data";
    for (const char* name : kLinkedData) fs::create_symlink(shipped / name, root / name, error);
    fs::create_symlink(shipped / "scenes" / "Game.json", root / "scenes" / "Game.json", error);
    bool written = !error && Write(root / "scenes.json", {{"persistent", "Game"}, {"scenes", {SceneName}}}) &&
                   Write(root / "scenes" / (std::string(SceneName) + ".json"), Scene(creatureInstances));
    _root = root.string();
    if (!written) {
        fs::remove_all(root, error);
        // An empty root tells the caller of the failure and leaves the destructor nothing to
        // remove.
        _root.clear();
    }
}

SwarmData::~SwarmData() {
    // The links go, never what they point at.
    std::error_code error;
    // remove_all deletes a symlink itself without following it, and this overload reports file
    // errors through `error` instead of throwing from a destructor.
    if (!_root.empty()) fs::remove_all(_root, error);
}

}  // namespace swarm
