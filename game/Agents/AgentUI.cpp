/*
 * Drives a health bar from the health events of the AgentStats on the same object. Awake looks the
 * stats up, Start hides the bar and subscribes, each health change then sets the bar's visibility
 * and fill, and OnDestroy unsubscribes.
 */
#include "game/Agents/AgentUI.h"

#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Agents/AgentStats.h"
#include "game/DelayedFillBar.h"

void AgentUI::Awake() {
    _agentStats = GetComponent<Agents::AgentStats>();
    if (!_agentStats)
        engine::Log::Error("AgentUI on '{}' in scene '{}': no AgentStats on the object; the bar never shows",
                           gameObject().name(), gameObject().scene().name());
    if (!healthFillBar)
        engine::Log::Error("AgentUI on '{}' in scene '{}': healthFillBar is not set", gameObject().name(),
                           gameObject().scene().name());
}

void AgentUI::Start() {
    // Hidden until the first change of health: a creature at full health shows no bar.
    if (DelayedFillBar* bar = healthFillBar.Get()) bar->gameObject().SetActive(false);
    if (Agents::AgentStats* stats = _agentStats.Get())
        _healthListener = stats->HealthChanged.Add([this](float previous, float current) {
            OnHealthChanged(previous, current);
        });
}

void AgentUI::OnDestroy() {
    // The listener captures this component, so it has to be gone before the component is.
    if (Agents::AgentStats* stats = _agentStats.Get()) stats->HealthChanged.Remove(_healthListener);
    _healthListener = 0;
}

void AgentUI::OnHealthChanged(float /*previous*/, float current) {
    DelayedFillBar* bar = healthFillBar.Get();
    Agents::AgentStats* stats = _agentStats.Get();
    if (!bar || !stats) return;
    float maxHealth = stats->MaxHealth();
    // Both bounds are strict: with a maximum of 10, a health of 4 shows the bar filled to 0.4,
    // while 10 and 0 hide it.
    bar->gameObject().SetActive(current > 0.0f && current < maxHealth);
    // Filled also while hidden, so a bar that shows again starts from the creature's true health.
    bar->SetFill(current / maxHealth);
}

void AgentUI::Describe(engine::FieldVisitor& v) { v.Field("healthFillBar", healthFillBar); }
