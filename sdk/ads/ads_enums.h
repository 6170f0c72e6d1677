#pragma once
// The enumerations of the advert layer: banner positions and the type and state of a
// "log_ads" record.
#include <string_view>

namespace Zintra::Sdk {

enum class AdsBannerPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

enum class GameLoggerAdsType { INTERSTITIAL = 0, REWARDED = 1, REWARDED_INTER = 2, OPEN_ADS = 3 };

enum class GameLoggerAdsState { SHOW = 0, COMPLETE = 1, FAIL = 2 };

// The enumerators' own names ("Top", "INTERSTITIAL", "SHOW", ...).
std::string_view ToString(AdsBannerPosition position);
std::string_view ToString(GameLoggerAdsType type);
std::string_view ToString(GameLoggerAdsState state);

}  // namespace Zintra::Sdk
