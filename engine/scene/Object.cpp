/*
 * Keeps a registry from instance id to live object: construction enters an object and destruction
 * removes it, so a deleted object's id finds null.
 */
#include "engine/scene/Object.h"

#include <unordered_map>

namespace engine {

namespace {
int g_nextInstanceId = 1;
std::unordered_map<int, Object*>& Registry() {
    // Built on first use, so it exists before the first object registers.
    static std::unordered_map<int, Object*> objects;
    return objects;
}
}  // namespace

Object::Object() : _instanceId(g_nextInstanceId++), _liveness(std::make_shared<int>(0)) {
    Registry()[_instanceId] = this;
}

Object::~Object() { Registry().erase(_instanceId); }

Object* Object::FindObjectFromInstanceID(int instanceId) {
    auto it = Registry().find(instanceId);
    return it == Registry().end() ? nullptr : it->second;
}

}  // namespace engine
