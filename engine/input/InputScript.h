#pragma once
// A replay of device input, frame by frame. One event per line:
//     120 down <Keyboard>/w          press a button (1)
//     121 up <Keyboard>/w            release it (0)
//     130 move <Gamepad>/leftStick 0.5 0    set a two-dimensional control
//     140 set <Gamepad>/leftTrigger 0.25    set a one-value control
//     # a comment; blank lines are skipped
// The number is the frame index, 0 for the first frame. Events of one frame apply in file order; frames may
// come in any order. Writes go to the virtual devices of InputSystem::SetControlValue.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Result.h"

namespace engine {

class InputSystem;

class InputScript {
public:
    struct Event {
        std::string path;
        int dimensions;  ///< 1: `value.x`; 2: `value`
        Vector2 value;
    };

    /// Reads a script file; fails with "<file>: cannot read" or "<file>:<line>: <fault>".
    static Result<InputScript> Load(const std::string& fileName);
    /// Reads script text; `sourceName` stands for the file in messages.
    static Result<InputScript> Parse(std::string_view text, std::string_view sourceName);

    /// Queues this frame's events into the input system; call before its Update.
    void Apply(int frameIndex, InputSystem& input) const;
    const std::vector<Event>* EventsAt(int frameIndex) const;
    /// The highest frame index with an event, or -1 when the script is empty.
    int LastFrame() const { return _frames.empty() ? -1 : _frames.rbegin()->first; }

private:
    std::map<int, std::vector<Event>> _frames;
};

}  // namespace engine
