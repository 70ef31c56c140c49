#pragma once
// Writes the level's name and description into two texts when it starts; either text may be left unset.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Text;
}

namespace DefaultNamespace::Environment {

class LevelDescription;

class LevelDescriptionUI : public engine::Component {
    ENGINE_COMPONENT(LevelDescriptionUI)
public:
    void Inject(engine::di::Resolver& resolver) override;
    void Start() override;
    void Describe(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::Text> _name;
    engine::Ref<engine::Text> _description;
    LevelDescription* _levelDescription = nullptr;
};

}  // namespace DefaultNamespace::Environment
