#pragma once
// Programmer mistakes. The hook is replaceable so a test can catch a failed assertion.
#include <functional>
#include <string_view>

namespace engine {

using AssertHook = std::function<void(std::string_view expression, std::string_view file, int line)>;
/// The default hook logs the failure and aborts.
void SetAssertHook(AssertHook hook);
void AssertFailed(std::string_view expression, std::string_view file, int line);

}  // namespace engine

#define ENGINE_ASSERT(cond) \
    ((cond) ? (void)0 : ::engine::AssertFailed(#cond, __FILE__, __LINE__))
