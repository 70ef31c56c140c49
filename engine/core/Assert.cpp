/*
 * Routes failed assertions to a replaceable hook, or logs and aborts when none is set, and hands
 * out listener ids.
 */
#include "engine/core/Assert.h"

#include <atomic>
#include <cstdlib>

#include "engine/core/Event.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Built on first use, so it is ready even during static initialisation.
AssertHook& Hook() {
    static AssertHook hook;
    return hook;
}
}  // namespace

void SetAssertHook(AssertHook hook) { Hook() = std::move(hook); }

void AssertFailed(std::string_view expression, std::string_view file, int line) {
    if (Hook()) {
        // If the hook returns, execution continues past the failed assertion.
        Hook()(expression, file, line);
        return;
    }
    Log::Error("assertion failed: {} ({}:{})", expression, file, line);
    std::abort();
}

namespace detail {
ListenerId NextListenerId() {
    // Atomic, so threads never draw the same id.
    static std::atomic<ListenerId> next{1};
    return next++;
}
}  // namespace detail

}  // namespace engine
