#pragma once
// The code base's text helpers: trimming white space and reading numbers from text that may
// come from outside (settings, answers of servers, driver commands, saved preferences).
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace Platform {

// ASCII white space: space, tab, line feed, carriage return, vertical tab, form feed.
constexpr bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// `s` without the ASCII white space at either end.
constexpr std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsAsciiSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsAsciiSpace(s.back())) s.remove_suffix(1);
    return s;
}

// The whole of `text` read as a number of type N (an integer or floating type): decimal digits
// with an optional leading '-', for floats also a fraction and an exponent. Nothing when the
// text is empty, has anything around the number (white space included: Trim first), is out of
// N's range, or (floats) is not finite. `allowPlus` also accepts one leading '+'.
template <class N>
std::optional<N> ParseNumber(std::string_view text, bool allowPlus = false) {
    static_assert(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>, "ParseNumber reads integers and floats");
    if (allowPlus && !text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    N value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<N>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace Platform
