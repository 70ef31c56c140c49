/*
 * Keeps one shared controller per name: a request is answered from the loaded controllers, then
 * from the remembered failures, and only then by reading the file.
 */
#include "engine/anim/AnimatorControllerLibrary.h"

namespace engine {

AnimatorControllerLibrary& AnimatorControllerLibrary::Instance() {
    static AnimatorControllerLibrary library;
    return library;
}

Result<std::shared_ptr<const AnimatorController>> AnimatorControllerLibrary::Load(std::string_view name) {
    if (auto it = _loaded.find(name); it != _loaded.end()) return it->second;
    if (auto it = _failed.find(name); it != _failed.end()) return Error{it->second};
    auto read = ReadAnimatorController(FileOf(name), std::string(name));
    if (!read) {
        _failed.emplace(std::string(name), read.ErrorMessage());
        return Error{read.ErrorMessage()};
    }
    _loaded.emplace(std::string(name), read.Value());
    return read.Value();
}

// Both caches are keyed by name alone, so old entries would otherwise answer for the new
// directory.
void AnimatorControllerLibrary::SetDirectory(std::string directory) {
    _directory = std::move(directory);
    _loaded.clear();
    _failed.clear();
}

}  // namespace engine
