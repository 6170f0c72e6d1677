#include "game/core/game_master_init.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/core/delegate.h"
#include "engine/core/time.h"
#include "framework/audio/audio_manager.h"
#include "game/core/data_master.h"
#include "game/core/data_settings.h"
#include "platform/core/log.h"
#include "platform/device/vibration.h"
#include "sdk/ads/zintra_ads_sdk.h"

namespace Game {
namespace {

using Zintra::Framework::AudioManager;

void OnMusicVolumeChanged(float volume) { AudioManager::volumeMusic() = volume; }
void OnSoundVolumeChanged(float volume) { AudioManager::volumeSound() = volume; }
void OnVibrationChanged(bool on) { Platform::Vibration::setEnabled(on); }
void OnAdInterSkipChanged(bool skip) { Zintra::Sdk::ZintraAdsSdk::SetRemoveAds(skip); }

// Subscribes a free function to a saved value for the rest of the run, once: a repeated
// start-up replaces its own subscription.
template <class T, auto Handler>
void Bind(Zintra::Framework::ZValue<T>& value) {
    static Engine::Connection s_subscription;
    s_subscription = value.eventValueChanged.Connect(Engine::Delegate<T>::template FromFunction<Handler>());
    Handler(value.value());
}

}  // namespace

void GameMasterInit::RuntimeInit() {
    InitFrameRate(CurrentDisplay());
    InitSettings();
    InitRemoveAds();
}

std::optional<int> GameMasterInit::TargetFrameRate(const Display& display) {
    if (!display.isHandheld) return std::nullopt;
    // Handled before the min below, which would otherwise turn an unknown rate of 0 into a target
    // of 0.
    if (display.refreshRate <= 0) return HANDHELD_FRAME_RATE_CAP;
    return std::min(display.refreshRate, HANDHELD_FRAME_RATE_CAP);
}

void GameMasterInit::InitFrameRate(const Display& display) {
    const auto fps = TargetFrameRate(display);
    // An empty result means the engine's own rate is left alone.
    if (!fps) return;
    // The window backend paces frames to the target itself and presents with vsync only when the
    // target is below the display's rate, so the target is all a handheld needs.
    Engine::Time::setTargetFrameRate(*fps);
    Platform::Log::Info("GameMasterInit: target frame rate " + std::to_string(*fps));
}

GameMasterInit::Display GameMasterInit::CurrentDisplay() {
    Display display;
    const char* platform = SDL_GetPlatform();
    display.isHandheld = std::strcmp(platform, "Android") == 0 || std::strcmp(platform, "iOS") == 0;
    // SDL can report display modes only once its video subsystem is up. Before that the rate stays
    // 0, which TargetFrameRate turns into the cap of 60.
    if (display.isHandheld && SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_DisplayMode mode;
        // SDL returns 0 on success; on failure mode is not read and the rate stays unknown.
        if (SDL_GetCurrentDisplayMode(0, &mode) == 0) display.refreshRate = mode.refresh_rate;
    }
    return display;
}

void GameMasterInit::InitSettings() {
    Bind<float, &OnMusicVolumeChanged>(DataSettings::musicVolume());
    Bind<float, &OnSoundVolumeChanged>(DataSettings::soundVolume());
    Bind<bool, &OnVibrationChanged>(DataSettings::vibration());
}

void GameMasterInit::InitRemoveAds() { Bind<bool, &OnAdInterSkipChanged>(DataMaster::adInterSkip()); }

}  // namespace Game
