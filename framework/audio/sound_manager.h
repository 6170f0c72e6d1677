#pragma once
// The common library's sound manager: named sounds with on/off switches kept in the
// preference store. Kept for screens written against it; the game itself plays through
// AudioManager.
//
// SoundManager is a component placed in a scene with its Sound children; the one created last
// is INSTANCE() and survives scene changes. When it wakes it reads the preference ints
// "onVibration", "onSound" and "onMusic" (1 means on; missing means on; anything else off)
// and registers every Sound under it (inactive ones too) by its object's name, music ones
// also in the music list. A name that is already registered logs "Sound exist: <name>" and
// ends the registration there: the remaining Sounds stay unregistered.
// The switches are process-wide and start on. Main thread only.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

namespace Zintra::Framework {

class Sound;

class SoundManager : public Engine::Component {
public:
    static SoundManager* INSTANCE() { return s_instance.Get(); }

    static bool onVibration() { return s_onVibration; }
    static bool onSound() { return s_onSound; }
    static bool onMusic() { return s_onMusic; }

    // Set a switch and store it (1 or 0) under "onSound" / "onVibration".
    static void OnSound(bool on);
    static void OnVibration(bool on);
    // The same under "onMusic"; every registered music Sound gets its starting level back
    // (on) or level 0 (off).
    static void OnMusic(bool on);

    // Play or stop a registered Sound; unknown names and a missing manager are ignored.
    static void Play(std::string_view name);
    static void Stop(std::string_view name);
    // A short / medium pulse of Platform::Vibration, only while onVibration().
    static void Vibrate();
    static void VibrateMedium();

    // A registered Sound, or nullptr (also once it was destroyed).
    Sound* Find(std::string_view name) const;
    const std::vector<Engine::Ref<Sound>>& listMusic() const { return _listMusic; }
    size_t soundCount() const { return _dicSound.size(); }

    // Switches back on (tests).
    static void ResetSwitchesForTests() { s_onVibration = s_onSound = s_onMusic = true; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline Engine::Ref<SoundManager> s_instance;
    static inline bool s_onVibration = true;
    static inline bool s_onSound = true;
    static inline bool s_onMusic = true;

    std::map<std::string, Engine::Ref<Sound>, std::less<>> _dicSound;
    std::vector<Engine::Ref<Sound>> _listMusic;
};

// A named sound of the SoundManager: plays the AudioSource on its own object.
class Sound : public Engine::Component {
public:
    bool isMusic() const { return _isMusic; }
    void setIsMusic(bool music) { _isMusic = music; }
    // The AudioSource on this object (added when missing).
    Engine::AudioSource& audioSound();
    // The source's level when this Sound woke (1 before that).
    float startVolumn() const { return _startVolumn; }

    // Music: re-applies the music switch (level 0 while off) and plays. Sound effects play
    // only while the sound switch is on.
    void Play();
    void Stop();
    void ResetVolumn();
    void SetVolumn(float level);

protected:
    void Awake() override;

private:
    bool _isMusic = false;
    float _startVolumn = 1;
};

}  // namespace Zintra::Framework
