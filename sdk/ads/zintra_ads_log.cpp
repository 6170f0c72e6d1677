/*
 * Turns one advert event into an event log record and, for three pairs of type and state, an
 * analytics and an attribution event as well. A call first has to pass two gates, initialisation
 * and a real-time throttle, both read from the shared SdkState; a call stopped at either sends
 * nothing and changes nothing. Other pairs, such as REWARDED with FAIL, send the record alone.
 */
#include "sdk/ads/zintra_ads_log.h"

#include <string>

#include "engine/core/time.h"
#include "sdk/config/sdk_state.h"
#include "sdk/log/zintra_log.h"
#include "sdk/remoteconfig/adjust_manager.h"
#include "sdk/remoteconfig/firebase_manager.h"

namespace Zintra::Sdk {
namespace {

// The enumerator's name with its first character upper-cased (the names are upper case already).
std::string Capitalised(std::string_view name) {
    std::string out(name);
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
    return out;
}

}  // namespace

void ZintraAdsLog::LogAds(GameLoggerAdsType adsType, GameLoggerAdsState state, std::string_view placement,
                          const KeyValues& keyValues) {
    SdkState& sdk = SdkState::Current();
    if (!sdk.isInitialized) return;
    const float now = Engine::Time::realtimeSinceStartup();
    // One time stamp serves all types and states: after a SHOW at 10 s, a COMPLETE at 12.5 s is
    // dropped, while one at 13 s passes.
    if (now - sdk.lastTimeLogAds < LOG_ADS_THROTTLE) return;
    sdk.lastTimeLogAds = now;

    // Keys and values alternate in one flat list, so the pairs below are appended in twos.
    KeyValues record = keyValues;
    record.insert(record.end(), {LogValue("type"), LogValue(Capitalised(ToString(adsType))), LogValue("state"),
                                 LogValue(Capitalised(ToString(state))), LogValue("placement"),
                                 LogValue(std::string(placement)), LogValue("countPlay"), LogValue(sdk.countPlay)});
    ZintraLog::Log(EVENT_NAME, record);

    if (adsType == GameLoggerAdsType::INTERSTITIAL && state == GameLoggerAdsState::SHOW) {
        FirebaseManager::Log("ad_show_interstitial");
        AdjustManager::ShowInterstitial();
    } else if (adsType == GameLoggerAdsType::REWARDED && state == GameLoggerAdsState::SHOW) {
        FirebaseManager::Log("ad_show_rewarded");
        AdjustManager::ShowRewarded();
    } else if (adsType == GameLoggerAdsType::REWARDED && state == GameLoggerAdsState::COMPLETE) {
        FirebaseManager::Log("ad_complete_rewarded");
        AdjustManager::CompleteRewarded();
    }
}

}  // namespace Zintra::Sdk
