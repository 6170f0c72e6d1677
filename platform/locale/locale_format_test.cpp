/*
 * Pins down the placeholder rules through tables of patterns and expected results. The FormatText
 * cases cover argument filling, the PlaceholderIndices cases the collected set, and the
 * FormatPattern cases what reaches a renderer. Many inputs are deliberately malformed, since the
 * rule under test is that such text comes through unchanged.
 */
#include "platform/locale/locale_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Platform {
namespace {

TEST(FormatText, FillsPlaceholdersAndKeepsWhatIsNotOne) {
    struct Case {
        const char* pattern;
        std::vector<std::string> args;
        const char* expected;
    };
    // The "{12}" row needs thirteen arguments so that index 12 exists; it shows that digits
    // combine into one number instead of selecting argument 1.
    const Case cases[] = {
        {"Day {0}", {"3"}, "Day 3"},
        {"{0}일차", {"3"}, "3일차"},                              // the number first, as Korean needs
        {"{1} before {0}", {"a", "b"}, "b before a"},
        {"{0} and {0}", {"x"}, "x and x"},
        {"Version {0}", {}, "Version {0}"},                         // no argument: kept visible
        {"{2}", {"a", "b"}, "{2}"},
        {"{{0}} is literal", {"x"}, "{0} is literal"},
        {"a {b} c", {"x"}, "a {b} c"},
        {"unclosed {0", {"x"}, "unclosed {0"},
        {"stray } and {", {"x"}, "stray } and {"},
        {"{0:00}", {"5"}, "{0:00}"},                                // width suffixes are not ours
        {"{1000}", {"x"}, "{1000}"},                                // at most three digits
        {"{12}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "twelve"}, "twelve"},
        {"{0}", {"{1}"}, "{1}"},                                    // arguments are not rescanned
        {"", {"x"}, ""},
    };
    // Passing a span selects the overload for a list built at run time, which also allows the
    // empty list that the variadic template rejects.
    for (const Case& c : cases)
        EXPECT_EQ(FormatText(c.pattern, std::span<const std::string>(c.args)), c.expected) << c.pattern;
}

TEST(FormatText, TakesIntegersAndTextsAsArguments) {
    // Mixes an int, a std::string and a string literal, so three different FormatArgument
    // overloads take part in one call.
    EXPECT_EQ(FormatText("{0} of {1}: {2}", 3, std::string("7"), "done"), "3 of 7: done");
    EXPECT_EQ(FormatText("{0}", -12L), "-12");
}

TEST(PlaceholderIndices, NamesEveryPlaceholderOnceAndSkipsEscapes) {
    EXPECT_EQ(PlaceholderIndices("{1} {0} {1}"), (std::set<int>{0, 1}));
    // Three reasons for an empty set: escaped braces, a name instead of digits, and a spec, which
    // the collector ignores.
    EXPECT_EQ(PlaceholderIndices("{{0}} {x} {0:00}"), std::set<int>{});
    EXPECT_EQ(PlaceholderIndices("Day {0}"), std::set<int>{0});
}

// The scanner shared with the game's number patterns: what it hands to the renderer, and what
// it keeps as written.
TEST(FormatPattern, HandsPlaceholdersWithTheirSpecToTheRenderer) {
    // Writes index and spec with a separator, so an empty spec is visible: "{0}" gives "<0|>".
    const auto echo = [](size_t index, std::string_view spec, std::string& out) {
        // The refusal comes before anything is appended, as FormatPattern does not undo partial
        // output.
        if (index == 9) return false;   // the renderer refuses: kept as written
        out += "<" + std::to_string(index) + "|" + std::string(spec) + ">";
        return true;
    };
    // In "{0:{1}}" the outer brace fails as a placeholder, "0:" is copied, "{1}" is rendered and
    // the last brace stays, giving "{0:<1|>}". An empty spec, as in "{0:}", is no placeholder at
    // all.
    const std::pair<const char*, const char*> cases[] = {
        {"{0}", "<0|>"},           {"a{1:00}b", "a<1|00>b"}, {"{2:n0}", "<2|n0>"},
        {"{0:}", "{0:}"},          {"{0:{1}}", "{0:<1|>}"},  {"{{0}}", "{0}"},
        {"{1234}", "{1234}"},      {"{9:x}{9}", "{9:x}{9}"}, {"{x}", "{x}"},
        {"{0", "{0"},              {"}", "}"},               {"{0:ab", "{0:ab"},
    };
    for (const auto& [pattern, expected] : cases) {
        // Names the pattern in a failure message, since the loop shares one expectation.
        SCOPED_TRACE(pattern);
        EXPECT_EQ(FormatPattern(pattern, echo), expected);
    }
}

}  // namespace
}  // namespace Platform
