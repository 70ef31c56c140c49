#include "game/UI/ChinaShopUI.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/di/Resolver.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Slider.h"
#include "game/Controllers/TargetComponent.h"
#include "game/DelayedFillBar.h"
#include "game/Managers/PlayerStats.h"

namespace DefaultNamespace::Environment {

void ChinaShopUI::Inject(engine::di::Resolver& resolver) { _player = &resolver.Resolve<Managers::PlayerStats>(); }

void ChinaShopUI::Start() {
    if (!_player) return;
    _maxRope = _player->MaxRope();
    std::vector<engine::GameObject*> posts;
    engine::GameObject::FindGameObjectsWithTag("Target", posts);
    for (engine::GameObject* post : posts) {
        // A tagged object without a post adds nothing.
        if (auto* target = post->GetComponent<DefaultNamespace::Controllers::TargetComponent>())
            _maxRope += target->RopeIncrease();
    }
}

void ChinaShopUI::Update() {
    engine::Slider* slider = _ropeSlider.Get();
    DelayedFillBar* health = _health.Get();
    if (!_player || !slider || !health) {
        // A wiring fault of the HUD's data: said once, and the HUD stays as it is.
        if (!_reported)
            engine::Log::Error("ChinaShopUI on '{}' in scene '{}': {} is not set; the HUD does not update",
                               gameObject().name(), gameObject().scene().name(),
                               !_player ? "_player" : (!slider ? "_ropeSlider" : "_health"));
        _reported = true;
        return;
    }
    // A full scale of 0 gives an infinite or undefined ratio; the slider shows it as it shows such values.
    slider->SetValue(_player->Rope() / _maxRope);
    health->SetFill(_player->Health() / _player->MaxHealth());
}

void ChinaShopUI::Describe(engine::FieldVisitor& v) {
    v.Field("_ropeSlider", _ropeSlider);
    v.Field("_health", _health);
}

}  // namespace DefaultNamespace::Environment
