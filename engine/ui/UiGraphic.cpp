/*
 * Finds a graphic's layout by component lookup on each call, caching nothing.
 */
#include "engine/ui/UiGraphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* UiGraphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

}  // namespace engine
