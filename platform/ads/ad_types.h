#pragma once
// Shared vocabulary of the simulated advert network: formats, error codes, the information
// that comes with each notification, banner placement and colour.
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

enum class AdFormat { Interstitial, Rewarded, Banner, AppOpen };

// "Interstitial", "Rewarded", "Banner", "AppOpen".
std::string_view ToString(AdFormat format);
// The inverse, letters in any case; "app-open" and "app_open" are accepted too.
std::optional<AdFormat> ParseAdFormat(std::string_view name);

// Why a load or a display failed. Their names (ToString) are what logs print.
enum class AdErrorCode {
    NoFill,                     // the network had no advert for this request
    NetworkError,               // the request did not reach the network
    NetworkTimeout,             // the network did not answer in time
    InternalError,              // the network answered with something unusable
    InvalidAdUnit,              // empty or unknown advert unit
    NotInitialized,             // a request before initialisation finished
    AdNotReady,                 // show without a loaded advert
    FullscreenAdAlreadyShowing, // show while another full-screen advert is on screen
    DisplayFailed,              // the advert could not be put on screen
};

// "NoFill", "NetworkError", ... (the enumerator's own name).
std::string_view ToString(AdErrorCode code);
// The inverse, letters in any case ("nofill" works); nothing for an unknown name.
std::optional<AdErrorCode> ParseAdErrorCode(std::string_view name);

// What comes with every notification about one advert.
struct AdInfo {
    std::string adUnitId;       // the advert unit the advert was loaded for
    AdFormat format = AdFormat::Interstitial;
    std::string networkName;    // the network that filled it (empty before a fill)
    std::string placement;      // the placement given to Show (empty when none was given)
    double revenue = 0;         // US dollars paid for one impression
};

// Where a banner sits: centred horizontally at the top or bottom edge of the screen.
enum class AdBannerPosition { TopCenter, BottomCenter };
std::string_view ToString(AdBannerPosition position);

// Straight-alpha colour, channels 0..1.
struct AdColor {
    float r = 0, g = 0, b = 0, a = 0;
    bool operator==(const AdColor&) const = default;
};

// Device-independent units (dp).
struct AdSize {
    float width = 0, height = 0;
    bool operator==(const AdSize&) const = default;
};

}  // namespace Platform
