/*
 * Fills up to two texts from the level's description, found through the resolver and read once at
 * start, so Inject must have run before Start and later changes to the description are not picked
 * up here.
 */
#include "game/UI/LevelDescriptionUI.h"

#include "engine/core/Log.h"
#include "engine/di/Resolver.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/Environment/LevelDescription.h"

namespace DefaultNamespace::Environment {

void LevelDescriptionUI::Inject(engine::di::Resolver& resolver) {
    // Only level scopes register a description; a lobby HUD without texts to fill does not need one.
    _levelDescription = resolver.TryResolve<LevelDescription>();
}

void LevelDescriptionUI::Start() {
    // With both texts unset there is nothing to fill, so a missing description is not reported as
    // an error.
    if (!_name && !_description) return;
    if (!_levelDescription) {
        engine::Log::Error("LevelDescriptionUI on '{}': no LevelDescription in this scene's scopes",
                           gameObject().name());
        return;
    }
    if (engine::Text* text = _name.Get()) text->SetText(_levelDescription->Name());
    if (engine::Text* text = _description.Get()) text->SetText(_levelDescription->Description());
}

void LevelDescriptionUI::Describe(engine::FieldVisitor& v) {
    v.Field("_name", _name);
    v.Field("_description", _description);
}

}  // namespace DefaultNamespace::Environment
