/*
 * Converts remote texts into a typed record, keeps the published records and answers the advert
 * rules from them. FromValues walks the fields with a visitor and yields a record only if each
 * text it found converted; Init then derives the advert settings and the blocked set from two of
 * the raw texts. The advert getters read those derived members, so a fetched record needs Init
 * before SetConfig publishes it.
 */
#include "sdk/remoteconfig/remote_config.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <memory>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/serialize.h"
#include "platform/core/log.h"
#include "sdk/config/app_utils.h"
#include "platform/core/text.h"

namespace Zintra::Sdk {
namespace {

using Platform::Trim;

// Serves both as the first start time and as the gap when the lists give no answer.
constexpr float DEFAULT_INTERSTITIAL_SECONDS = 60;


// `out` is written only on success, so a failed read leaves the field as it was.
template <class N>
bool ReadNumber(std::string_view text, N& out) {
    const std::optional<N> value = Platform::ParseNumber<N>(Platform::Trim(text));
    if (value) out = *value;
    return value.has_value();
}

bool ReadFlag(std::string_view text, bool& out) {
    std::string lower(Trim(text));
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF, which bytes above 127 become where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "true") out = true;
    else if (lower == "false") out = false;
    else return false;
    return true;
}

struct FromText {
    const std::map<std::string, std::string>& values;
    std::string failedKey;
    template <class F>
    void operator()(std::string_view name, F& field) {
        // After one failure the remaining fields are skipped, so failedKey names the first bad key
        // in the order of Fields, not of the map.
        if (!failedKey.empty()) return;
        auto it = values.find(std::string(name));
        if (it == values.end()) return;
        bool ok = true;
        // The choice is made at compile time, since assigning the text to a number or flag field
        // would not compile. Text is stored untrimmed, and an empty one makes an optional present
        // but empty, which Init tests for.
        if constexpr (std::is_same_v<F, std::string> || std::is_same_v<F, std::optional<std::string>>) field = it->second;
        else if constexpr (std::is_same_v<F, bool>) ok = ReadFlag(it->second, field);
        else ok = ReadNumber(it->second, field);
        if (!ok) failedKey = std::string(name);
    }
};

// Holds pointers so that growth of the vector moves them and not the records, which keeps
// references from CONFIG() valid. The constructor adds a default record, so back() has something
// to return.
struct Slot {
    std::vector<std::unique_ptr<RemoteConfig>> all;
    Slot() { all.push_back(std::make_unique<RemoteConfig>()); }
};
Slot& Current() {
    static Slot s_slot;
    return s_slot;
}

}  // namespace

const RemoteConfig& RemoteConfig::CONFIG() { return *Current().all.back(); }

void RemoteConfig::SetConfig(RemoteConfig config) { Current().all.push_back(std::make_unique<RemoteConfig>(std::move(config))); }

std::optional<RemoteConfig> RemoteConfig::FromValues(const std::map<std::string, std::string>& values, std::string* error) {
    RemoteConfig config;
    FromText visitor{values, {}};
    config.Fields(visitor);
    if (!visitor.failedKey.empty()) {
        if (error) *error = "the value of " + visitor.failedKey + " is not of its type";
        return std::nullopt;
    }
    return config;
}

void RemoteConfig::Init() {
    if (_adsConfigStr && !_adsConfigStr->empty()) {
        std::string error;
        if (auto parsed = AdsConfig::FromJsonText(*_adsConfigStr, &error)) {
            _adsConfig = std::move(*parsed);
        } else {
            Platform::Log::Error("RemoteConfig: adsConfigStr does not read (" + error + "); using the default advert configuration");
            _adsConfig = AdsConfig();
        }
    }
    if (!_blockAdsStr.empty()) {
        std::set<std::string> blocked;
        std::string_view rest = _blockAdsStr;
        // Splits at commas and trims each piece: "a, b" gives a and b. An empty piece is kept as
        // an empty name, as in "a,,b", and duplicates collapse in the set.
        for (;;) {
            const size_t comma = rest.find(',');
            blocked.emplace(Trim(rest.substr(0, comma)));
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
        // Replaces the whole set, so a repeated Init does not pile up names.
        _setBlockAds = std::move(blocked);
    }
}

nlohmann::json RemoteConfig::ToJson() const {
    nlohmann::json out = Engine::ToJson(*this);
    // Fields does not visit the two derived members, so they are added by hand; an absent advert
    // record becomes null.
    out["adsConfig"] = _adsConfig ? Engine::ToJson(*_adsConfig) : nlohmann::json();
    out["setBlockAds"] = _setBlockAds;
    return out;
}

bool RemoteConfig::IsBlockAds(std::optional<std::string_view> placement) const {
    return placement && _setBlockAds.count(std::string(*placement)) > 0;
}

bool RemoteConfig::IsShowAppOpenFirst() const { return _adsConfig && _adsConfig->showAppOpenFirst(); }

float RemoteConfig::GetTimeStartToShowBanner() const { return _adsConfig ? _adsConfig->timeStartToShowBanner() : 0; }

float RemoteConfig::GetTimeStartToShowAppOpen() const { return _adsConfig ? _adsConfig->timeStartToShowAppOpen() : 0; }

float RemoteConfig::GetTimeStartToShowInterstitial() const {
    if (!_adsConfig || _adsConfig->listTimeStartToShowInterstitial().empty()) return DEFAULT_INTERSTITIAL_SECONDS;
    return _adsConfig->listTimeStartToShowInterstitial().front();
}

float RemoteConfig::GetTimeBetweenShowInterstitial() const {
    return GetTimeBetweenShowInterstitial(static_cast<float>(AppUtils::SecondsSinceFirstOpen()));
}

float RemoteConfig::GetTimeBetweenShowInterstitial(float t) const {
    if (!_adsConfig) return DEFAULT_INTERSTITIAL_SECONDS;
    const auto& starts = _adsConfig->listTimeStartToShowInterstitial();
    const auto& gaps = _adsConfig->listTimeBetweenShowInterstitial();
    if (starts.empty() || gaps.empty()) return DEFAULT_INTERSTITIAL_SECONDS;
    // Walks from the last stage down; the test comes before the decrement, so index 0 is visited
    // and the unsigned index never wraps inside the body. The starts need ascending order, as the
    // last listed one below t wins. With starts 60, 300 and gaps 40, 22, t = 120 gives 40, t = 400
    // gives 22, and t = 60 matches nothing and gives 60. Starts beyond the gap list use the last
    // gap.
    for (size_t j = starts.size(); j-- > 0;)
        if (starts[j] < t) return j < gaps.size() - 1 ? gaps[j] : gaps.back();
    return DEFAULT_INTERSTITIAL_SECONDS;
}

}  // namespace Zintra::Sdk
