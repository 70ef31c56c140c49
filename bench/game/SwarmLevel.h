#pragma once
// The swarm yardstick's level: 50 x 50 units with the navigation bench's 60 seeded obstacles, the shipped
// game scene, templates and effects, and nothing to draw. Written to a folder of its own at run time (the
// shipped data is linked in, never copied), so the benches load it through the game's own scene loader.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace swarm {

/// A data folder holding the swarm level, removed with the object.
class SwarmData {
public:
    /// `creatureInstances` template instances ("Fly", every tenth a "Bee") are written into the scene file
    /// itself, on a grid of free points; 0 leaves the creatures to the caller.
    explicit SwarmData(int creatureInstances = 0);
    ~SwarmData();
    SwarmData(const SwarmData&) = delete;
    SwarmData& operator=(const SwarmData&) = delete;

    /// The folder to hand to ApplicationOptions::dataRoot; empty when it could not be written.
    const std::string& Root() const { return _root; }
    /// Where the spider spawns: the free point nearest the level's centre. Its circles stay clear.
    static engine::Vector2 SpawnPoint();
    /// Whether `p` keeps `clearance` units from every obstacle and from the level's edge.
    static bool IsClear(engine::Vector2 p, float clearance);

    static constexpr const char* SceneName = "Swarm";
    static constexpr float SizeWorld = 50.0f;

private:
    std::string _root;
};

}  // namespace swarm
