/*
 * Turns the advert enumerations into text through switches without a default, which lets compiler
 * warnings point out an enumerator that has no case. The returned views refer to string literals,
 * so they stay valid for the whole run.
 */
#include "sdk/ads/ads_enums.h"

namespace Zintra::Sdk {

std::string_view ToString(AdsBannerPosition position) {
    switch (position) {
        case AdsBannerPosition::Top: return "Top";
        case AdsBannerPosition::Bottom: return "Bottom";
        case AdsBannerPosition::TopLeft: return "TopLeft";
        case AdsBannerPosition::TopRight: return "TopRight";
        case AdsBannerPosition::BottomLeft: return "BottomLeft";
        case AdsBannerPosition::BottomRight: return "BottomRight";
        case AdsBannerPosition::Center: return "Center";
    }
    // Reached only by a value outside the enumerators, such as a cast from 9; it answers the name
    // of value 0.
    return "Top";
}

std::string_view ToString(GameLoggerAdsType type) {
    switch (type) {
        case GameLoggerAdsType::INTERSTITIAL: return "INTERSTITIAL";
        case GameLoggerAdsType::REWARDED: return "REWARDED";
        case GameLoggerAdsType::REWARDED_INTER: return "REWARDED_INTER";
        case GameLoggerAdsType::OPEN_ADS: return "OPEN_ADS";
    }
    return "INTERSTITIAL";
}

std::string_view ToString(GameLoggerAdsState state) {
    switch (state) {
        case GameLoggerAdsState::SHOW: return "SHOW";
        case GameLoggerAdsState::COMPLETE: return "COMPLETE";
        case GameLoggerAdsState::FAIL: return "FAIL";
    }
    return "SHOW";
}

}  // namespace Zintra::Sdk
