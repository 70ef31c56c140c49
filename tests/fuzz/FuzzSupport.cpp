/*
 * Gives fuzz targets a folder on disk for loaders that read files, and prepares the engine's
 * shared state once. Both Write overloads end in the same code, which replaces the file left by
 * the previous input. The process id in the folder's name keeps fuzzers running side by side
 * apart.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <fstream>

#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/app/EngineComponents.h"
#include "engine/core/Log.h"
#include "game/GameComponents.h"

namespace fuzz {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(std::string_view purpose)
    : _path(fs::temp_directory_path() / ("spider-fuzz-" + std::string(purpose) + "-" + std::to_string(getpid()))) {
    // Clears what an earlier process with the same id may have left behind.
    fs::remove_all(_path);
    fs::create_directories(_path);
}

ScratchFolder::~ScratchFolder() {
    // The overload with an error code does not throw on a failed removal; an exception leaving a
    // destructor would end the process.
    std::error_code ignored;
    fs::remove_all(_path, ignored);
}

std::string ScratchFolder::Write(const std::string& relative, const uint8_t* bytes, size_t size) const {
    return Write(relative, Text(bytes, size));
}

std::string ScratchFolder::Write(const std::string& relative, std::string_view text) const {
    fs::path file = _path / relative;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return file.string();
}

void ScratchFolder::LinkFilesOf(const fs::path& folder, const std::string& relative) const {
    fs::create_directories(_path / relative);
    // Link targets are made absolute because a relative one would be resolved from the link's own
    // folder. A name that already exists there makes create_symlink throw.
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file())
            fs::create_symlink(fs::absolute(entry.path()), _path / relative / entry.path().filename());
}

fs::path GameData() { return fs::path(SPIDER_SOURCE_DIR) / "data"; }

void PrepareEngine() {
    static bool prepared = [] {
        engine::Log::quiet = true;
        engine::RegisterEngineComponents();
        RegisterGameComponents();
        engine::AnimatorControllerLibrary::Instance().SetDirectory((GameData() / "animators").string());
        return true;
    }();
    (void)prepared;
}

}  // namespace fuzz
