#pragma once

namespace engine::di {

/// What an entry point is registered as: the container calls Initialize once, when its scope is built,
/// after the scope's registrations have been looked up and injected.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

}  // namespace engine::di
