/*
 * Answers opacity and raycast queries by walking from an object up to its root. No combined result
 * is stored, so a changed group or parent counts at the next query.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) { _alpha = std::clamp(alpha, 0.0f, 1.0f); }

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1.0f;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        // Disabled groups are skipped; two enabled ones at 0.5 give 0.25.
        if (auto* group = t->gameObject().GetComponent<CanvasGroup>(); group && group->enabled())
            alpha *= group->_alpha;
    }
    return alpha;
}

bool CanvasGroup::ReceivesRaycasts(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        auto* group = t->gameObject().GetComponent<CanvasGroup>();
        if (group && group->enabled() && !group->_blocksRaycasts) return false;
    }
    return true;
}

void CanvasGroup::Describe(FieldVisitor& v) {
    v.Field("_alpha", _alpha);
    v.Field("_blocksRaycasts", _blocksRaycasts);
    // The visitor can write the field without going through SetAlpha, so the range is enforced
    // again here.
    _alpha = std::clamp(_alpha, 0.0f, 1.0f);
}

}  // namespace engine
