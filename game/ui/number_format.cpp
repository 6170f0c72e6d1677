/*
 * Formats 64-bit integers for the game's counters, independent of any locale setting.
 * FormatNumbers lets the platform's pattern parser find the placeholders and decides in a callback
 * what each one becomes. Both the grouped and the padded form start from Digits.
 */
#include "game/ui/number_format.h"

#include <optional>

#include "platform/locale/locale_format.h"

namespace Game {
namespace {

std::string Digits(int64_t value) {
    // Through the unsigned magnitude, so INT64_MIN does not overflow.
    const bool negative = value < 0;
    // For -7 the cast gives 2^64 - 7, its complement is 6, and adding 1 gives 7.
    uint64_t magnitude = negative ? ~static_cast<uint64_t>(value) + 1 : static_cast<uint64_t>(value);
    std::string out;
    // The body runs at least once, so 0 gives "0" and not an empty string.
    do {
        out.insert(out.begin(), static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude);
    if (negative) out.insert(out.begin(), '-');
    return out;
}

}  // namespace

std::string GroupThousands(int64_t value) {
    std::string digits = Digits(value);
    const size_t start = value < 0 ? 1 : 0;
    std::string out(digits.begin(), digits.begin() + static_cast<std::ptrdiff_t>(start));
    const size_t count = digits.size() - start;
    for (size_t i = 0; i < count; ++i) {
        // A comma goes in where a multiple of three digits remains: 1234567 gets them at i = 1 and
        // i = 4.
        if (i > 0 && (count - i) % 3 == 0) out += ',';
        out += digits[start + i];
    }
    return out;
}

std::string FormatNumbers(std::string_view pattern, std::span<const int64_t> args) {
    return Platform::FormatPattern(pattern, [args](size_t index, std::string_view spec, std::string& out) {
        // Answering false keeps the placeholder as written.
        if (index >= args.size()) return false;
        const int64_t value = args[index];
        if (spec == "n0") {
            out += GroupThousands(value);
            return true;
        }
        // "" or "0...0" (at most 32 zeros): plain digits, padded with zeros to that many.
        if (spec.size() > 32 || spec.find_first_not_of('0') != std::string_view::npos) return false;
        std::string digits = Digits(value);
        const bool negative = value < 0;
        const size_t have = digits.size() - (negative ? 1 : 0);
        // For -7 with "000", two zeros go in at index 1, giving -007.
        if (have < spec.size()) digits.insert(negative ? 1 : 0, spec.size() - have, '0');
        out += digits;
        return true;
    });
}

}  // namespace Game
