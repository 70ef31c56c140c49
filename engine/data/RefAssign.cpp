/*
 * Stores a found object in a typed field, turning an object into its component or a component into
 * its object as the field needs. A null target fails both casts and so ends in an error; success
 * leaves the error text untouched.
 */
#include "engine/data/RefAssign.h"

#include "engine/scene/GameObject.h"

namespace engine::data {

bool AssignRef(const RefSlot& slot, Object* target, std::string& error) {
    auto* object = dynamic_cast<GameObject*>(target);
    auto* component = dynamic_cast<Component*>(target);
    if (slot.wantsGameObject) {
        GameObject* wanted = object ? object : component ? &component->gameObject() : nullptr;
        if (wanted && slot.assign(slot.ref, wanted)) return true;
        error = "cannot refer to '" + (target ? target->name() : std::string("null")) + "' as a GameObject";
        return false;
    }
    if (component) {
        if (slot.assign(slot.ref, component)) return true;
        error = "the referenced component is a " + std::string(component->TypeName()) + ", not a " + slot.typeName;
        return false;
    }
    if (object) {
        // A component of the wrong type makes assign return false, so the search goes on to the
        // next.
        for (auto& owned : object->components())
            if (slot.assign(slot.ref, owned.get())) return true;
        error = "object '" + object->name() + "' has no " + slot.typeName + " component";
        return false;
    }
    error = "the referenced object cannot be stored in a " + std::string(slot.typeName) + " field";
    return false;
}

}  // namespace engine::data
