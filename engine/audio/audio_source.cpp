/*
 * Runs one clip's playback as a small state machine on top of a leased mixer channel. Play takes a
 * lease, sends the level, starts the clip and then stamps the start time; time() is worked out
 * from that stamp less the pauses. The end comes from OnMixerFinished when the wall clock is used,
 * otherwise from LateUpdate, and both go through Finish, which raises the event. Stop drops the
 * lease without it. Setters and LateUpdate share ApplyGain, which does nothing without a lease.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_listener.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "platform/core/log.h"

namespace Engine {
namespace {

// NaN needs its own test: its comparisons are false, so std::clamp would hand it back.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
float NonNegative(float v) { return std::isnan(v) ? 0.0f : std::max(v, 0.0f); }

// The steady clock does not jump when the system time is changed.
double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void AudioSource::setClip(AudioClipPtr clip) {
    if (clip == _clip) return;
    Stop();
    _clip = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    _volume = Clamp01(volume);
    ApplyGain();
}

void AudioSource::setMute(bool mute) {
    _mute = mute;
    ApplyGain();
}

void AudioSource::setSpatialBlend(float blend) {
    _spatialBlend = Clamp01(blend);
    ApplyGain();
}

void AudioSource::setMinDistance(float distance) {
    _minDistance = NonNegative(distance);
    ApplyGain();
}

void AudioSource::setMaxDistance(float distance) {
    _maxDistance = NonNegative(distance);
    ApplyGain();
}

void AudioSource::setRolloffMode(AudioRolloffMode mode) {
    _rolloffMode = mode;
    ApplyGain();
}

float AudioSource::DistanceFactor(float distance, float minDistance, float maxDistance, AudioRolloffMode mode) {
    if (distance <= minDistance) return 1.0f;
    if (mode == AudioRolloffMode::Linear) {
        // The second test also guards the division below against a zero or negative range.
        if (distance >= maxDistance || maxDistance <= minDistance) return 0.0f;
        return 1.0f - (distance - minDistance) / (maxDistance - minDistance);
    }
    // Here the distance is above minDistance, which the setters keep at 0 or more, so the divisor
    // is positive. With limits 1 and 10, a distance of 40 is held at 10 and gives 0.1.
    const float d = maxDistance > minDistance ? std::min(distance, maxDistance) : distance;
    return minDistance / d;
}

float AudioSource::attenuation() const {
    if (_spatialBlend <= 0) return 1.0f;
    const Vec2 delta = transform().position().xy() - AudioListener::position();
    const float distance = std::sqrt(delta.x * delta.x + delta.y * delta.y);
    const float factor = DistanceFactor(distance, _minDistance, _maxDistance, _rolloffMode);
    return (1.0f - _spatialBlend) + _spatialBlend * factor;
}

float AudioSource::effectiveVolume() const {
    if (_mute) return 0.0f;
    return _volume * attenuation() * AudioListener::volume();
}

double AudioSource::Now() const { return _state.realClock ? WallSeconds() : Time::unscaledTimeAsDouble(); }

double AudioSource::Elapsed() const {
    if (!_state.playing) return 0;
    // While paused the clock reads as the moment the pause began; finished pauses are subtracted.
    // Started at 10, paused from 12 to 15, asked at 16: 16 - 10 - 3 = 3 seconds.
    const double end = (_state.userPaused || _state.appPaused) ? _state.pausedAt : Now();
    return std::max(0.0, end - _state.startedAt - _state.pausedTotal);
}

float AudioSource::time() const {
    if (!_state.playing || !_clip) return 0;
    const double length = _clip->lengthAsDouble();
    const double elapsed = Elapsed();
    if (length <= 0) return 0;
    if (_loop) return static_cast<float>(std::fmod(elapsed, length));
    return static_cast<float>(std::min(elapsed, length));
}

void AudioSource::ApplyGain() {
    if (!_state.lease) return;
    const float gain = effectiveVolume();
    // Avoids a device call for changes too small to matter, since this runs every LateUpdate. Play
    // resets appliedGain to -1, so the first level is sent even when it is 0.
    if (std::fabs(gain - _state.appliedGain) < 1e-4f) return;
    _state.appliedGain = gain;
    AudioDevice::SetGain(_state.lease, gain);
}

void AudioSource::Play() {
    if (!_clip || _clip->empty()) {
        Platform::Log::Debug("audio: " + gameObject().name() + " has no clip to play");
        return;
    }
    if (!isActiveAndEnabled()) {
        Platform::Log::Debug("audio: " + gameObject().name() + " cannot play while disabled");
        return;
    }
    Stop();
    AudioDevice::EnsureOpen();
    Playback& s = _state;
    if (_clip->playable()) {
        // The report may come when the source is gone, so the Ref is asked first and a null answer
        // drops it.
        s.lease = AudioDevice::Lease([self = Ref<AudioSource>(this)] {
            if (AudioSource* source = self.Get()) source->OnMixerFinished();
        });
    }
    // Now() picks its clock by this flag, so it must be settled before startedAt is stamped below.
    s.realClock = s.lease && !AudioDevice::engineClockTiming();
    s.appliedGain = -1;
    // Sent before the clip starts, so it does not begin at the level left on the channel.
    ApplyGain();
    if (s.lease && !AudioDevice::Play(s.lease, *_clip, _loop)) {
        AudioDevice::Release(s.lease);
        s.lease = {};
        s.realClock = false;
    }
    s.playing = true;
    s.userPaused = false;
    s.startedAt = Now();
    s.pausedTotal = 0;
    s.pausedAt = s.startedAt;
    // SetPausedState acts only on a change, so the flag is cleared first and then set again to
    // pause the new sound.
    const bool appPaused = s.appPaused;
    s.appPaused = false;
    if (appPaused) SetPausedState(false, true);
}

// Leaves appPaused as it is, so that a Play during an application pause starts out paused.
void AudioSource::Stop() {
    Playback& s = _state;
    if (s.lease) AudioDevice::Release(s.lease);
    s.lease = {};
    s.playing = false;
    s.userPaused = false;
    s.pausedTotal = 0;
}

void AudioSource::SetPausedState(bool userPaused, bool appPaused) {
    Playback& s = _state;
    const bool wasPaused = s.userPaused || s.appPaused;
    const bool paused = userPaused || appPaused;
    s.userPaused = userPaused;
    s.appPaused = appPaused;
    // Two reasons to pause, one clock: a user pause during an application pause changes nothing
    // here, and time resumes only once both are lifted.
    if (!s.playing || wasPaused == paused) return;
    if (paused) s.pausedAt = Now();
    else s.pausedTotal += Now() - s.pausedAt;
    AudioDevice::SetPaused(s.lease, paused);
}

void AudioSource::Pause() {
    if (_state.playing) SetPausedState(true, _state.appPaused);
}

void AudioSource::UnPause() {
    if (_state.playing) SetPausedState(false, _state.appPaused);
}

void AudioSource::OnApplicationPause(bool paused) { SetPausedState(_state.userPaused, paused); }

void AudioSource::OnMixerFinished() {
    _state.lease = {};   // the device has already taken the lease back
    // On the engine's clock the end comes from LateUpdate, whatever the wall clock did.
    if (_state.realClock) Finish();
}

void AudioSource::Finish() {
    // The state is idle before listeners run, so one that calls Play() does not have its new
    // playback cleared afterwards.
    _state.playing = false;
    _state.userPaused = false;
    _state.pausedTotal = 0;
    eventFinished.Invoke();
}

void AudioSource::LateUpdate() {
    if (!_state.playing) return;
    ApplyGain();
    if (_state.realClock) return;   // the mixer reports the end
    // Timed by the engine: the end is when the engine's real time says so.
    if (!_loop && !_state.userPaused && !_state.appPaused && _clip && Elapsed() >= _clip->lengthAsDouble()) {
        // A source on the engine's clock can still hold a channel, which has to go back before
        // listeners run.
        if (_state.lease) AudioDevice::Release(_state.lease);
        _state.lease = {};
        Finish();
    }
}

void AudioSource::OnEnable() {
    if (_playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

void AudioSource::WriteState(nlohmann::json& out) const {
    out["clip"] = _clip ? _clip->name() : "";
    out["playing"] = isPlaying();
    out["volume"] = effectiveVolume();
}

}  // namespace Engine
