#pragma once
// Internal to the data layer. A fault found deep inside a file travels up as this exception to the
// loader of that file, which turns it into an error message; it never leaves the data layer.
#include <string>

namespace engine::data {

struct LoadFault {
    std::string file;     ///< empty until the file's loader fills it in
    std::string path;     ///< JSON pointer, "" for the whole document
    std::string message;  ///< the fault itself

    /// "data/scenes/Meadow.json: /objects/3/components/1/_speed: expected a number, got \"fast\""
    std::string Text() const {
        std::string text = file;
        text += ": ";
        if (!path.empty()) text += path + ": ";
        return text + message;
    }
};

[[noreturn]] inline void Fail(std::string path, std::string message) {
    throw LoadFault{"", std::move(path), std::move(message)};
}

}  // namespace engine::data
