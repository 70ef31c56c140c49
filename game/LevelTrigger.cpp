/*
 * Checks an exit's two settings on waking, only logging a bad pair, and exposes both to field
 * visitors.
 */
#include "game/LevelTrigger.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

void LevelTrigger::Awake() {
    if (!ExitGame && Level.empty())
        engine::Log::Error("level exit '{}' names no scene to load and does not quit the game", gameObject().name());
}

void LevelTrigger::Describe(engine::FieldVisitor& v) {
    v.Field("Level", Level);
    v.Field("ExitGame", ExitGame);
}
