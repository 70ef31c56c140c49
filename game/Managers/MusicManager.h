#pragma once
// The music of a scene: a scene's own track, or the next track of the run's shuffle bag (MusicShuffle), so
// random scenes walk through every track before one repeats. Fades out when the spider leaves by an exit.
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/Managers/MusicShuffle.h"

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

private:
    // Editor values.
    /// A music file of the audio library (relative to the asset directories); empty for none.
    std::string _preferedMusic;
    /// 0 to 1.
    float _musicVolume = 0.0f;
    bool _randomMusic = false;

    PlayerStats* _playerStats = nullptr;
    /// The run's bag, from the game-wide scope: scene loads never touch it.
    MusicShuffle* _shuffle = nullptr;
    engine::Ref<Controllers::Player::TriggerController> _triggerController;
    engine::ListenerId _departureListener = 0;
};

}  // namespace Managers
