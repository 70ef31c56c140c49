#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Utilities {

/// A component base that keeps one `Instance` per type T. A later object with the same T destroys itself
/// while the first one's object still exists. `Instance` survives scene loads; once the first object is
/// gone it reads empty and the next one created takes over.
template <typename T>
class Singleton : public engine::Component {
public:
    static T* Instance() { return _instance.Get(); }

    /// Derived classes that add their own creation step call this first.
    void Awake() override {
        if (!_instance) {
            _instance.Reset(dynamic_cast<T*>(this));
        } else if (static_cast<engine::Component*>(_instance.Get()) != this) {
            engine::Destroy(&gameObject());
        }
    }

private:
    static inline engine::Ref<T> _instance;
};

}  // namespace Utilities
