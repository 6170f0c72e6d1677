#include "sdk/prefs/user_info.h"
#include "platform/core/text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace Zintra::Sdk {
namespace {

using Platform::Trim;

template <class N>
bool ReadNumber(std::string_view text, N& out) {
    const std::optional<N> value = Platform::ParseNumber<N>(Platform::Trim(text), /*allowPlus=*/true);
    if (value) out = *value;
    return value.has_value();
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
