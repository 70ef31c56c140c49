#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/Event.h"

namespace Managers {

/// The live objects of one kind in a scene, in registration order, with events for additions and removals.
/// Objects add themselves when created and remove themselves when destroyed; the registry holds plain
/// pointers and owns nothing, so an object must unregister before it goes (every game object does, in its
/// destroy hook, which also runs when the scene unloads).
template <typename T>
class GenericRegistry {
public:
    /// The live list itself, oldest first. Readers must not register or unregister while walking it.
    const std::vector<T*>& All() const { return _agents; }

    /// Appends `item` (a second registration gives a second entry), then raises `OnAdd`.
    void Register(T* item) {
        _agents.push_back(item);
        OnAdd.Invoke(item);
    }

    /// Removes the first entry equal to `item`, keeping the order of the rest, then raises `OnRemove`,
    /// also when `item` was not registered.
    void UnRegister(T* item) {
        if (auto it = std::find(_agents.begin(), _agents.end(), item); it != _agents.end()) _agents.erase(it);
        OnRemove.Invoke(item);
    }

    engine::Event<T*> OnAdd;
    engine::Event<T*> OnRemove;

private:
    std::vector<T*> _agents;
};

}  // namespace Managers
