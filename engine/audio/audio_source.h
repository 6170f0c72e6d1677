#pragma once
// The engine's sound player: plays one clip at a time on a mixer channel of AudioDevice.
//
//   auto& src = obj.AddComponent<AudioSource>();
//   src.setClip(AudioClips::Load("audio/button_pop.wav"));
//   src.Play();                 // from the start; a playing clip restarts
//   src.eventFinished.Add(...); // a non-looping clip ended by itself (main thread)
//
// Level. The mixer gets effectiveVolume() = 0 when muted, else volume() x attenuation() x
// AudioListener::volume(). attenuation() = (1 - spatialBlend) + spatialBlend x the distance
// factor of the 2-D distance from the object's world position to AudioListener::position():
//   Linear       1 up to minDistance, falling in a straight line to 0 at maxDistance
//   Logarithmic  1 up to minDistance, then minDistance / distance (held beyond maxDistance)
// Setters apply at once to a playing channel; movement, the listener and the master volume
// are applied after every LateUpdate while playing.
//
// Playback. Each playing source leases its own mixer channel. With mixer timing (see
// AudioTiming) the mixer's end-of-clip report comes through the main-thread queue, so
// eventFinished fires on the main thread early in a later frame; with the engine's clock the
// source ends itself from the first LateUpdate past the clip's end. Stop(), disabling the component or its object, destroying it, or a new Play
// end playback without eventFinished. While the application is paused every source is
// paused. When no channel can be had (no device at all, or every channel busy) the source
// plays silently: its time runs on the engine's real time and eventFinished fires from the
// first LateUpdate past the clip's end. loop is read when playback starts.
//
// A copy (a cloned object) has the same settings and is not playing. Main thread only.
#include <cstdint>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace Engine {

enum class AudioRolloffMode : uint8_t { Logarithmic, Linear };

class AudioSource : public Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other) = default;   // playback state is not copied (see Playback)

    // ---- settings ----
    const AudioClipPtr& clip() const { return _clip; }
    // Setting another clip stops a playing one.
    void setClip(AudioClipPtr clip);
    float volume() const { return _volume; }
    void setVolume(float volume);                       // clamped to 0..1
    bool loop() const { return _loop; }
    void setLoop(bool loop) { _loop = loop; }
    bool mute() const { return _mute; }
    void setMute(bool mute);
    float spatialBlend() const { return _spatialBlend; }
    void setSpatialBlend(float blend);                  // clamped to 0..1
    float minDistance() const { return _minDistance; }
    void setMinDistance(float distance);                // world units, at least 0
    float maxDistance() const { return _maxDistance; }
    void setMaxDistance(float distance);                // world units, at least 0
    AudioRolloffMode rolloffMode() const { return _rolloffMode; }
    void setRolloffMode(AudioRolloffMode mode);
    // Plays whenever the component becomes enabled and active.
    bool playOnAwake() const { return _playOnAwake; }
    void setPlayOnAwake(bool play) { _playOnAwake = play; }

    // ---- playback ----
    // Starts the clip from the beginning (a playing clip restarts). Nothing (a debug line)
    // for a missing or empty clip, or while the component is not active and enabled.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Started and neither stopped, finished nor paused by Pause().
    bool isPlaying() const { return _state.playing && !_state.userPaused; }
    bool isPaused() const { return _state.playing && _state.userPaused; }
    // Seconds into the clip (0 when not playing; wraps for a looping clip).
    float time() const;
    // True while the sound goes to a mixer channel (false when not playing or silent).
    bool onMixer() const { return static_cast<bool>(_state.lease); }
    int channel() const { return _state.lease.channel; }

    float attenuation() const;
    float effectiveVolume() const;
    // The distance factor described above, for a distance in world units.
    static float DistanceFactor(float distance, float minDistance, float maxDistance, AudioRolloffMode mode);

    // A non-looping clip played to its end (not raised by Stop, disabling or Play).
    Event<> eventFinished;

    void WriteState(nlohmann::json& out) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;

private:
    // What a player is doing now; a copied component starts idle.
    struct Playback {
        AudioChannelLease lease;
        bool playing = false;
        bool userPaused = false;
        bool appPaused = false;
        bool realClock = false;     // timed in wall-clock seconds (mixer) or engine real time
        double startedAt = 0;
        double pausedAt = 0;
        double pausedTotal = 0;
        float appliedGain = -1;     // last level sent to the mixer

        Playback() = default;
        Playback(const Playback&) {}
        Playback& operator=(const Playback&) { return *this; }
    };

    double Now() const;
    double Elapsed() const;
    void ApplyGain();
    void SetPausedState(bool userPaused, bool appPaused);
    void OnMixerFinished();
    void Finish();

    AudioClipPtr _clip;
    float _volume = 1;
    bool _loop = false;
    bool _mute = false;
    float _spatialBlend = 0;
    float _minDistance = 1;
    float _maxDistance = 500;
    AudioRolloffMode _rolloffMode = AudioRolloffMode::Logarithmic;
    bool _playOnAwake = false;
    Playback _state;
};

}  // namespace Engine
