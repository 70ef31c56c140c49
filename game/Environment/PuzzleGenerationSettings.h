#pragma once
// How a rope puzzle is generated. Edited as part of the puzzle level's manager and shared by reference with
// every puzzle made from it.
#include "engine/core/Math.h"
#include "engine/scene/Fields.h"

struct PuzzleGenerationSettings {
    // Generation Settings
    /// Points on the solution path, the start included.
    int numberOfPoints = 8;
    /// Least length of a path step; 0.8 of it is the spacing kept between points. World units.
    float minDistance = 2.0f;
    /// Longest reach of a path step; points at most this far apart are neighbours. World units.
    float maxDistance = 5.0f;
    /// Rope the path is planned with before its first step (it steers generation only).
    int initialRope = 5;
    /// Half-extents of the box, centred on the world origin, that holds every generated point.
    engine::Vector2 levelBounds{10.0f, 8.0f};

    // Rope Economics
    /// Lowest reward; no reward is ever lowered below it.
    int minRopeReward = 1;
    /// The reward the path's rise tends toward; the highest reward of a challenge point.
    int maxRopeReward = 4;
    /// Kept with the settings for tuning; generation does not read it.
    float difficultyMultiplier = 1.2f;

    void Describe(engine::FieldVisitor& v) {
        v.Field("numberOfPoints", numberOfPoints);
        v.Field("minDistance", minDistance);
        v.Field("maxDistance", maxDistance);
        v.Field("initialRope", initialRope);
        v.Field("levelBounds", levelBounds);
        v.Field("minRopeReward", minRopeReward);
        v.Field("maxRopeReward", maxRopeReward);
        v.Field("difficultyMultiplier", difficultyMultiplier);
    }
};
