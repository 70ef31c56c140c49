#include "game/Managers/MusicManager.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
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

void MusicManager::Inject(engine::di::Resolver& resolver) { _playerStats = &resolver.Resolve<PlayerStats>(); }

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
    _triggerController = trigger;
    _departureListener = trigger->OnStartLoading.Add([this] { TriggerControllerOnOnStartLoading(); });

    Audio().SetMusicVolume(_musicVolume);
    // Every scene with a manager keeps the bag up, even one that plays its own track or none.
    UpkeepBag();

    if (!_preferedMusic.empty()) {
        Audio().PlayMusicAsset(_preferedMusic);
        return;
    }
    if (_randomMusic) {
        Audio().PlayMusic(NameOf(_shuffled[static_cast<size_t>(_currentShuffleIndex)]));
        ++_currentShuffleIndex;
    }
    // Neither: whatever plays goes on.
}

void MusicManager::UpkeepBag() {
    if (_shuffled.empty()) {
        _shuffled = BuildBag();
        _currentShuffleIndex = 0;
    } else if (_currentShuffleIndex >= static_cast<int>(_shuffled.size())) {
        // Used up: a new order, but never the track that just ended the old one twice in a row.
        GameAudioLibraryMusic last = _shuffled.back();
        _shuffled = BuildBag();
        if (_shuffled.front() == last) std::swap(_shuffled.front(), _shuffled.back());
        _currentShuffleIndex = 0;
    }
}

std::vector<GameAudioLibraryMusic> MusicManager::BuildBag() {
    std::vector<std::pair<float, GameAudioLibraryMusic>> keyed;
    for (GameAudioLibraryMusic track : AllGameAudioLibraryMusic) keyed.emplace_back(engine::Random::Value(), track);
    // Stable: equal keys keep the enumeration order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<GameAudioLibraryMusic> bag;
    for (const auto& entry : keyed) bag.push_back(entry.second);
    return bag;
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

void MusicManager::ForgetShuffleBagForTests() {
    _shuffled.clear();
    _currentShuffleIndex = 0;
}

void MusicManager::Describe(engine::FieldVisitor& v) {
    v.Field("_preferedMusic", _preferedMusic);
    v.Field("_musicVolume", _musicVolume);
    v.Field("_randomMusic", _randomMusic);
}

}  // namespace Managers
