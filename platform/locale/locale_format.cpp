/*
 * Fills numbered placeholders in text patterns. A single left-to-right scan cuts the pattern into
 * tokens: literal bytes go straight to the output, while placeholders go to a callback that writes
 * their replacement. Plain argument filling and index collection both run on that scan with their
 * own callbacks, so they agree on what counts as a placeholder.
 */
#include "platform/locale/locale_format.h"

#include <optional>

namespace Platform {
namespace {

// With three digits the index cannot exceed 999, so the accumulation in Next cannot overflow.
constexpr size_t MAX_INDEX_DIGITS = 3;

// One step of the scan at `i`: a placeholder gives its index, spec and length, an escaped brace
// gives the brace and length 2, anything else one literal byte.
struct Token {
    std::optional<size_t> index;
    std::string_view spec;
    char literal = 0;
    size_t length = 1;
};

// Requires i < s.size(). The returned length is at least 1, which is what lets the caller's loop
// end.
Token Next(std::string_view s, size_t i) {
    const char c = s[i];
    if (c == '{') {
        if (i + 1 < s.size() && s[i + 1] == '{') return {std::nullopt, {}, '{', 2};
        size_t j = i + 1;
        size_t index = 0;
        while (j < s.size() && j - (i + 1) < MAX_INDEX_DIGITS && s[j] >= '0' && s[j] <= '9') {
            index = index * 10 + static_cast<size_t>(s[j] - '0');
            ++j;
        }
        // A brace with no digit after it, or with digits running to the end of the text, becomes
        // one literal byte; the scan then resumes right behind it.
        if (j == i + 1 || j >= s.size()) return {std::nullopt, {}, '{', 1};
        if (s[j] == '}') return {index, {}, 0, j + 1 - i};
        if (s[j] != ':') return {std::nullopt, {}, '{', 1};
        // Stopping at either kind of brace keeps specs free of nesting: in "{0:{1}}" the search
        // hits the second "{", so the first is literal and "{1}" is still found on its own.
        const size_t close = s.find_first_of("{}", j + 1);
        if (close == std::string_view::npos || s[close] != '}' || close == j + 1) return {std::nullopt, {}, '{', 1};
        return {index, s.substr(j + 1, close - j - 1), 0, close + 1 - i};
    }
    if (c == '}' && i + 1 < s.size() && s[i + 1] == '}') return {std::nullopt, {}, '}', 2};
    return {std::nullopt, {}, c, 1};
}

}  // namespace

std::string FormatPattern(std::string_view pattern, const PlaceholderRenderer& render) {
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size();) {
        const Token t = Next(pattern, i);
        // A renderer that answers false must leave out untouched, because the original placeholder
        // is appended after whatever it wrote.
        if (!t.index) out += t.literal;
        else if (!render(*t.index, t.spec, out)) out.append(pattern.substr(i, t.length));
        // Advances through the pattern, not the output, so braces inside rendered text are never
        // scanned.
        i += t.length;
    }
    return out;
}

std::string FormatText(std::string_view pattern, std::span<const std::string> args) {
    return FormatPattern(pattern, [args](size_t index, std::string_view spec, std::string& out) {
        if (!spec.empty() || index >= args.size()) return false;
        out += args[index];
        return true;
    });
}

std::set<int> PlaceholderIndices(std::string_view pattern) {
    std::set<int> indices;
    FormatPattern(pattern, [&indices](size_t index, std::string_view spec, std::string&) {
        if (spec.empty()) indices.insert(static_cast<int>(index));
        // Refusing each placeholder is harmless here: the copied text is discarded and just the
        // collected set matters.
        return false;
    });
    return indices;
}

}  // namespace Platform
