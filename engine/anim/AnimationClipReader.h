#pragma once
// Internal to the animation module: the clip part of a controller file.
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/anim/AnimatorController.h"

namespace engine::anim_detail {

/// Fails unless `json` is an object whose keys are all among `known`; `what` names the object in the fault.
void CheckObject(const nlohmann::json& json, const std::string& path, std::initializer_list<const char*> known,
                 const char* what);

/// Reads one clip at `path`; adds the bindings its curves need to `controller`. Throws data::LoadFault.
AnimationClip ReadClip(const nlohmann::json& json, const std::string& path, std::string name,
                       AnimatorController& controller);

}  // namespace engine::anim_detail
