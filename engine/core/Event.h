#pragma once
// Plain events: ordered multicast listener lists, raised synchronously.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// Identifies one listener of an event, for removal. 0 is never handed out.
using ListenerId = uint64_t;

namespace detail {
ListenerId NextListenerId();
}

template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    /// Adds a listener; listeners run in the order they were added.
    ListenerId Add(Listener listener) {
        ListenerId id = detail::NextListenerId();
        _listeners.push_back({id, std::move(listener)});
        return id;
    }

    /// Removes the listener; an unknown id does nothing.
    void Remove(ListenerId id) {
        for (auto& entry : _listeners) {
            if (entry.id == id) {
                entry.id = 0;  // tombstone: a raise in progress must not see the vector shift under it
                _dirty = true;
            }
        }
        if (_raising == 0) Compact();
    }

    /// Calls every listener present when the raise began and not removed since.
    void Invoke(Args... args) {
        ++_raising;
        size_t count = _listeners.size();
        for (size_t i = 0; i < count; ++i) {
            if (_listeners[i].id != 0) {
                // Copy: a listener may add listeners and so reallocate the vector.
                Listener listener = _listeners[i].fn;
                listener(args...);
            }
        }
        --_raising;
        if (_raising == 0) Compact();
    }

    void Clear() {
        for (auto& entry : _listeners) entry.id = 0;
        _dirty = true;
        if (_raising == 0) Compact();
    }

    size_t Count() const {
        size_t n = 0;
        for (auto& entry : _listeners) n += entry.id != 0;
        return n;
    }

private:
    struct Entry {
        ListenerId id;
        Listener fn;
    };

    void Compact() {
        if (!_dirty) return;
        std::erase_if(_listeners, [](const Entry& e) { return e.id == 0; });
        _dirty = false;
    }

    std::vector<Entry> _listeners;
    int _raising = 0;
    bool _dirty = false;
};

}  // namespace engine
