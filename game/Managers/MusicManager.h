#pragma once
// The music of a scene: a scene's own track, or the next track of a shuffle bag that lasts the whole run, so
// random scenes walk through every track before one repeats. Fades out when the spider leaves by an exit.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/Managers/GameAudioLibraryMusic.h"

namespace Controllers::Player {
class TriggerController;
}

namespace Managers {

class PlayerStats;

class MusicManager : public engine::Component {
    ENGINE_COMPONENT(MusicManager)
public:
    void Inject(engine::di::Resolver& resolver) override;
    void Start() override;
    void OnDestroy() override;
    void Describe(engine::FieldVisitor& v) override;

    /// The spider sets off through a level exit: the music fades and the departure sounds play.
    void TriggerControllerOnOnStartLoading();

    // The run's bag, for tests and the debug view.
    static const std::vector<GameAudioLibraryMusic>& Shuffled() { return _shuffled; }
    static int CurrentShuffleIndex() { return _currentShuffleIndex; }
    /// Tests only: the run starts over without a bag.
    static void ForgetShuffleBagForTests();

private:
    static std::vector<GameAudioLibraryMusic> BuildBag();
    static void UpkeepBag();

    // Editor values.
    /// A music file of the audio library (relative to the asset directories); empty for none.
    std::string _preferedMusic;
    /// 0 to 1.
    float _musicVolume = 0.0f;
    bool _randomMusic = false;

    PlayerStats* _playerStats = nullptr;
    // One bag for the whole run: scene loads never touch it.
    static inline int _currentShuffleIndex = 0;
    /// Empty until the first scene with a manager starts.
    static inline std::vector<GameAudioLibraryMusic> _shuffled;
    engine::Ref<Controllers::Player::TriggerController> _triggerController;
    engine::ListenerId _departureListener = 0;
};

}  // namespace Managers
