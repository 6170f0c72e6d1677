/*
 * Checks FormatNumbers with tables of patterns: the first lists filled results, the second holds
 * patterns that must come back unchanged.
 */
#include "game/ui/number_format.h"

#include <gtest/gtest.h>

#include <climits>

namespace Game {
namespace {

TEST(NumberFormat, FillsPaddedGroupedAndPlainPlaceholders) {
    struct Case {
        const char* pattern;
        std::vector<int64_t> args;
        const char* expected;
    };
    const Case cases[] = {
        {"{0:00}:{1:00}:{2:00}", {1, 2, 3}, "01:02:03"},
        {"{0:00}:{1:00}:{2:00}", {123, 59, 0}, "123:59:00"},   // padding is a minimum
        {"{0:000}", {-7}, "-007"},                             // the sign before the zeros
        {"{0}", {-7}, "-7"},
        {"{1:00} / {0}", {5, 9}, "09 / 5"},                    // any order, any repetition
        {"{0:n0}", {1234567}, "1,234,567"},
        {"{0:n0}", {999}, "999"},
        {"{0:n0}", {-1000}, "-1,000"},
        {"{0:n0}", {INT64_MIN}, "-9,223,372,036,854,775,808"},
        {"Next reward in {0:00}:{1:00}", {4, 5}, "Next reward in 04:05"},
        {"{{0}} {0}", {1}, "{0} 1"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatNumbers(c.pattern, c.args), c.expected) << c.pattern;
}

TEST(NumberFormat, KeepsFaultyPlaceholdersAsWritten) {
    // With two arguments, {3} and {1234} name missing ones, while x and n1 are refused as formats.
    // The others are malformed.
    const char* faulty[] = {"{3}", "{0:}", "{0:x}", "{0:n1}", "{0", "{}", "}", "{a}", "{0:00", "{1234}"};
    for (const char* pattern : faulty) EXPECT_EQ(FormatNumbers(pattern, {1, 2}), pattern) << pattern;
    // A refused placeholder does not stop the ones after it from being filled.
    EXPECT_EQ(FormatNumbers("a {9} b {0}", {8}), "a {9} b 8");
}

}  // namespace
}  // namespace Game
