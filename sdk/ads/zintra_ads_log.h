#pragma once
// The "log_ads" record of every shown and completed full-screen advert, with its analytics and
// attribution events. ZintraSdk::LogAds (sdk/core) is this call.
//
// A record is dropped, together with its events, before the SDK is initialised
// (SdkState::isInitialized) and when it comes less than LOG_ADS_THROTTLE seconds of real time
// after the last record that was sent (SdkState::lastTimeLogAds, which starts at 0: records in
// the first 3 seconds of a run are dropped too).
//
// The record is the caller's pairs followed by "type", the type's name, "state", the state's
// name, "placement", the placement and "countPlay", SdkState::countPlay, sent with
// ZintraLog::Log("log_ads", ...). Then:
//   INTERSTITIAL + SHOW   analytics "ad_show_interstitial", attribution ShowInterstitial
//   REWARDED + SHOW       analytics "ad_show_rewarded", attribution ShowRewarded
//   REWARDED + COMPLETE   analytics "ad_complete_rewarded", attribution CompleteRewarded
// Main thread only.
#include <string_view>

#include "sdk/ads/ads_enums.h"
#include "sdk/config/log_value.h"

namespace Zintra::Sdk {

class ZintraAdsLog {
public:
    static constexpr float LOG_ADS_THROTTLE = 3;   // seconds, real time
    static constexpr const char* EVENT_NAME = "log_ads";

    static void LogAds(GameLoggerAdsType adsType, GameLoggerAdsState state, std::string_view placement,
                       const KeyValues& keyValues = {});
};

}  // namespace Zintra::Sdk
