/*
 * Samples a curve's text by stepping; the returned reference points into its keys or to a static
 * empty string.
 */
#include "engine/anim/AnimationClip.h"

namespace engine {

const std::string& AnimationCurve::SampleText(float t) const {
    static const std::string empty;
    if (keys.empty()) return empty;
    size_t upper = detail::UpperKey(keys, t);
    return upper == 0 ? keys.front().text : keys[upper - 1].text;
}

}  // namespace engine
