/*
 * Linear searches that turn names into indices into the controller's vectors; -1 means no match,
 * and the first match wins when names repeat.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/Animator.h"

namespace engine {

namespace {
template <typename T>
int IndexByName(const std::vector<T>& items, std::string_view name) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return static_cast<int>(i);
    return -1;
}
}  // namespace

int AnimatorController::FindParameter(std::string_view parameterName) const {
    return IndexByName(parameters, parameterName);
}

// Hashes each name again on every call; if two names share a hash, the earlier parameter is
// returned.
int AnimatorController::FindParameterByHash(int hash) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (Animator::StringToHash(parameters[i].name) == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindLayer(std::string_view layerName) const { return IndexByName(layers, layerName); }
int AnimatorController::FindClip(std::string_view clipName) const { return IndexByName(clips, clipName); }

}  // namespace engine
