#pragma once
// Bindings and control schemes as the description stores them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/ControlPath.h"

namespace engine {

struct InputBinding {
    std::string name;   ///< a composite's name, or the part a composite's binding fills ("up"); else empty
    std::string id;
    std::string path;   ///< a control path, or a composite's kind ("Dpad", "2DVector(mode=2)")
    std::string interactions;
    std::string processors;
    std::string groups;  ///< control-scheme binding groups separated by ";" (empty entries name no group)
    std::string action;
    bool isComposite = false;
    bool isPartOfComposite = false;

    /// Whether `group` is one of the ";"-separated groups (case-insensitive).
    bool InGroup(std::string_view group) const;
    /// A mask matches a binding when every field the mask sets matches: groups by membership, the rest exactly.
    bool Matches(const InputBinding& mask) const;
    static InputBinding MaskByGroup(std::string group);
};

struct InputDeviceRequirement {
    std::string devicePath;  ///< "<Keyboard>"
    bool isOptional = false;
    bool isOR = false;
};

struct InputControlScheme {
    std::string name;
    std::string bindingGroup;
    std::vector<InputDeviceRequirement> devices;
};

/// How a two-dimensional composite turns its four parts into a vector.
enum class CompositeMode {
    DigitalNormalized,  ///< each part is on or off; the vector is normalised (a diagonal has length 1)
    Digital,            ///< each part is on or off; a diagonal is (±1, ±1)
    Analog,             ///< each part gives its own amount
};

enum class CompositePart { None, Up, Down, Left, Right };

/// What the system read out of one binding, alongside the stored text.
struct BindingInfo {
    ControlPath path;          ///< unset for composites
    CompositeMode mode = CompositeMode::DigitalNormalized;
    CompositePart part = CompositePart::None;
    int compositeIndex = -1;   ///< for parts, the map index of their composite
    int actionIndex = -1;      ///< in the map
};

}  // namespace engine
