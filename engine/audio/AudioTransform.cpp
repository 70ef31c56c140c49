/*
 * Turns a scene transform into an audio anchor, with its address as the key that a later stop
 * compares.
 */
#include "engine/audio/AudioTransform.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/scene/Transform.h"

namespace engine {

AudioAnchor AnchorOf(Transform& transform) {
    // The callback holds a Ref, not the raw pointer, so it can report nullopt once the transform
    // is gone.
    Ref<Transform> followed(&transform);
    return {&transform, [followed]() -> std::optional<Vector3> {
                if (Transform* t = followed.Get()) return t->position();
                return std::nullopt;
            }};
}

SoundHandle AudioLibrary::PlayAttached(std::string_view name, Transform& transform) {
    return PlayAttached(name, AnchorOf(transform));
}

void AudioLibrary::Stop(std::string_view name, const Transform& transform) {
    Stop(name, static_cast<const void*>(&transform));
}

}  // namespace engine
