/*
 * Keeps static on/off switches and a name table of Sound components, and routes static Play and
 * Stop calls through the current manager to the matching Sound. Awake loads the switches and fills
 * the table; each setter updates memory and the preference store together. The sound switch is
 * checked when an effect starts, while the music switch works through the level, so music keeps
 * running silently.
 */
#include "framework/audio/sound_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "platform/core/log.h"
#include "platform/device/vibration.h"
#include "platform/prefs/pref_store.h"

namespace Zintra::Framework {

void SoundManager::Awake() {
    s_instance = this;
    Engine::SceneManager::DontDestroyOnLoad(gameObject());
    Platform::PrefStore& prefs = Platform::PrefStore::Main();
    s_onVibration = prefs.GetInt("onVibration", 1) == 1;
    s_onSound = prefs.GetInt("onSound", 1) == 1;
    s_onMusic = prefs.GetInt("onMusic", 1) == 1;

    std::vector<Sound*> sounds;
    gameObject().GetComponentsInChildren<Sound>(sounds, true);
    for (Sound* sound : sounds) {
        const std::string& name = sound->gameObject().name();
        if (_dicSound.contains(name)) {
            Platform::Log::Warning("Sound exist: " + name);
            break;
        }
        _dicSound.emplace(name, Engine::Ref<Sound>(sound));
        if (sound->isMusic()) _listMusic.push_back(sound);
    }
}

void SoundManager::OnDestroy() {
    // A newer manager may have taken over s_instance; destroying the older one must leave it in
    // place.
    if (s_instance.Get() == this) s_instance.Reset();
}

void SoundManager::OnSound(bool on) {
    s_onSound = on;
    Platform::PrefStore::Main().SetInt("onSound", on ? 1 : 0);
}

void SoundManager::OnVibration(bool on) {
    s_onVibration = on;
    Platform::PrefStore::Main().SetInt("onVibration", on ? 1 : 0);
}

void SoundManager::OnMusic(bool on) {
    s_onMusic = on;
    Platform::PrefStore::Main().SetInt("onMusic", on ? 1 : 0);
    if (SoundManager* manager = INSTANCE())
        for (const Engine::Ref<Sound>& ref : manager->_listMusic) {
            Sound* music = ref.Get();
            // The list holds references, so a music Sound destroyed since registration is skipped.
            if (!music) continue;
            if (on) music->ResetVolumn();
            else music->SetVolumn(0);
        }
}

Sound* SoundManager::Find(std::string_view name) const {
    // The map's std::less<> comparator lets a string_view be looked up without building a
    // std::string.
    auto it = _dicSound.find(name);
    return it == _dicSound.end() ? nullptr : it->second.Get();
}

void SoundManager::Play(std::string_view name) {
    if (SoundManager* manager = INSTANCE())
        if (Sound* sound = manager->Find(name)) sound->Play();
}

void SoundManager::Stop(std::string_view name) {
    if (SoundManager* manager = INSTANCE())
        if (Sound* sound = manager->Find(name)) sound->Stop();
}

void SoundManager::Vibrate() {
    if (s_onVibration) Platform::Vibration::Vibrate();
}

void SoundManager::VibrateMedium() {
    if (s_onVibration) Platform::Vibration::VibrateMedium();
}

Engine::AudioSource& Sound::audioSound() {
    if (auto* source = GetComponent<Engine::AudioSource>()) return *source;
    return gameObject().AddComponent<Engine::AudioSource>();
}

// Remembers the level set on the source before waking; ResetVolumn returns to it.
void Sound::Awake() { _startVolumn = audioSound().volume(); }

void Sound::Play() {
    if (_isMusic) {
        // Music starts even while switched off, at level 0, so OnMusic(true) makes it audible
        // without a restart.
        SetVolumn(SoundManager::onMusic() ? _startVolumn : 0.0f);
        audioSound().Play();
    } else if (SoundManager::onSound()) {
        audioSound().Play();
    }
}

void Sound::Stop() { audioSound().Stop(); }
void Sound::ResetVolumn() { audioSound().setVolume(_startVolumn); }
void Sound::SetVolumn(float level) { audioSound().setVolume(level); }

}  // namespace Zintra::Framework
