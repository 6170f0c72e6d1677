#pragma once
// The remote configuration the game reads: every field is a key of the remote-configuration
// service with the same name, whose text value is converted to the field's type. CONFIG() is a
// default object from the start; FirebaseManager replaces it after the one fetch of a run.
//
// Conversion of the fetched key -> text map (FromValues): a key that names a field sets it;
// other keys are ignored (adsConfig and setBlockAds are derived by Init(), not keys). Texts:
//   int     a decimal integer in range, surrounding white space allowed ("15", " -2 ")
//   float   a decimal or exponent number, finite ("0.5", "60", "1e2")
//   bool    "true" or "false" in any case
//   text    as it is
// A value that does not convert fails the conversion of the whole map: nothing changes.
//
// Main thread only. A reference from CONFIG() stays valid for the process (replaced
// configurations are kept), but it keeps describing the configuration it was taken from.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "sdk/remoteconfig/ads_config.h"

namespace Zintra::Sdk {

class RemoteConfig {
public:
    RemoteConfig() : _adsConfig(AdsConfig()) {}

    // The current configuration; never absent.
    static const RemoteConfig& CONFIG();
    // Makes `config` current (FirebaseManager after a fetch; tests).
    static void SetConfig(RemoteConfig config);

    // The defaults with the map's values converted over them; nothing, with `error` naming the
    // key, when a value does not convert.
    static std::optional<RemoteConfig> FromValues(const std::map<std::string, std::string>& values,
                                                  std::string* error = nullptr);

    // Derives adsConfig from adsConfigStr and setBlockAds from blockAdsStr (each only when its
    // text is non-empty). A malformed adsConfigStr gives the default AdsConfig with an error line.
    void Init();

    // The record as JSON (all keys, the derived fields too); for the log.
    nlohmann::json ToJson() const;

    int appVersion() const { return _appVersion; }
    const std::optional<std::string>& adsConfigStr() const { return _adsConfigStr; }
    const std::optional<AdsConfig>& adsConfig() const { return _adsConfig; }
    const std::string& blockAdsStr() const { return _blockAdsStr; }
    const std::set<std::string>& setBlockAds() const { return _setBlockAds; }
    bool enableSkipRewardConfirm() const { return _enableSkipRewardConfirm; }
    bool enableTutorial() const { return _enableTutorial; }
    int winConditionPoint() const { return _winConditionPoint; }
    float giftFallTimeShowStart() const { return _giftFallTimeShowStart; }
    float giftFallTimeShowBetween() const { return _giftFallTimeShowBetween; }
    bool giftFallSkipRewardConfirm() const { return _giftFallSkipRewardConfirm; }
    bool itemOnlyAd() const { return _itemOnlyAd; }
    int resultCoinWin() const { return _resultCoinWin; }
    int resultCoinLose() const { return _resultCoinLose; }
    int resultRankingPointWin() const { return _resultRankingPointWin; }
    int resultRankingPointLose() const { return _resultRankingPointLose; }
    int costumePriceConfigVersion() const { return _costumePriceConfigVersion; }
    const std::optional<std::string>& costumePriceConfigURL() const { return _costumePriceConfigURL; }
    int cosplayConfigVersion() const { return _cosplayConfigVersion; }
    const std::optional<std::string>& cosplayConfigURL() const { return _cosplayConfigURL; }
    bool costumeChoiceItemPopup() const { return _costumeChoiceItemPopup; }
    bool costumeChoiceTabPopup() const { return _costumeChoiceTabPopup; }

    // ---- advert getters ----

    // False for an absent placement; else whether setBlockAds holds it exactly.
    bool IsBlockAds(std::optional<std::string_view> placement) const;
    bool IsShowAppOpenFirst() const;
    float GetTimeStartToShowBanner() const;
    float GetTimeStartToShowAppOpen() const;
    // The first stage start; 60 without adsConfig or with an empty list.
    float GetTimeStartToShowInterstitial() const;
    // The minimum gap between full-screen adverts now (seconds since first open from
    // AppUtils), or at `secondsSinceFirstOpen`: the gap of the last stage whose start is
    // strictly below it (the last gap for the last stage or beyond), else 60; 60 without
    // adsConfig or with either list empty.
    float GetTimeBetweenShowInterstitial() const;
    float GetTimeBetweenShowInterstitial(float secondsSinceFirstOpen) const;

    // Visits the fields that are remote keys, as (name, member).
    template <class V>
    void Fields(V& v) {
        v("appVersion", _appVersion);
        v("adsConfigStr", _adsConfigStr);
        v("blockAdsStr", _blockAdsStr);
        v("enableSkipRewardConfirm", _enableSkipRewardConfirm);
        v("enableTutorial", _enableTutorial);
        v("winConditionPoint", _winConditionPoint);
        v("giftFallTimeShowStart", _giftFallTimeShowStart);
        v("giftFallTimeShowBetween", _giftFallTimeShowBetween);
        v("giftFallSkipRewardConfirm", _giftFallSkipRewardConfirm);
        v("itemOnlyAd", _itemOnlyAd);
        v("resultCoinWin", _resultCoinWin);
        v("resultCoinLose", _resultCoinLose);
        v("resultRankingPointWin", _resultRankingPointWin);
        v("resultRankingPointLose", _resultRankingPointLose);
        v("costumePriceConfigVersion", _costumePriceConfigVersion);
        v("costumePriceConfigURL", _costumePriceConfigURL);
        v("cosplayConfigVersion", _cosplayConfigVersion);
        v("cosplayConfigURL", _cosplayConfigURL);
        v("costumeChoiceItemPopup", _costumeChoiceItemPopup);
        v("costumeChoiceTabPopup", _costumeChoiceTabPopup);
    }

private:
    int _appVersion = 0;
    std::optional<std::string> _adsConfigStr;            // JSON of AdsConfig
    std::optional<AdsConfig> _adsConfig;                 // derived from _adsConfigStr
    std::string _blockAdsStr = "test1,test2";            // comma-separated placements
    std::set<std::string> _setBlockAds;                  // derived from _blockAdsStr
    bool _enableSkipRewardConfirm = true;
    bool _enableTutorial = true;
    int _winConditionPoint = 10;
    float _giftFallTimeShowStart = 60;                   // seconds
    float _giftFallTimeShowBetween = 30;                 // seconds
    bool _giftFallSkipRewardConfirm = true;
    bool _itemOnlyAd = true;
    int _resultCoinWin = 80;
    int _resultCoinLose = 50;
    int _resultRankingPointWin = 300;
    int _resultRankingPointLose = 100;
    int _costumePriceConfigVersion = 0;
    std::optional<std::string> _costumePriceConfigURL;
    int _cosplayConfigVersion = 0;
    std::optional<std::string> _cosplayConfigURL;
    bool _costumeChoiceItemPopup = true;
    bool _costumeChoiceTabPopup = true;
};

}  // namespace Zintra::Sdk
