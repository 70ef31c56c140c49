#pragma once
// The spider's HUD: health on a straight and a rounded two-layer bar, the silk line left on two gauges and a
// badge for the held special silk. Polls the spider's record every frame and redraws only what changed.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Managers/AbilityType.h"

class DelayedFillBar;
class WireComponent;
namespace engine {
class Image;
}

namespace Managers {

class PlayerStats;

class UIManager : public engine::Component {
    ENGINE_COMPONENT(UIManager)
public:
    /// The rounded gauge uses this span of its image, from 0.04 to 0.96 (0.96 - 0.04 in floats).
    static constexpr float RoundedWireSpan = 0.96f - 0.04f;
    static constexpr float RoundedWireStart = 0.04f;

    void Inject(engine::di::Resolver& resolver) override;
    void Awake() override;
    void Update() override;
    void Describe(engine::FieldVisitor& v) override;

    // Last drawn values, for tests and the debug view.
    float LastHealthRatio() const { return _lastHealthRatio; }
    float LastWireRatio() const { return _lastWireRatio; }
    ::AbilityType LastAbilityType() const { return _lastAbilityType; }

private:
    void SetHealthFill(float ratio);
    void SetWireFill(float ratio);
    /// Throws std::out_of_range naming "abilityType" for a value outside the enumeration; the badge then
    /// keeps its sprite.
    void SetAbilityBadge(::AbilityType abilityType);

    // Outside every range they hold, so the first frame draws everything.
    float _lastHealthRatio = -1.0f;
    float _lastWireRatio = -1.0f;
    ::AbilityType _lastAbilityType = static_cast<::AbilityType>(-1);
    WireComponent* _wire = nullptr;

    // Editor values. "Linear HUD"
    engine::Ref<DelayedFillBar> healthFillBar;
    engine::Ref<engine::Image> wireFillImage;
    engine::Ref<engine::Image> abilityBadgeImage;
    // "Rounded HUD"
    engine::Ref<DelayedFillBar> roundedHealthFillBar;
    engine::Ref<engine::Image> roundedWireFillImage;
    // "Power Up Sprites": asset paths; empty is no sprite.
    std::string thickWireSprite;
    std::string shockWireSprite;
    std::string armorWireSprite;

    PlayerStats* _playerStats = nullptr;
};

}  // namespace Managers
