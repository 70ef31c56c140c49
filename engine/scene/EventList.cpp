/*
 * Turns a listener stored as data (target, method name, argument) into a callable and runs it.
 * Bind has the target describe its methods to a Finder, which keeps the one whose name and
 * argument type both match, with the argument baked in. Call binds on first use and reuses the
 * result afterwards, so changing the target, method or argument later needs a new Bind.
 */
#include "engine/scene/EventList.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
// Finds one method by name and adapts it to the listener's constant argument.
class Finder final : public MethodBinder {
public:
    Finder(std::string_view wanted, const ListenerArgument& argument) : _wanted(wanted), _argument(argument) {}

    void Method(std::string_view name, std::function<void()> call) override {
        if (name == _wanted && std::holds_alternative<std::monostate>(_argument)) found = std::move(call);
        // Set even when the argument does not fit, so Bind can tell a wrong argument from an
        // unknown name.
        named |= name == _wanted;
    }
    void Method(std::string_view name, std::function<void(bool)> call) override { Take(name, std::move(call)); }
    void Method(std::string_view name, std::function<void(int)> call) override { Take(name, std::move(call)); }
    void Method(std::string_view name, std::function<void(float)> call) override { Take(name, std::move(call)); }
    void Method(std::string_view name, std::function<void(const std::string&)> call) override {
        named |= name == _wanted;
        if (name != _wanted) return;
        if (auto* s = std::get_if<std::string>(&_argument)) found = [call, value = *s] { call(value); };
    }

    std::function<void()> found;
    bool named = false;

private:
    template <typename A>
    void Take(std::string_view name, std::function<void(A)> call) {
        named |= name == _wanted;
        if (name != _wanted) return;
        // The stored type must match exactly: an int argument 1 does not bind a float method. The
        // value is copied, so the callable does not depend on the listener's argument.
        if (auto* v = std::get_if<A>(&_argument)) found = [call, value = *v] { call(value); };
    }
    // Views into the listener, so a Finder must not outlive it; Bind keeps it local.
    std::string_view _wanted;
    const ListenerArgument& _argument;
};
}  // namespace

void DescribeMethodsOf(Object& object, MethodBinder& binder);

bool PersistentListener::Bind(std::string* error) {
    Object* object = target.Get();
    if (!object) {
        if (error) *error = "its target is missing";
        return false;
    }
    Finder finder(method, argument);
    DescribeMethodsOf(*object, finder);
    if (!finder.found) {
        if (error) {
            *error = finder.named ? "method '" + method + "' of " + object->name() + " takes another argument"
                                  : "'" + object->name() + "' has no bindable method '" + method + "'";
        }
        return false;
    }
    bound = std::move(finder.found);
    return true;
}

void PersistentListener::Call() {
    // A destroyed target is skipped silently, as a listener whose object has gone.
    if (!target) return;
    if (!bound) {
        std::string error;
        if (!Bind(&error)) {
            Log::Error("event listener {}: {}", method, error);
            // InvokePersistent skips an empty name, so later raises neither retry nor log.
            method.clear();  // report once
            return;
        }
    }
    bound();
}

void EventListBase::InvokePersistent() {
    for (size_t i = 0; i < _persistent.size(); ++i) {
        if (!_persistent[i].method.empty()) _persistent[i].Call();
    }
}

}  // namespace engine
