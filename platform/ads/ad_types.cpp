/*
 * Converts advert formats, error codes and banner positions to their names, and parses the first
 * two back. Formats and codes each have one table that serves both directions, so a printed name
 * parses back to the same value. Parsing goes through a shared lenient comparison.
 */
#include "platform/ads/ad_types.h"

#include <array>
#include <cctype>

namespace Platform {
namespace {

// Case-insensitive, ignoring '-' and '_' ("app-open" == "AppOpen").
bool SameName(std::string_view a, std::string_view b) {
    // Returns the next character that counts, in lower case, and moves the index past it; -1 marks
    // the end.
    auto next = [](std::string_view s, size_t& i) -> int {
        while (i < s.size() && (s[i] == '-' || s[i] == '_')) ++i;
        // The cast matters: tolower is undefined for negative values other than EOF, which a plain
        // char can hold.
        return i < s.size() ? std::tolower(static_cast<unsigned char>(s[i++])) : -1;
    };
    size_t i = 0, j = 0;
    for (;;) {
        int x = next(a, i), y = next(b, j);
        // Also catches names of unequal length, since -1 differs from any character.
        if (x != y) return false;
        if (x < 0) return true;
    }
}

constexpr std::array<std::pair<AdFormat, std::string_view>, 4> FORMAT_NAMES = {{
    {AdFormat::Interstitial, "Interstitial"},
    {AdFormat::Rewarded, "Rewarded"},
    {AdFormat::Banner, "Banner"},
    {AdFormat::AppOpen, "AppOpen"},
}};

// The size must match the entries: a larger one would leave a pair with an empty name.
constexpr std::array<std::pair<AdErrorCode, std::string_view>, 9> ERROR_NAMES = {{
    {AdErrorCode::NoFill, "NoFill"},
    {AdErrorCode::NetworkError, "NetworkError"},
    {AdErrorCode::NetworkTimeout, "NetworkTimeout"},
    {AdErrorCode::InternalError, "InternalError"},
    {AdErrorCode::InvalidAdUnit, "InvalidAdUnit"},
    {AdErrorCode::NotInitialized, "NotInitialized"},
    {AdErrorCode::AdNotReady, "AdNotReady"},
    {AdErrorCode::FullscreenAdAlreadyShowing, "FullscreenAdAlreadyShowing"},
    {AdErrorCode::DisplayFailed, "DisplayFailed"},
}};

}  // namespace

std::string_view ToString(AdFormat format) {
    for (const auto& [f, name] : FORMAT_NAMES)
        if (f == format) return name;
    // Reached only by a value without a table entry.
    return "Interstitial";
}

std::optional<AdFormat> ParseAdFormat(std::string_view name) {
    for (const auto& [f, n] : FORMAT_NAMES)
        if (SameName(n, name)) return f;
    return std::nullopt;
}

std::string_view ToString(AdErrorCode code) {
    for (const auto& [c, name] : ERROR_NAMES)
        if (c == code) return name;
    return "InternalError";
}

std::optional<AdErrorCode> ParseAdErrorCode(std::string_view name) {
    if (name.empty()) return std::nullopt;
    for (const auto& [c, n] : ERROR_NAMES)
        if (SameName(n, name)) return c;
    return std::nullopt;
}

std::string_view ToString(AdBannerPosition position) {
    return position == AdBannerPosition::TopCenter ? "TopCenter" : "BottomCenter";
}

}  // namespace Platform
