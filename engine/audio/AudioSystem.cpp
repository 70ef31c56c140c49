/*
 * Once a frame, hands the listener position, when there is one, to the current audio library
 * before updating it, so positioned sounds are mixed against this frame's listener.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioLibrary.h"

namespace engine {

AudioSystem::AudioSystem(std::function<std::optional<Vector3>()> listenerPosition)
    : _listenerPosition(std::move(listenerPosition)) {}

void AudioSystem::Render() {
    AudioLibrary& audio = AudioLibrary::Current();
    if (_listenerPosition) {
        if (std::optional<Vector3> position = _listenerPosition()) audio.SetListenerPosition(*position);
    }
    audio.Update();
}

}  // namespace engine
