/*
 * Feeds JsonParse tables of malformed, valid and deeply nested text and checks the value, or the
 * absence of one, together with the reason it reports. Depth cases sit right at the bound and one
 * past it, so an off-by-one in the limit shows up.
 */
#include "platform/core/json_parse.h"

#include <gtest/gtest.h>

#include <string>

namespace Platform {
namespace {

// Nested(2) is "[[]]", which has depth 2; the text is valid JSON at every depth from 1 up.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonParse, MalformedTextGivesNothingAndAReasonThatQuotesNoInput) {
    // The case with an embedded NUL passes its length, 11, because a string built from the bare
    // literal would stop after the x and test an unterminated string instead.
    const std::string cases[] = {
        "",
        "   ",
        "{",
        "[1,]",
        "{\"a\":}",
        "{'a':1}",
        "nul",
        "1 2",                          // trailing garbage
        "{\"a\":1}}",
        "\"\xff\xfe\"",                 // invalid UTF-8 in a string
        "\"\\ud800\"",                  // lone surrogate escape
        "[1e400]",                      // number out of range
        "// c\n{}",                     // comments are not JSON
        std::string("{\"a\":\"x\0y\"}", 11),
        "SECRET_TOKEN_VALUE",
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        // Starts empty for each case, so a non-empty value afterwards was written by this call.
        std::string error;
        auto value = JsonParse(text, JSON_MAX_DEPTH, &error);
        EXPECT_FALSE(value.has_value());
        EXPECT_NE(error, "");
        EXPECT_EQ(error.find("SECRET"), std::string::npos) << error;
    }
}

TEST(JsonParse, ValidTextGivesItsValue) {
    auto value = JsonParse(R"({"a":[1,2.5,"x",true,null],"b":{"c":"\u00fc"}})");
    ASSERT_TRUE(value);
    EXPECT_EQ((*value)["a"][1], 2.5);
    EXPECT_EQ((*value)["a"][2], "x");
    // The raw string hands the parser the escape itself; it must come out as the two UTF-8 bytes
    // of that one character.
    EXPECT_EQ((*value)["b"]["c"], "\xC3\xBC");
    EXPECT_EQ(JsonParse("  42 \n"), nlohmann::json(42));
}

TEST(JsonParse, NestingIsBoundedByMaxDepth) {
    // Objects and arrays count alike. In {"a":[1],"b":[[2]]} the object is level 1, the arrays
    // level 2 and the inner array level 3, so a bound of 2 refuses it, while [{"a":[1]}] reaches
    // exactly 3 and passes.
    struct Case {
        std::string text;
        int maxDepth;
        bool accepted;
    } cases[] = {
        {Nested(64), 64, true},
        {Nested(65), 64, false},
        {Nested(200000), 64, false},   // far too deep: refused without exhausting the stack
        {"7", 0, true},
        {"[]", 0, false},
        {R"({"a":1,"b":"x"})", 1, true},
        {R"({"a":{"b":1}})", 1, false},
        {R"({"a":[1],"b":[[2]]})", 2, false},
        {R"([{"a":[1]}])", 3, true},
    };
    for (const auto& c : cases) {
        // Cut to 40 characters, since the longest case is 400000 brackets.
        SCOPED_TRACE(c.text.substr(0, 40) + " max " + std::to_string(c.maxDepth));
        std::string error;
        auto value = JsonParse(c.text, c.maxDepth, &error);
        EXPECT_EQ(value.has_value(), c.accepted);
        if (!c.accepted) {
            // All texts in the table are valid JSON, so the reason must be the depth and not a
            // syntax error.
            EXPECT_NE(error.find("deeper"), std::string::npos) << error;
        }
    }
}

// The object adds one level to the ten arrays, so the text is 11 deep against a bound of 5,
// although "ok" alone would fit.
TEST(JsonParse, TooDeepInsideOtherwiseValidDataRefusesTheWhole) {
    // Refusing only the deep member would silently hand out a partial object.
    auto value = JsonParse(R"({"ok":1,"deep":)" + Nested(10) + "}", 5);
    EXPECT_FALSE(value.has_value());
}

}  // namespace
}  // namespace Platform
