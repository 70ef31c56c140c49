#pragma once
// A level's name and description, set in the level scene; the level scope registers it so the HUD can be
// injected with it.
#include <string>

#include "engine/scene/Component.h"

namespace DefaultNamespace::Environment {

class LevelDescription : public engine::Component {
    ENGINE_COMPONENT(LevelDescription)
public:
    const std::string& Name() const { return _name; }
    const std::string& Description() const { return _description; }

    void Describe(engine::FieldVisitor& v) override;

private:
    std::string _name;
    /// May run over several lines.
    std::string _description;
};

}  // namespace DefaultNamespace::Environment
