#pragma once
// What the loaders' fuzz targets share: a scratch data folder of the process's own, the game's components
// registered once, and a quiet log (a fuzzer feeds millions of bad files; each error line would cost more
// than the load).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

/// A folder of its own under the system's temporary folder, removed when the process ends normally.
class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view purpose);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    /// Writes `size` bytes to `relative` (its folders made as needed); returns the file's full path.
    std::string Write(const std::string& relative, const uint8_t* bytes, size_t size) const;
    std::string Write(const std::string& relative, std::string_view text) const;
    /// Links every file of `folder` into `relative`, so loaders find the game's own files beside the input.
    void LinkFilesOf(const std::filesystem::path& folder, const std::string& relative) const;

private:
    std::filesystem::path _path;
};

/// The game's data folder in the source tree.
std::filesystem::path GameData();

/// Registers every engine and game component, points the animator controllers at the game's own and
/// silences the log; once per process.
void PrepareEngine();

inline std::string_view Text(const uint8_t* bytes, size_t size) {
    return {reinterpret_cast<const char*>(bytes), size};
}

}  // namespace fuzz
