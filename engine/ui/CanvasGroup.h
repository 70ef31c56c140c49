#pragma once
// Opacity and hit-testing for a whole UI subtree: its alpha multiplies every graphic below it.
#include "engine/scene/Component.h"

namespace engine {

class CanvasGroup final : public Component {
    ENGINE_COMPONENT(CanvasGroup)
public:
    /// Clamped to [0, 1]. A group at 0 still receives pointers unless blocksRaycasts is off.
    float alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

    /// The product of the alphas of the enabled groups on `object` and its ancestors.
    static float EffectiveAlpha(const GameObject& object);
    /// False when an enabled group on the object or an ancestor blocks no raycasts.
    static bool ReceivesRaycasts(const GameObject& object);

    void Describe(FieldVisitor& v) override;

private:
    float _alpha = 1.0f;
    bool _blocksRaycasts = true;
};

}  // namespace engine
