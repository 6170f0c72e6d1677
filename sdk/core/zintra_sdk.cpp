/*
 * Restores the saved launch time and play count, starts the SDK's services in a fixed order, and
 * then lets log records through. RuntimeInit fills the shared SdkState, which the logging helpers
 * and getters read afterwards. The advert start is handed in beforehand as a function, so this
 * code needs no advert header. If the splash is absent or a service throws, the restored values
 * stay but logging remains shut.
 */
#include "sdk/core/zintra_sdk.h"

#include <charconv>
#include <exception>

#include "engine/core/time.h"
#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "sdk/config/app_utils.h"
#include "sdk/config/sdk_state.h"
#include "sdk/config/zintra_config.h"
#include "sdk/core/splash_scene.h"
#include "sdk/log/zintra_log.h"
#include "sdk/remoteconfig/adjust_manager.h"
#include "sdk/remoteconfig/firebase_manager.h"
#include "platform/core/text.h"

namespace Zintra::Sdk {
namespace {

// Holding the function in a local static builds it on first use, so it can be set even during
// static initialisation. It must be set before RuntimeInit to have an effect; an empty function
// counts as none.
std::function<void()>& AdsInitializer() {
    static std::function<void()> s_initAds;
    return s_initAds;
}

const char* StateName(GameLoggerLevelPlayState state) {
    switch (state) {
        case GameLoggerLevelPlayState::PLAY: return "PLAY";
        case GameLoggerLevelPlayState::WIN: return "WIN";
        case GameLoggerLevelPlayState::LOSE: return "LOSE";
    }
    return "PLAY";
}

// The stored first-open moment; text that is not a number counts as not set (logged).
int64_t StoredFirstOpen(Platform::PrefStore& prefs) {
    // The default "0" parses normally, so a first launch gives 0 without the warning. RuntimeInit
    // treats 0 as not set and stores the current time.
    const std::string text = prefs.GetString(ZintraSdk::PREF_TIME_FIRST_OPEN, "0");
    const std::optional<int64_t> value = Platform::ParseNumber<int64_t>(text);
    if (!value) {
        Platform::Log::Warning(std::string("ZintraSdk: ") + ZintraSdk::PREF_TIME_FIRST_OPEN + " is not a number; recording it anew");
        return 0;
    }
    return *value;
}

void StartServices() {
    ZintraConfig::Init();
    ZintraLog::Init();
    AdjustManager::Init();
    FirebaseManager::Init();
    if (auto& initAds = AdsInitializer()) initAds();
    else Platform::Log::Warning("ZintraSdk: no advert layer is installed; adverts stay off");
}

}  // namespace

void ZintraSdk::RuntimeInit() {
    Platform::Log::Debug("Zintra SDK RuntimeInit");
    SdkState& state = SdkState::Current();
    Platform::PrefStore& prefs = Platform::PrefStore::Main();
    state.timeFirstOpen = StoredFirstOpen(prefs);
    if (state.timeFirstOpen == 0) {
        state.timeFirstOpen = AppUtils::CurrentTimeSeconds();
        prefs.SetString(PREF_TIME_FIRST_OPEN, std::to_string(state.timeFirstOpen));
    }
    state.countPlay = static_cast<int>(prefs.GetInt(PREF_COUNT_PLAY, 0));
    if (!SplashScene::isInitialized()) {
        Platform::Log::Info("ZintraSdk: the run did not start with the splash scene; no SDK service is started");
        return;
    }
    try {
        StartServices();
    } catch (const std::exception& e) {
        Platform::Log::Error(std::string("ZintraSdk start-up stopped: ") + e.what());
        return;
    }
    // Set last, so LogPlay and LogEvent calls made from inside a service's start send nothing.
    state.isInitialized = true;
}

void ZintraSdk::SetAbTestId(int abTestId) { SdkState::Current().abTestId = abTestId; }

void ZintraSdk::LogPlay(GameLoggerLevelPlayState playState, const KeyValues& keyValues) {
    SdkState& state = SdkState::Current();
    if (playState == GameLoggerLevelPlayState::PLAY) {
        state.countPlay += 1;
        Platform::PrefStore::Main().SetInt(PREF_COUNT_PLAY, state.countPlay);
    }
    if (!state.isInitialized) return;
    const float now = Engine::Time::realtimeSinceStartup();
    // All three states share this interval, so a WIN soon after a logged PLAY is dropped, not
    // delayed. A dropped call leaves the time unchanged: after a record at 10.0 s, a call at 12.0
    // s is dropped and one at 13.0 s is logged.
    if (now - state.lastTimeLogPlay < LOG_PLAY_INTERVAL) return;
    state.lastTimeLogPlay = now;
    KeyValues record = keyValues;
    record.insert(record.end(), {"countPlay", state.countPlay, "state", StateName(playState)});
    ZintraLog::Log("log_play", record);
}

void ZintraSdk::LogEvent(std::string_view eventName, const KeyValues& keyValues) {
    SdkState& state = SdkState::Current();
    if (!state.isInitialized) return;
    KeyValues record = keyValues;
    record.insert(record.end(), {"eventName", std::string(eventName), "countPlay", state.countPlay});
    ZintraLog::Log("log_evt", record);
}

void ZintraSdk::SetAdsInitializer(std::function<void()> initAds) { AdsInitializer() = std::move(initAds); }

int64_t ZintraSdk::timeFirstOpen() { return SdkState::Current().timeFirstOpen; }
bool ZintraSdk::isInitialized() { return SdkState::Current().isInitialized; }
int ZintraSdk::abTestId() { return SdkState::Current().abTestId; }
int ZintraSdk::countPlay() { return SdkState::Current().countPlay; }
float ZintraSdk::lastTimeLogPlay() { return SdkState::Current().lastTimeLogPlay; }
float ZintraSdk::lastTimeLogAds() { return SdkState::Current().lastTimeLogAds; }
void ZintraSdk::setLastTimeLogAds(float realTime) { SdkState::Current().lastTimeLogAds = realTime; }

// The advert start and the stored preferences are kept, so the next RuntimeInit reads the same
// first-open time and play count back.
void ZintraSdk::ResetForTests() {
    SdkState::Current() = SdkState{};
    SplashScene::ResetForTests();
}

}  // namespace Zintra::Sdk
