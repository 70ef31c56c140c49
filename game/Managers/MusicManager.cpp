/*
 * Starts a scene's music and answers the spider's departure. Injection supplies the spider's
 * record and the shuffle bag; Start then finds the trigger through the record, subscribes to it
 * and chooses what to play. The trigger reference and the listener id are set together and cleared
 * together, because OnDestroy needs both to end the subscription.
 */
#include "game/Managers/MusicManager.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Log.h"
#include "engine/di/Resolver.h"
#include "engine/scene/GameObject.h"
#include "game/Controllers/Player/GameAudioLibrarySounds.h"
#include "game/Controllers/Player/TriggerController.h"
#include "game/Managers/PlayerStats.h"

namespace Managers {

namespace {

engine::AudioLibrary& Audio() { return engine::AudioLibrary::Current(); }

constexpr float kDepartureFadeSeconds = 2.0f;

}  // namespace

void MusicManager::Inject(engine::di::Resolver& resolver) {
    _playerStats = &resolver.Resolve<PlayerStats>();
    _shuffle = &resolver.Resolve<MusicShuffle>();
}

void MusicManager::Start() {
    // Follow the spider's departures.
    if (!_playerStats) {
        engine::Log::Error("MusicManager on '{}': no spider to follow (PlayerStats was not injected)",
                           gameObject().name());
        return;
    }
    auto* trigger = _playerStats->GetComponent<Controllers::Player::TriggerController>();
    if (!trigger) {
        engine::Log::Error("MusicManager on '{}': the spider has no TriggerController to follow", gameObject().name());
        return;
    }
    if (!_shuffle) {
        engine::Log::Error("MusicManager on '{}': no shuffle bag (MusicShuffle was not injected)", gameObject().name());
        return;
    }
    // The early returns above come before this point, so a failed start leaves no listener behind
    // and changes neither the volume nor the playing track.
    _triggerController = trigger;
    // The callback captures this object, so it must be removed before the manager goes; OnDestroy
    // does that with the id kept here.
    _departureListener = trigger->OnStartLoading.Add([this] { TriggerControllerOnOnStartLoading(); });

    Audio().SetMusicVolume(_musicVolume);
    // Every scene with a manager keeps the bag up, even one that plays its own track or none.
    _shuffle->Upkeep();

    // A named track wins over the random choice and takes nothing from the bag, whose next track
    // waits for a later random scene.
    if (!_preferedMusic.empty()) {
        Audio().PlayMusicAsset(_preferedMusic);
        return;
    }
    if (_randomMusic) {
        // Take reads the bag without a range check and relies on the Upkeep call above.
        Audio().PlayMusic(NameOf(_shuffle->Take()));
    }
    // Neither: whatever plays goes on.
}

void MusicManager::TriggerControllerOnOnStartLoading() {
    Audio().FadeOutMusic(kDepartureFadeSeconds);
    Audio().Play(NameOf(GameAudioLibrarySounds::Transition));
    Audio().Play(NameOf(GameAudioLibrarySounds::Dash));
}

void MusicManager::OnDestroy() {
    // The spider may have gone first while the scene unloads; its event went with it.
    if (auto* trigger = _triggerController.Get()) trigger->OnStartLoading.Remove(_departureListener);
    _triggerController = nullptr;
    _departureListener = 0;
}

void MusicManager::Describe(engine::FieldVisitor& v) {
    v.Field("_preferedMusic", _preferedMusic);
    v.Field("_musicVolume", _musicVolume);
    v.Field("_randomMusic", _randomMusic);
}

}  // namespace Managers
