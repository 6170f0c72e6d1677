#include "game/ui/number_format.h"

#include <optional>

namespace Game {
namespace {

std::string Digits(int64_t value) {
    // Through the unsigned magnitude, so INT64_MIN does not overflow.
    const bool negative = value < 0;
    uint64_t magnitude = negative ? ~static_cast<uint64_t>(value) + 1 : static_cast<uint64_t>(value);
    std::string out;
    do {
        out.insert(out.begin(), static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude);
    if (negative) out.insert(out.begin(), '-');
    return out;
}

struct Placeholder {
    size_t index = 0;
    enum class Style { Plain, Padded, Grouped } style = Style::Plain;
    size_t width = 0;      // Padded: minimum digit count
    size_t length = 0;     // characters of the pattern it spans, braces included
};

// Parses "{i}", "{i:0...0}" or "{i:n0}" at the start of `text` (which begins with '{').
std::optional<Placeholder> ParsePlaceholder(std::string_view text) {
    Placeholder p;
    size_t i = 1;
    size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 3) {
        p.index = p.index * 10 + static_cast<size_t>(text[i] - '0');
        ++i;
        ++digits;
    }
    if (digits == 0 || i >= text.size()) return std::nullopt;
    if (text[i] == ':') {
        ++i;
        if (i < text.size() && text[i] == 'n') {
            if (i + 2 >= text.size() || text[i + 1] != '0' || text[i + 2] != '}') return std::nullopt;
            p.style = Placeholder::Style::Grouped;
            i += 2;
        } else {
            size_t zeros = 0;
            while (i < text.size() && text[i] == '0' && zeros < 32) {
                ++zeros;
                ++i;
            }
            if (zeros == 0) return std::nullopt;
            p.style = Placeholder::Style::Padded;
            p.width = zeros;
        }
    }
    if (i >= text.size() || text[i] != '}') return std::nullopt;
    p.length = i + 1;
    return p;
}

}  // namespace

std::string GroupThousands(int64_t value) {
    std::string digits = Digits(value);
    const size_t start = value < 0 ? 1 : 0;
    std::string out(digits.begin(), digits.begin() + static_cast<std::ptrdiff_t>(start));
    const size_t count = digits.size() - start;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0 && (count - i) % 3 == 0) out += ',';
        out += digits[start + i];
    }
    return out;
}

std::string FormatNumbers(std::string_view pattern, std::span<const int64_t> args) {
    std::string out;
    out.reserve(pattern.size() + 8);
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        if (c == '{') {
            const auto p = ParsePlaceholder(pattern.substr(i));
            if (p && p->index < args.size()) {
                const int64_t value = args[p->index];
                if (p->style == Placeholder::Style::Grouped) {
                    out += GroupThousands(value);
                } else {
                    std::string digits = Digits(value);
                    const bool negative = value < 0;
                    const size_t have = digits.size() - (negative ? 1 : 0);
                    if (p->style == Placeholder::Style::Padded && have < p->width)
                        digits.insert(negative ? 1 : 0, p->width - have, '0');
                    out += digits;
                }
                i += p->length;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

}  // namespace Game
