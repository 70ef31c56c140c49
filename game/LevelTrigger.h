#pragma once
// A level exit: a scene object with a 2D trigger shape that sends the spider to another scene, or out of
// the game. It only carries the exit's choice; the spider's TriggerController runs the travel.
#include <string>

#include "engine/scene/Component.h"

class LevelTrigger : public engine::Component {
    ENGINE_COMPONENT(LevelTrigger)
public:
    /// The scene this exit loads, by name; unused while ExitGame is set.
    std::string Level;
    /// Quit the application instead of loading a scene.
    bool ExitGame = false;

    /// An exit that names no scene and does not quit would strand the spider mid-travel: said at once.
    void Awake() override;
    void Describe(engine::FieldVisitor& v) override;
};
