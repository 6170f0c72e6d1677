/*
 * Drives one audio source through play, fade and stop, with a single tween handle for whatever is
 * pending: a delayed stop or a running fade. A new play or fade kills the old tween first, so a
 * stop meant for an earlier sound cannot end a later one. The level is worked out again from
 * config, global volume and fade share when one of them changes, and Stop hands the player back to
 * AudioManager.
 */
#include "framework/audio/audio_script.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "framework/audio/audio_manager.h"

namespace Zintra::Framework {

Engine::AudioSource& AudioScript::audioSource() {
    if (!_audioSource) {
        _audioSource = GetComponent<Engine::AudioSource>();
        if (!_audioSource) _audioSource = &gameObject().AddComponent<Engine::AudioSource>();
    }
    return *_audioSource;
}

void AudioScript::Awake() {
    // Every player follows both global volumes, whether playing or waiting in the pool.
    Hold(AudioManager::volumeSound().eventValueChanged.Connect(Engine::Delegate<float>::From<&AudioScript::OnVolumeChanged>(*this)));
    Hold(AudioManager::volumeMusic().eventValueChanged.Connect(Engine::Delegate<float>::From<&AudioScript::OnVolumeChanged>(*this)));
}

void AudioScript::OnDestroy() { CancelPending(); }

// The value is ignored because both volumes arrive here; UpdateVolume picks the one for the
// config's type.
void AudioScript::OnVolumeChanged(float) { UpdateVolume(); }

float AudioScript::GetVolume() const {
    if (!_config) return 0;
    const float global = _config->type() == AudioType::Music ? AudioManager::volumeMusic().value()
                                                              : AudioManager::volumeSound().value();
    return _config->volumeScale() * global;
}

// With scale 0.5, global volume 0.8 and a fade half done, the source gets 0.5 x 0.8 x 0.5 = 0.2.
// Mute ignores the fade share, so a fade at 0 does not mute.
void AudioScript::UpdateVolume() {
    if (!_config) return;
    const float v = GetVolume();
    Engine::AudioSource& source = audioSource();
    source.setMute(v <= 0);
    source.setVolume(v * _fadeLevel);
}

// Needs a non-null config; Play and PlayFadeIn check that first.
void AudioScript::Configure(AudioConfigPtr config, bool loop) {
    _config = std::move(config);
    _fadeLevel = 1;
    Engine::AudioSource& source = audioSource();
    source.setClip(_config->clip());
    source.setLoop(loop);
    source.setMinDistance(_config->distance().x);
    source.setMaxDistance(_config->distance().y);
    source.setSpatialBlend(_config->is3D() ? 1.0f : 0.0f);
    UpdateVolume();
    source.Play();
}

void AudioScript::CancelPending() {
    _tween.Kill();
    _tween = {};
    // An interrupted fade must not leave its reduced level behind.
    if (_fadeLevel != 1) {
        _fadeLevel = 1;
        UpdateVolume();
    }
}

void AudioScript::SetFadeLevel(float level) {
    _fadeLevel = level;
    UpdateVolume();
}

void AudioScript::ScheduleStop(float delay) {
    if (delay <= 0) {
        Stop();
        return;
    }
    _tween = Engine::Tween::DelayedCall(delay, [this] { Stop(); }, true);
    _tween.SetLink(*this);
}

void AudioScript::Play(AudioConfigPtr config, bool loop) {
    if (!config) return;
    Configure(std::move(config), loop);
    // Must come before ScheduleStop, which stores its tween in the same handle.
    CancelPending();
    if (!loop) ScheduleStop(audioSource().clip() ? audioSource().clip()->length() : 0.0f);
}

void AudioScript::PlayFadeIn(AudioConfigPtr config, float fadeDuration, bool loop) {
    if (!config) return;
    Configure(std::move(config), loop);
    const float length = audioSource().clip() ? audioSource().clip()->length() : 0.0f;
    // A 2 s clip with a 0.5 s fade leaves 1.5 s to play; without a clip the fade is 0.
    const float fade = std::max(0.0f, std::min(fadeDuration, length));
    CancelPending();
    SetFadeLevel(0);
    _tween = Engine::Tween::To([this] { return _fadeLevel; }, [this](float v) { SetFadeLevel(v); }, 1.0f, fade);
    _tween.ChangeStartValue(0.0f)
        .SetEase(Engine::Ease::Linear)
        .SetUpdate(true)
        .SetLink(*this)
        .OnComplete([this, loop, length, fade] {
            // Cleared first, because ScheduleStop may store a new tween here.
            _tween = {};
            SetFadeLevel(1);
            if (!loop) ScheduleStop(length - fade);
        });
}

void AudioScript::FadeOut(float duration) {
    if (_inPool) return;
    // Also lifts an unfinished fade-in to the full level, where the fade-out starts.
    CancelPending();
    _tween = Engine::Tween::To([this] { return _fadeLevel; }, [this](float v) { SetFadeLevel(v); }, 0.0f,
                               std::max(0.0f, duration));
    _tween.ChangeStartValue(1.0f)
        .SetEase(Engine::Ease::Linear)
        .SetUpdate(true)
        .SetLink(*this)
        .OnComplete([this] {
            _tween = {};
            Stop();
        });
}

void AudioScript::Stop() {
    // At application end the manager is gone and the players go down with it.
    if (!AudioManager::hasInstance()) return;
    if (_inPool) return;
    // A stop left pending could fire after the player was handed out for another sound.
    CancelPending();
    audioSource().Stop();
    AudioManager::ReturnPool(*this);
}

}  // namespace Zintra::Framework
