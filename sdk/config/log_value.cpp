/*
 * Turns typed log values into text and flat key/value lists into ordered pairs. ToText visits the
 * stored variant and sends arrays through JoinItems and single values through ItemText, which
 * PairKeyValues relies on to compare keys.
 */
#include "sdk/config/log_value.h"

#include <charconv>

#include "platform/core/log.h"

namespace Zintra::Sdk {
namespace {

template <class F>
std::string ShortestText(F v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return std::to_string(v);
    return std::string(buf, end);
}

template <class T>
std::string ItemText(const T& v) {
    if constexpr (std::is_same_v<T, bool>) return BoolText(v);
    else if constexpr (std::is_same_v<T, float>) return FloatText(v);
    else if constexpr (std::is_same_v<T, double>) return DoubleText(v);
    else if constexpr (std::is_same_v<T, std::string>) return v;
    else return std::to_string(v);
}

template <class T>
std::string JoinItems(const std::vector<T>& items) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out.push_back(';');
        // The cast yields a plain bool even where vector<bool> hands out a proxy, so ItemText
        // picks its bool branch.
        out += ItemText(static_cast<T>(items[i]));
    }
    return out;
}

}  // namespace

std::string FloatText(float v) { return ShortestText(v); }
std::string DoubleText(double v) { return ShortestText(v); }

std::string LogValue::ToText() const {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            // A string also has size() and value_type; without the exclusion "ab" would be joined
            // as the numbers "97;98".
            if constexpr (requires { v.size(); typename T::value_type; } && !std::is_same_v<T, std::string>) return JoinItems(v);
            else return ItemText(v);
        },
        _value);
}

std::vector<std::pair<std::string, LogValue>> PairKeyValues(const KeyValues& keyValues) {
    std::vector<std::pair<std::string, LogValue>> out;
    // Adding to i rather than subtracting from size() keeps an empty list from wrapping around.
    // {"a", 1, "b", 2, "a", 3} gives a=3, b=2.
    for (size_t i = 0; i + 1 < keyValues.size(); i += 2) {
        std::string key = keyValues[i].ToText();
        bool replaced = false;
        for (auto& [k, v] : out)
            if (k == key) {
                v = keyValues[i + 1];
                replaced = true;
                break;
            }
        if (!replaced) out.emplace_back(std::move(key), keyValues[i + 1]);
    }
    if (keyValues.size() % 2 == 1)
        Platform::Log::Warning("log: the key \"" + keyValues.back().ToText() + "\" has no value and is dropped");
    return out;
}

}  // namespace Zintra::Sdk
