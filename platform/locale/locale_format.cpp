/*
 * Scans a pattern from left to right, one token at a time, to fill its placeholders or to collect
 * their indices. FormatText and PlaceholderIndices both step with Next, so they agree on what a
 * placeholder is. Arguments go straight to the output and are not scanned.
 */
#include "platform/locale/locale_format.h"

#include <optional>

namespace Platform {
namespace {

// Keeps an index at 999 or less, so the sum in Next cannot overflow an int.
constexpr size_t MAX_INDEX_DIGITS = 3;

// One step of the scan at `i`: a placeholder gives its index and length, an escaped brace gives
// the brace and length 2, anything else one literal byte.
struct Token {
    std::optional<int> index;
    char literal = 0;
    size_t length = 1;
};

// Needs i < s.size(). The length given is at least 1, which is what lets both callers' loops end.
Token Next(std::string_view s, size_t i) {
    const char c = s[i];
    if (c == '{') {
        if (i + 1 < s.size() && s[i + 1] == '{') return {std::nullopt, '{', 2};
        size_t j = i + 1;
        int index = 0;
        while (j < s.size() && j - (i + 1) < MAX_INDEX_DIGITS && s[j] >= '0' && s[j] <= '9') {
            index = index * 10 + (s[j] - '0');
            ++j;
        }
        // "{12}" gives index 12 and length 4. "{1000}" stops before its fourth digit, finds no
        // closing brace there and becomes a literal '{'.
        if (j > i + 1 && j < s.size() && s[j] == '}') return {index, 0, j + 1 - i};
        return {std::nullopt, '{', 1};
    }
    if (c == '}' && i + 1 < s.size() && s[i + 1] == '}') return {std::nullopt, '}', 2};
    return {std::nullopt, c, 1};
}

}  // namespace

std::string FormatText(std::string_view pattern, std::span<const std::string> args) {
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size();) {
        const Token t = Next(pattern, i);
        if (!t.index) out += t.literal;
        else if (static_cast<size_t>(*t.index) < args.size()) out += args[static_cast<size_t>(*t.index)];
        else out.append(pattern.substr(i, t.length));
        i += t.length;
    }
    return out;
}

std::set<int> PlaceholderIndices(std::string_view pattern) {
    std::set<int> indices;
    for (size_t i = 0; i < pattern.size();) {
        const Token t = Next(pattern, i);
        if (t.index) indices.insert(*t.index);
        i += t.length;
    }
    return indices;
}

}  // namespace Platform
