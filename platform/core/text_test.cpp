/*
 * Checks Trim and ParseNumber on literals, with no state shared between cases. The rows
 * concentrate on input that a more lenient reader would accept in part.
 */
#include "platform/core/text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace Platform {
namespace {

TEST(Text, TrimDropsAsciiWhiteSpaceAtBothEndsOnly) {
    EXPECT_EQ(Trim(" \t\r\n\v\fa b\t \r\n"), "a b");
    EXPECT_EQ(Trim(""), "");
    EXPECT_EQ(Trim(" \t "), "");
    // The UTF-8 no-break space: neither byte equals a space or lies between tab and carriage
    // return.
    EXPECT_EQ(Trim("\xc2\xa0x"), "\xc2\xa0x");   // not ASCII white space: kept
}

TEST(Text, ParseNumberReadsTheWholeTextOrNothing) {
    struct Case {
        const char* text;
        bool allowPlus;
        std::optional<int> value;
    };
    // "+-7" needs its own refusal, since dropping the plus would leave a readable "-7"; a lone "+"
    // leaves empty text. 2147483648 is one above the largest 32-bit int.
    const Case ints[] = {
        {"42", false, 42},           {"-7", false, -7},          {"+7", false, std::nullopt}, {"+7", true, 7},
        {"+-7", true, std::nullopt}, {"", false, std::nullopt},  {"+", true, std::nullopt},   {" 1", false, std::nullopt},
        {"1 ", false, std::nullopt}, {"1x", false, std::nullopt}, {"0x10", false, std::nullopt},
        {"2147483648", false, std::nullopt}, {"-2147483648", false, std::numeric_limits<int>::min()},
        {"1.5", false, std::nullopt},
    };
    for (const Case& c : ints) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        EXPECT_EQ(ParseNumber<int>(c.text, c.allowPlus), c.value);
    }
    EXPECT_EQ(ParseNumber<int64_t>("9223372036854775807"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(ParseNumber<double>("1.5e3"), 1500.0);
    EXPECT_EQ(ParseNumber<double>("-0.25"), -0.25);
    EXPECT_EQ(ParseNumber<float>("+2.5", true), 2.5f);
    // std::from_chars reads "nan" and "inf", so the finite check refuses them. "1e400" is out of
    // range, while "1e" and "1.5.2" stop before the end of the text.
    for (const char* bad : {"nan", "inf", "-inf", "1e400", ".", "1e", "1.5.2"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(ParseNumber<double>(bad), std::nullopt);
    }
}

}  // namespace
}  // namespace Platform
