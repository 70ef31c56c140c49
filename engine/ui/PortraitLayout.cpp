/*
 * Hands a FieldVisitor the five values of the portrait placement, under the field names
 * RectLayout::Describe also uses.
 */
#include "engine/ui/PortraitLayout.h"

#include "engine/scene/Fields.h"

namespace engine {

void PortraitLayout::Describe(FieldVisitor& v) {
    v.Field("_anchorMin", _anchorMin);
    v.Field("_anchorMax", _anchorMax);
    v.Field("_pivot", _pivot);
    v.Field("_anchoredPosition", _anchoredPosition);
    v.Field("_sizeDelta", _sizeDelta);
}

}  // namespace engine
