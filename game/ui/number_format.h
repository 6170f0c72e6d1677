#pragma once
// Number patterns of the game's counters, in the style of authored format texts:
//
//   "{0:00}:{1:00}"   {i} is argument i in plain digits; {i:00} pads it with zeros to at least
//                     as many digits as there are zeros (a minus sign comes before the zeros)
//   "{0:n0}"          argument i with thousands separators ("1,234,567"), no decimals
//   "{{" / "}}"       literal braces
//
// A placeholder that is malformed or names a missing argument, and any stray brace, is kept as
// written, so a faulty authored text shows its fault instead of losing words. Pure functions;
// any thread.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace Game {

std::string FormatNumbers(std::string_view pattern, std::span<const int64_t> args);
inline std::string FormatNumbers(std::string_view pattern, std::initializer_list<int64_t> args) {
    return FormatNumbers(pattern, std::span<const int64_t>(args.begin(), args.size()));
}

// `value` with "," between groups of three digits: 1234567 -> "1,234,567", -1200 -> "-1,200".
std::string GroupThousands(int64_t value);

}  // namespace Game
