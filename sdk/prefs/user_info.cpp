/*
 * Looks up a player's text properties and converts them to the requested type. The numeric getters
 * share ReadNumber, which accepts a text only if the whole of it is one number that fits the type.
 * A missing key and an unreadable text both give the caller's default, so a caller cannot tell
 * them apart.
 */
#include "sdk/prefs/user_info.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace Zintra::Sdk {
namespace {

// Returns a view into the caller's text, valid as long as that text is. The casts matter because
// isspace is undefined for negative char values.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Writes to out only on success, so a failed read leaves the caller's value alone.
template <class N>
bool ReadNumber(std::string_view text, N& out) {
    text = Trim(text);
    // from_chars does not accept a leading plus sign, so "+5" is read as "5".
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    N value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses "12x", where parsing stops at the x. An out-of-range number, such as
    // 9999999999 for a 32-bit int, fails through ec.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
    // from_chars accepts "inf" and "nan" for floating types; these count as unreadable here.
    if constexpr (std::is_floating_point_v<N>)
        if (!std::isfinite(value)) return false;
    out = value;
    return true;
}

}  // namespace

std::string UserInfo::GetProperty(std::string_view key, std::string_view def) const {
    auto it = _properties.find(std::string(key));
    return it == _properties.end() ? std::string(def) : it->second;
}

int UserInfo::GetIntProperty(std::string_view key, int def) const {
    auto it = _properties.find(std::string(key));
    int out = def;
    return it != _properties.end() && ReadNumber(it->second, out) ? out : def;
}

float UserInfo::GetFloatProperty(std::string_view key, float def) const {
    auto it = _properties.find(std::string(key));
    float out = def;
    return it != _properties.end() && ReadNumber(it->second, out) ? out : def;
}

double UserInfo::GetDoubleProperty(std::string_view key, double def) const {
    auto it = _properties.find(std::string(key));
    double out = def;
    return it != _properties.end() && ReadNumber(it->second, out) ? out : def;
}

bool UserInfo::GetBooleanProperty(std::string_view key, bool def) const {
    auto it = _properties.find(std::string(key));
    if (it == _properties.end()) return def;
    // Works on a copy, so lowering the case does not alter the stored property. Texts such as "1"
    // or "yes" match neither word and give the default.
    std::string text(Trim(it->second));
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (text == "true") return true;
    if (text == "false") return false;
    return def;
}

}  // namespace Zintra::Sdk
