#pragma once
// The advert part of the remote configuration, read from the JSON text of the remote key
// adsConfigStr (keys are the field names). Times are seconds: "since first open" counts from the
// first launch on this device, the gaps are real time between full-screen adverts.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zintra::Sdk {

class AdsConfig {
public:
    float timeStartToShowBanner() const { return _timeStartToShowBanner; }
    float timeStartToShowAppOpen() const { return _timeStartToShowAppOpen; }
    float levelStartToShowBanner() const { return _levelStartToShowBanner; }
    float levelStartToShowAppOpen() const { return _levelStartToShowAppOpen; }
    bool showAppOpenFirst() const { return _showAppOpenFirst; }
    float levelStartToShowInterstitial() const { return _levelStartToShowInterstitial; }
    const std::vector<float>& listTimeBetweenShowInterstitial() const { return _listTimeBetweenShowInterstitial; }
    const std::vector<float>& listTimeStartToShowInterstitial() const { return _listTimeStartToShowInterstitial; }

    // The JSON object `text` over the defaults (missing keys keep them). Nothing, with `error`
    // set, when the text is not a JSON object or a value has the wrong type.
    static std::optional<AdsConfig> FromJsonText(std::string_view text, std::string* error = nullptr);

    template <class V>
    void Fields(V& v) {
        v("timeStartToShowBanner", _timeStartToShowBanner);
        v("timeStartToShowAppOpen", _timeStartToShowAppOpen);
        v("levelStartToShowBanner", _levelStartToShowBanner);
        v("levelStartToShowAppOpen", _levelStartToShowAppOpen);
        v("showAppOpenFirst", _showAppOpenFirst);
        v("levelStartToShowInterstitial", _levelStartToShowInterstitial);
        v("listTimeBetweenShowInterstitial", _listTimeBetweenShowInterstitial);
        v("listTimeStartToShowInterstitial", _listTimeStartToShowInterstitial);
    }

    bool operator==(const AdsConfig&) const = default;

private:
    float _timeStartToShowBanner = 0;          // no banner before this
    float _timeStartToShowAppOpen = 0;         // no app-open advert before this
    float _levelStartToShowBanner = 0;         // carried; no rule reads it
    float _levelStartToShowAppOpen = 0;        // carried; no rule reads it
    bool _showAppOpenFirst = false;            // show the first app-open advert that loads
    float _levelStartToShowInterstitial = 0;   // carried; no rule reads it
    std::vector<float> _listTimeBetweenShowInterstitial{40, 22};   // gap per stage
    std::vector<float> _listTimeStartToShowInterstitial{60, 300};  // stage starts
};

}  // namespace Zintra::Sdk
