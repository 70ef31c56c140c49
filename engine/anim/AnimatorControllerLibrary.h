#pragma once
// Animator controllers by name, read from <directory>/<Name>.json on first use and kept for the run.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Result.h"

namespace engine {

/// Reads one controller file; fails naming the file, the JSON path and the fault.
Result<std::shared_ptr<const AnimatorController>> ReadAnimatorController(const std::string& file,
                                                                        std::string name);

class AnimatorControllerLibrary {
public:
    /// The library of this run (directory "data/animators" unless changed).
    static AnimatorControllerLibrary& Instance();

    explicit AnimatorControllerLibrary(std::string directory = "data/animators") : _directory(std::move(directory)) {}

    /// The controller, or the fault of its file; a failure is remembered and reported the same way again.
    Result<std::shared_ptr<const AnimatorController>> Load(std::string_view name);
    std::string FileOf(std::string_view name) const { return _directory + "/" + std::string(name) + ".json"; }
    /// Forgets what was loaded (tests; files changed on disk).
    void SetDirectory(std::string directory);

private:
    std::string _directory;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> _loaded;
    std::map<std::string, std::string, std::less<>> _failed;
};

}  // namespace engine
