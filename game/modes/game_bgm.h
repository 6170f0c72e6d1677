#pragma once
// The background music: the hub tune on every hub entry with checks (EventHomeStart(true)),
// the battle tune when the outfit is confirmed in a fashion battle (EventCostumeChoiceConfirm in
// mode PK), silence from EventResultStart until the next hub entry with checks, and when
// destroyed.
//
//   PlayBGM(config)  nothing when the music playing has the same clip; otherwise stops it and
//                    plays `config` looping (AudioManager), remembering the player
//   StopBGM()        stops the music playing, if any
// A null config stops the music and plays nothing. Subscribes when it wakes. Main thread only.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "framework/audio/audio_config.h"
#include "framework/audio/audio_script.h"
#include "game/catalogue/events.h"

namespace Game {

class GameBGM final : public Engine::Component {
public:
    GameBGM() = default;
    GameBGM(const GameBGM&) = delete;

    // ---- authored (set before the object wakes) ----
    void setBgmMain(Zintra::Framework::AudioConfigPtr config) { _bgmMain = std::move(config); }
    void setBgmPK(Zintra::Framework::AudioConfigPtr config) { _bgmPK = std::move(config); }
    const Zintra::Framework::AudioConfigPtr& bgmMain() const { return _bgmMain; }
    const Zintra::Framework::AudioConfigPtr& bgmPK() const { return _bgmPK; }

    void PlayBGM(const Zintra::Framework::AudioConfigPtr& config);
    void StopBGM();
    // The music playing, or null.
    Zintra::Framework::AudioScript* asBGM() const { return _asBGM.Get(); }

    void StaticBus_HomeStart(const EventHomeStart& e);
    void StaticBus_CostumeChoiceConfirm(const EventCostumeChoiceConfirm& e);
    void StaticBus_ResultStart(const EventResultStart& e);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Zintra::Framework::AudioConfigPtr _bgmMain, _bgmPK;
    Engine::Ref<Zintra::Framework::AudioScript> _asBGM;
};

}  // namespace Game
