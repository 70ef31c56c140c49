/*
 * Turns the spider's stats into bar fills and a badge. Inject supplies the record, Awake finds the
 * WireComponent through it, and Update reads both, so the three must run in that order. Update
 * derives a health and a wire ratio and hands each one, or the ability, to its setter when it
 * differs from the last drawn value. The setters hold no state of their own and pass over widgets
 * that are not set.
 */
#include "game/Managers/UIManager.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/di/Resolver.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/DelayedFillBar.h"
#include "game/Managers/PlayerStats.h"
#include "game/WireComponent.h"

namespace Managers {

void UIManager::Inject(engine::di::Resolver& resolver) { _playerStats = &resolver.Resolve<PlayerStats>(); }

void UIManager::Awake() {
    // The scope injects the HUD before it wakes, so the spider is there to read.
    if (_playerStats) _wire = _playerStats->GetComponent<WireComponent>();
    // A missing record leaves _wire null as well, so the message names the injection first and the
    // WireComponent only when the record is there.
    if (!_playerStats || !_wire)
        engine::Log::Error("UIManager on '{}': {}", gameObject().name(),
                           _playerStats ? "the spider has no WireComponent" : "not injected with the spider");
    // A widget left unset skips its own drawing only; named once here rather than every frame.
    const std::pair<const char*, bool> widgets[] = {
        {"healthFillBar", bool(healthFillBar)},         {"wireFillImage", bool(wireFillImage)},
        {"abilityBadgeImage", bool(abilityBadgeImage)}, {"roundedHealthFillBar", bool(roundedHealthFillBar)},
        {"roundedWireFillImage", bool(roundedWireFillImage)}};
    for (auto [field, set] : widgets)
        if (!set) engine::Log::Error("UIManager on '{}': {} is not set", gameObject().name(), field);
}

void UIManager::Update() {
    // Both are needed: without a WireComponent the health bars and the badge are not drawn either.
    if (!_playerStats || !_wire) return;  // reported when it woke

    float health = _playerStats->Health() / _playerStats->MaxHealth();
    // Compared with the last drawn ratio, not the last frame's, so changes too small to draw add
    // up until they show.
    if (!engine::Mathf::Approximately(health, _lastHealthRatio)) {
        _lastHealthRatio = health;
        SetHealthFill(health);
    }

    // Not clamped: an overlong line reads below 0 and the images clamp it.
    float wire = 1.0f - _wire->DrawDistance() / _playerStats->MaxRopeLength();
    if (!engine::Mathf::Approximately(wire, _lastWireRatio)) {
        _lastWireRatio = wire;
        SetWireFill(wire);
    }

    ::AbilityType ability = _playerStats->AbilityType();
    if (ability != _lastAbilityType) {
        // Stored first: a value outside the enumeration is reported once per change, not every frame.
        _lastAbilityType = ability;
        // Comes last because it can throw: both ratios are already drawn by then.
        SetAbilityBadge(ability);
    }
}

void UIManager::SetHealthFill(float ratio) {
    if (DelayedFillBar* bar = healthFillBar.Get()) bar->SetFill(ratio);
    if (DelayedFillBar* bar = roundedHealthFillBar.Get()) bar->SetFill(ratio);
}

// With 3 of 12 units drawn the ratio is 0.75: the straight gauge gets 0.75, the rounded one 0.75 *
// 0.92 + 0.04 = 0.73. Ratios 0 and 1 land on 0.04 and 0.96.
void UIManager::SetWireFill(float ratio) {
    if (engine::Image* gauge = wireFillImage.Get()) gauge->SetFillAmount(ratio);
    if (engine::Image* gauge = roundedWireFillImage.Get())
        gauge->SetFillAmount(ratio * RoundedWireSpan + RoundedWireStart);
}

void UIManager::SetAbilityBadge(::AbilityType abilityType) {
    const std::string* sprite = nullptr;
    static const std::string none;
    switch (abilityType) {
        case ::AbilityType::None: sprite = &none; break;
        case ::AbilityType::ThickRope: sprite = &thickWireSprite; break;
        case ::AbilityType::StunRope: sprite = &shockWireSprite; break;
        case ::AbilityType::ArmorRope: sprite = &armorWireSprite; break;
        default:
            throw std::out_of_range("abilityType: " + std::to_string(static_cast<int>(abilityType)));
    }
    // Looked up after the switch, so an unknown ability throws even when no badge is set.
    engine::Image* badge = abilityBadgeImage.Get();
    if (!badge) return;
    badge->SetSpritePath(*sprite);
    // Asked only after the new path is set, so visibility follows the new ability and not the
    // previous one.
    badge->gameObject().SetActive(badge->hasSprite());
}

void UIManager::Describe(engine::FieldVisitor& v) {
    v.Field("healthFillBar", healthFillBar);
    v.Field("wireFillImage", wireFillImage);
    v.Field("abilityBadgeImage", abilityBadgeImage);
    v.Field("roundedHealthFillBar", roundedHealthFillBar);
    v.Field("roundedWireFillImage", roundedWireFillImage);
    v.Field("thickWireSprite", thickWireSprite);
    v.Field("shockWireSprite", shockWireSprite);
    v.Field("armorWireSprite", armorWireSprite);
}

}  // namespace Managers
