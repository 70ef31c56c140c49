#pragma once
#include <stdexcept>

namespace engine::di {

/// A request the container cannot satisfy. Thrown by Resolve and Instantiate; a scope build catches it and
/// returns it as the build's Status, and at run time the engine's hook runner logs it.
class ResolveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine::di
