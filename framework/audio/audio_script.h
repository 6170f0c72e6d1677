#pragma once
// One pooled sound player: an AudioScript beside an Engine::AudioSource on the same object,
// made and recycled by AudioManager.
//
// Every player, playing or idle in the pool, follows the two global volumes: a change of
// AudioManager::volumeMusic() or volumeSound() sets its level at once (UpdateVolume). A
// one-shot player returns to the pool by itself after its clip's length in real time (the
// game's time scale does not delay it); a looping one only through Stop() or FadeOut().
// Fades run in real time and are linear. Starting another play, a fade or Stop cancels the
// pending stop or fade. Destroying the player cancels them too.
//
// A caller that keeps a player to stop it later (background music) keeps an
// Engine::Ref<AudioScript>; once the player went back to the pool it may be handed out for
// another sound, so keep only players of looping sounds. Main thread only.
#include "engine/audio/audio_source.h"
#include "engine/tween/tween.h"
#include "framework/audio/audio_config.h"
#include "framework/singletons/cached_component.h"

namespace Zintra::Framework {

class AudioScript : public CachedComponent {
public:
    AudioScript() = default;
    // A copy (a new player made from the template) starts idle, with nothing cached.
    AudioScript(const AudioScript& other) : CachedComponent(other) {}

    // Configures the sound player from `config` (clip, loop, distances, 3-D blend, level) and
    // starts it; a one-shot is stopped after the clip's length.
    void Play(AudioConfigPtr config, bool loop);
    // As Play, with the level rising from 0 to GetVolume() over min(fadeDuration, clip length);
    // a one-shot stops (clip length - fade time) after the fade.
    void PlayFadeIn(AudioConfigPtr config, float fadeDuration, bool loop);
    // Lowers the level from GetVolume() to 0 over `duration` seconds, then Stop().
    void FadeOut(float duration);
    // Stops the sound and returns the player to the pool. Does nothing once the manager is
    // gone (application end) or when the player is already back in the pool.
    void Stop();
    // volumeScale x the global volume of the config's type; 0 before the first play.
    float GetVolume() const;
    // Sets the level to GetVolume() (times the share a running fade has reached), muted at 0
    // or below; nothing before the first play.
    void UpdateVolume();

    // What the player plays (null before the first play).
    const AudioConfigPtr& config() const { return _config; }
    Engine::AudioSource& audioSource();
    // In the pool's idle list (after Stop or ReturnPool, before the next hand-out).
    bool inPool() const { return _inPool; }
    // The pending stop or running fade.
    const Engine::Tween& pending() const { return _tween; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class AudioManager;
    void Configure(AudioConfigPtr config, bool loop);
    void CancelPending();
    void ScheduleStop(float delay);
    void OnVolumeChanged(float value);
    void SetFadeLevel(float level);

    AudioConfigPtr _config;
    Engine::AudioSource* _audioSource = nullptr;   // on this object; looked up on first use
    Engine::Tween _tween;
    // The share of GetVolume() a fade has reached (1 outside fades): the level is always this
    // times the global volume in force, so a volume change during a fade is not lost.
    float _fadeLevel = 1;
    bool _inPool = false;
};

}  // namespace Zintra::Framework
