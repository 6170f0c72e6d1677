#pragma once
// The SDK's service settings: advert units, attribution tokens, the event log's app token.
//
// They come from the text resource "ZintraSdk/zintra-service" (assets/ZintraSdk/zintra-service.txt):
// one `key=value` per line, the key being a field name below. Init() reads it:
//   - lines are split at line feeds; a line counts only when it holds exactly one "=" (no "=" or
//     two of them: the line is ignored, silently);
//   - key and value are trimmed of surrounding white space (a trailing carriage return goes too);
//   - keys that name no field are ignored; a repeated key ends Init with ZintraSdkError, leaving
//     the configuration built from the lines before it;
//   - values convert to the field's type: decimal integer, "true"/"false" (any case), or the text
//     itself. A value that does not convert keeps the field's default, with a warning naming the
//     key (never the value: some values are keys).
// A `--set FIELD=VALUE` (a process setting named after the field) overrides the file for that
// field. A missing or empty resource gives the defaults (plus overrides).
//
// CONFIG() exists with the defaults before anything reads it and is replaced by Init(); a
// reference to an earlier configuration stays valid for the process. Values may be secrets:
// never log them. Main thread only.
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Zintra::Sdk {

// A configuration error that ends the SDK start-up (a repeated service-file key, missing
// attribution tokens). The message names keys, never values.
class ZintraSdkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ZintraConfig {
public:
    static constexpr const char* RESOURCE = "ZintraSdk/zintra-service";

    // The current configuration (the defaults until Init()).
    static const ZintraConfig& CONFIG();
    // Reads the service file (rules above). Logs "ZintraConfig Init". Throws ZintraSdkError on a
    // repeated key, after CONFIG() was set from the lines before it.
    static void Init();

    // The pairs of the counted lines of `text`, in a map. When a key repeats, `repeatedKey` names
    // it and `values` holds the lines before it. Never throws.
    struct ParseResult {
        std::map<std::string, std::string> values;
        std::optional<std::string> repeatedKey;
        int countedLines = 0;
    };
    static ParseResult ParseServiceText(std::string_view text);
    // The defaults with every field named in `values` converted from its text.
    static ZintraConfig FromValues(const std::map<std::string, std::string>& values);
    // Makes `config` the current configuration (tests, tools).
    static void SetConfig(ZintraConfig config);

    int zintraAppId() const { return _zintraAppId; }
    const std::string& appToken() const { return _appToken; }
    bool freeAds() const { return _freeAds; }
    const std::string& admobAppId() const { return _admobAppId; }
    const std::string& admobBanner() const { return _admobBanner; }
    const std::string& admobInterstitial() const { return _admobInterstitial; }
    const std::string& admobRewarded() const { return _admobRewarded; }
    const std::string& admobAppIdIos() const { return _admobAppIdIos; }
    const std::string& admobBannerIos() const { return _admobBannerIos; }
    const std::string& admobInterstitialIos() const { return _admobInterstitialIos; }
    const std::string& admobRewardedIos() const { return _admobRewardedIos; }
    const std::string& maxSdkKey() const { return _maxSdkKey; }
    const std::string& maxBannerBottom() const { return _maxBannerBottom; }
    const std::string& maxBannerTop() const { return _maxBannerTop; }
    const std::string& maxInterstitial() const { return _maxInterstitial; }
    const std::string& maxRewarded() const { return _maxRewarded; }
    const std::string& maxAppOpen() const { return _maxAppOpen; }
    const std::string& maxBannerBottomIos() const { return _maxBannerBottomIos; }
    const std::string& maxBannerTopIos() const { return _maxBannerTopIos; }
    const std::string& maxInterstitialIos() const { return _maxInterstitialIos; }
    const std::string& maxRewardedIos() const { return _maxRewardedIos; }
    const std::string& maxAppOpenIos() const { return _maxAppOpenIos; }
    const std::string& ironKey() const { return _ironKey; }
    const std::string& ironRewarded() const { return _ironRewarded; }
    const std::string& adjustAppToken() const { return _adjustAppToken; }
    const std::string& adjustEventShowInterstitial() const { return _adjustEventShowInterstitial; }
    const std::string& adjustEventShowRewarded() const { return _adjustEventShowRewarded; }
    const std::string& adjustEventCompleteRewarded() const { return _adjustEventCompleteRewarded; }

    // Visits every field as (name, member) in declaration order; the names are the file's keys.
    template <class V>
    void Fields(V& v) {
        v("zintraAppId", _zintraAppId);
        v("appToken", _appToken);
        v("freeAds", _freeAds);
        v("admobAppId", _admobAppId);
        v("admobBanner", _admobBanner);
        v("admobInterstitial", _admobInterstitial);
        v("admobRewarded", _admobRewarded);
        v("admobAppIdIos", _admobAppIdIos);
        v("admobBannerIos", _admobBannerIos);
        v("admobInterstitialIos", _admobInterstitialIos);
        v("admobRewardedIos", _admobRewardedIos);
        v("maxSdkKey", _maxSdkKey);
        v("maxBannerBottom", _maxBannerBottom);
        v("maxBannerTop", _maxBannerTop);
        v("maxInterstitial", _maxInterstitial);
        v("maxRewarded", _maxRewarded);
        v("maxAppOpen", _maxAppOpen);
        v("maxBannerBottomIos", _maxBannerBottomIos);
        v("maxBannerTopIos", _maxBannerTopIos);
        v("maxInterstitialIos", _maxInterstitialIos);
        v("maxRewardedIos", _maxRewardedIos);
        v("maxAppOpenIos", _maxAppOpenIos);
        v("ironKey", _ironKey);
        v("ironRewarded", _ironRewarded);
        v("adjustAppToken", _adjustAppToken);
        v("adjustEventShowInterstitial", _adjustEventShowInterstitial);
        v("adjustEventShowRewarded", _adjustEventShowRewarded);
        v("adjustEventCompleteRewarded", _adjustEventCompleteRewarded);
    }

private:
    int _zintraAppId = -1;              // the leaderboard client's application id
    std::string _appToken = "test";     // the application's id on the event log server
    bool _freeAds = false;              // advert-free build
    // Units of another advert network; nothing reads them. Empty unless the file sets them.
    std::string _admobAppId, _admobBanner, _admobInterstitial, _admobRewarded;
    std::string _admobAppIdIos, _admobBannerIos, _admobInterstitialIos, _admobRewardedIos;
    std::string _maxSdkKey;             // the mediation SDK key (a setting of the file)
    // Advert units of the mediation layer; empty = that format is not used.
    std::string _maxBannerBottom, _maxBannerTop, _maxInterstitial, _maxRewarded, _maxAppOpen;
    std::string _maxBannerBottomIos, _maxBannerTopIos, _maxInterstitialIos, _maxRewardedIos, _maxAppOpenIos;
    std::string _ironKey, _ironRewarded;
    std::string _adjustAppToken;        // the attribution SDK's application token
    std::string _adjustEventShowInterstitial, _adjustEventShowRewarded, _adjustEventCompleteRewarded;
};

}  // namespace Zintra::Sdk
