#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Template.h"

namespace engine {
class Collider2D;
class GameObject;
namespace di {
class Resolver;
}
}  // namespace engine
namespace Controllers::Player {
class StatChangeComponent;
}

namespace Managers {

class PlayerStats;

/// Puts the spider near the spawn point when the scene starts, makes the camera rig that follows it inside
/// the world's bounds, and hands it the scene's starting abilities. Its injection is what makes the spider.
class PlayerManager : public engine::Component {
    ENGINE_COMPONENT(PlayerManager)
public:
    void Inject(engine::di::Resolver& resolver) override;
    void Start() override;
    void Describe(engine::FieldVisitor& v) override;

    PlayerStats* Player() const { return _player; }

private:
    void PlaceAtSpawn();
    void CreateCameraRig();
    void ApplyStartingAbilities();

    // Editor values.
    /// The camera rig: a CameraRig with its Camera and CameraConfiner2D.
    engine::TemplateRef<engine::GameObject> _cameraPrefab;
    /// The area the camera may show.
    engine::Ref<engine::Collider2D> _worldConfines;
    /// World units from the spawn point the spider may start at.
    float _spawnDistance = 0.0f;
    /// Applied to the spider in order when the scene starts.
    std::vector<engine::Ref<Controllers::Player::StatChangeComponent>> _startingAbilities;

    engine::di::Resolver* _objectResolver = nullptr;
    PlayerStats* _player = nullptr;
};

}  // namespace Managers
