#pragma once
// Editor-wired event lists: listeners named in data (an object and one of its bindable methods) plus
// listeners added by code. Raising calls the data's listeners first, in their order, then code's.
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"

namespace engine {

/// The constant argument a data listener passes, if any.
using ListenerArgument = std::variant<std::monostate, bool, int, float, std::string>;

/// Collects the methods of an object that data may bind to events.
class MethodBinder {
public:
    virtual ~MethodBinder() = default;
    virtual void Method(std::string_view name, std::function<void()> call) = 0;
    virtual void Method(std::string_view name, std::function<void(bool)> call) = 0;
    virtual void Method(std::string_view name, std::function<void(int)> call) = 0;
    virtual void Method(std::string_view name, std::function<void(float)> call) = 0;
    virtual void Method(std::string_view name, std::function<void(const std::string&)> call) = 0;
};

struct PersistentListener {
    Ref<Object> target;
    std::string method;
    ListenerArgument argument;
    std::function<void()> bound;  ///< resolved on first use (or by the loader, to report a bad name early)

    /// Finds the method on the target; false with the reason when there is none that takes the argument.
    bool Bind(std::string* error = nullptr);
    void Call();
};

class EventListBase {
public:
    virtual ~EventListBase() = default;
    std::vector<PersistentListener>& Persistent() { return _persistent; }
    int GetPersistentEventCount() const { return static_cast<int>(_persistent.size()); }

protected:
    void InvokePersistent();
    std::vector<PersistentListener> _persistent;
};

template <typename... Args>
class EventList : public EventListBase {
public:
    ListenerId AddListener(std::function<void(Args...)> listener) { return _runtime.Add(std::move(listener)); }
    void RemoveListener(ListenerId id) { _runtime.Remove(id); }
    /// Removes the listeners added by code; the data's stay.
    void RemoveAllListeners() { _runtime.Clear(); }
    void Invoke(Args... args) {
        InvokePersistent();
        _runtime.Invoke(args...);
    }

private:
    Event<Args...> _runtime;
};

}  // namespace engine
