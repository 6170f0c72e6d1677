#pragma once
// Placeholders in localised texts: "{0}", "{1}", ... stand for the arguments in order, so each
// language can put them where its word order needs them ("Day {0}", "{0}일차").
//
// "{{" and "}}" are literal braces. A placeholder whose index has no argument, and any brace that
// is not part of a placeholder, is kept as written: a faulty text shows its fault instead of
// losing words. Indices have at most three digits; width suffixes ("{0:00}") are not
// placeholders here and stay as written.
//
// FormatPattern is the scanner under FormatText and under the game's number patterns, which
// give "{i:spec}" a meaning of their own.
#include <cstddef>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Platform {

// Copies `pattern` to the answer, "{{" and "}}" as single braces. Each placeholder "{i}" or
// "{i:spec}" (i of one to three digits; spec not empty, without braces) is handed to `render`, which
// appends its text to `out` and answers true, or answers false to keep it as written. A brace
// that starts no placeholder is copied as it is.
using PlaceholderRenderer = std::function<bool(size_t index, std::string_view spec, std::string& out)>;
std::string FormatPattern(std::string_view pattern, const PlaceholderRenderer& render);

std::string FormatText(std::string_view pattern, std::span<const std::string> args);

// The indices named by the placeholders of `pattern` (used to check translations agree).
std::set<int> PlaceholderIndices(std::string_view pattern);

namespace detail {
inline std::string FormatArgument(std::string_view text) { return std::string(text); }
inline std::string FormatArgument(const std::string& text) { return text; }
inline std::string FormatArgument(const char* text) { return text ? text : ""; }
template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
std::string FormatArgument(T value) {
    return std::to_string(value);
}
}  // namespace detail

// Texts and integers that FormatText takes as arguments.
template <class T>
concept FormatArgumentType = requires(const T& value) { detail::FormatArgument(value); };

// FormatText with texts and integers as arguments: FormatText("Day {0}", 3) gives "Day 3".
template <FormatArgumentType... A>
    requires(sizeof...(A) > 0)
std::string FormatText(std::string_view pattern, const A&... args) {
    const std::vector<std::string> list{detail::FormatArgument(args)...};
    return FormatText(pattern, std::span<const std::string>(list));
}

}  // namespace Platform
