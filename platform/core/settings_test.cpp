/*
 * Exercises Settings with literal text and checks both the value that comes back and what reaches
 * the log. The Parse tests work on a returned map and need no fixture; the others write the
 * process-wide settings through Load or Set, read them back through a getter, and so run under a
 * fixture that empties them. Where the log matters, a LogCapture is created before the reads under
 * test, so that its text belongs to them. A rejected value must yield the caller's fallback and a
 * warning that names the key without repeating the value.
 */
#include "platform/core/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>
#include <string>

#include "platform/core/log.h"

namespace Platform {
namespace {

using Map = std::map<std::string, std::string>;

// Settings are process-wide; each test starts and ends with none.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { Settings::Clear(); }
    void TearDown() override { Settings::Clear(); }
};

TEST(SettingsParse, ReadsKeyValueLinesTrimmedAndSkipsCommentsAndBlankLines) {
    struct Case {
        const char* label;
        std::string text;
        Map expected;
    } cases[] = {
        {"plain lines", "a=1\nb=two\n", {{"a", "1"}, {"b", "two"}}},
        {"spaces and tabs around key and value", "  key \t=\t value with inner spaces  \n", {{"key", "value with inner spaces"}}},
        {"CRLF line ends", "a=1\r\nb=2\r\n", {{"a", "1"}, {"b", "2"}}},
        {"no final newline", "a=1", {{"a", "1"}}},
        {"comments, also indented", "# a=1\n   # b=2\nc=3\n", {{"c", "3"}}},
        {"blank and whitespace-only lines", "\n\n  \t \r\nk=v\n\n", {{"k", "v"}}},
        {"only the first '=' splits", "url=https://x.test/?a=1&b=2\n", {{"url", "https://x.test/?a=1&b=2"}}},
        {"empty value", "empty=\n", {{"empty", ""}}},
        {"a later line wins", "k=first\nk=second\n", {{"k", "second"}}},
        {"empty text", "", {}},
        {"UTF-8 values", "title=Tủ đồ hoá trang 코스프레\n", {{"title", "Tủ đồ hoá trang 코스프레"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // One capture per case: the empty-log check then speaks for this text alone, and proves
        // that comments, blank lines and empty values are not reported as malformed.
        LogCapture log;
        EXPECT_EQ(Settings::Parse(c.text, "test.txt"), c.expected);
        EXPECT_EQ(log.text(), "");
    }
}

TEST(SettingsParse, SkipsMalformedLinesWithALogLineThatNeverShowsTheValue) {
    LogCapture log;
    const Map parsed = Settings::Parse("good=1\nsecret-token-without-equals\n  = hunter2-secret\nalso=ok\n", "ZintraSdk/zintra-service");
    EXPECT_EQ(parsed, (Map{{"good", "1"}, {"also", "ok"}}));

    EXPECT_TRUE(log.Contains("ZintraSdk/zintra-service")) << log.text();
    EXPECT_TRUE(log.Contains("line 2")) << log.text();
    EXPECT_TRUE(log.Contains("line 3")) << log.text();
    EXPECT_FALSE(log.Contains("secret")) << log.text();
    EXPECT_FALSE(log.Contains("hunter2")) << log.text();
}

// The three keys differ in how often they are written: a once, b by both loads, c by both loads
// and then Set, going 1, 2, 3. Loading merges, so a survives the second Load that does not mention
// it.
TEST_F(SettingsTest, LaterLoadsAndSetsOverrideEarlierValues) {
    Settings::Load("a=1\nb=1\nc=1\n", "first");
    Settings::Load("b=2\nc=2\n", "second");
    Settings::Set("c", "3");
    EXPECT_EQ(Settings::GetString("a"), "1");
    EXPECT_EQ(Settings::GetString("b"), "2");
    EXPECT_EQ(Settings::GetString("c"), "3");
    EXPECT_EQ(Settings::GetString("missing", "fallback"), "fallback");
    EXPECT_FALSE(Settings::Find("missing"));
    EXPECT_EQ(Settings::Keys(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(SettingsTest, GetIntReadsWholeIntegersAndFallsBackWithALogLineOtherwise) {
    // The fallback -7 matches no value in the table, so a fallback cannot pass for a parsed
    // number. Reading only a prefix would turn "12abc" into 12 and "0x10" into 0; the twenty nines
    // exceed INT64_MAX and must not be clamped.
    struct Case {
        const char* value;
        int64_t expected;   // with fallback -7
        bool logs;
    } cases[] = {
        {"42", 42, false},
        {"-3", -3, false},
        {"9223372036854775807", INT64_MAX, false},
        {"12abc", -7, true},
        {"1.5", -7, true},
        {"", -7, true},
        {"0x10", -7, true},
        {"99999999999999999999", -7, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Settings::Set("ads.loadLatency", c.value);
        LogCapture log;
        EXPECT_EQ(Settings::GetInt("ads.loadLatency", -7), c.expected);
        EXPECT_EQ(log.Contains("ads.loadLatency"), c.logs) << log.text();
        // An empty string is found in any text, so the search for a leaked value makes sense only
        // when the value has characters.
        if (c.logs && *c.value) {
            EXPECT_FALSE(log.Contains(c.value)) << log.text();
        }
    }
    LogCapture log;
    EXPECT_EQ(Settings::GetInt("absent", 5), 5);
    EXPECT_EQ(log.text(), "");   // a missing key is not an error
}

TEST_F(SettingsTest, GetBoolKnowsTheUsualSpellingsAndFallsBackWithALogLineOtherwise) {
    // For each accepted spelling the fallback is the opposite of the expected result, so a getter
    // that merely returned its fallback would fail. "maybe" runs with both fallbacks to show that
    // the caller's choice comes back, and "2" shows that a non-zero number does not count as true.
    struct Case {
        const char* value;
        bool fallback;
        bool expected;
        bool logs;
    } cases[] = {
        {"1", false, true, false},    {"true", false, true, false}, {"yes", false, true, false},
        {"on", false, true, false},   {"0", true, false, false},    {"false", true, false, false},
        {"no", true, false, false},   {"off", true, false, false},  {"maybe", true, true, true},
        {"maybe", false, false, true}, {"", true, true, true},      {"2", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.value + "'");
        Settings::Set("ads.enabled", c.value);
        LogCapture log;
        EXPECT_EQ(Settings::GetBool("ads.enabled", c.fallback), c.expected);
        EXPECT_EQ(log.Contains("ads.enabled"), c.logs) << log.text();
        if (c.logs && *c.value) {
            EXPECT_FALSE(log.Contains(c.value)) << log.text();
        }
    }
}

TEST_F(SettingsTest, GetDoubleFallsBackWithALogLineOnBadValues) {
    Settings::Set("ads.fillRate", "0.75");
    EXPECT_DOUBLE_EQ(Settings::GetDouble("ads.fillRate", 1.0), 0.75);
    Settings::Set("ads.fillRate", "most");
    LogCapture log;
    EXPECT_DOUBLE_EQ(Settings::GetDouble("ads.fillRate", 1.0), 1.0);
    EXPECT_TRUE(log.Contains("ads.fillRate")) << log.text();
}

TEST_F(SettingsTest, ABadValueIsReportedOncePerKeyWithTheDefaultUsedAndNeverTheValue) {
    // A null message means the value is accepted and nothing may be logged. Zero is the lowest
    // valid duration, so "0" must give 0 and not the default.
    struct Case {
        const char* value;
        double expected;
        const char* message;
    } cases[] = {
        {"nan", 2.5, "loading.duration is not a number of seconds >= 0; using the default 2.5"},
        {"-1", 2.5, "loading.duration is not a number of seconds >= 0; using the default 2.5"},
        {"inf", 2.5, "loading.duration is not a number of seconds >= 0"},
        {"soon", 2.5, "loading.duration is not a number of seconds >= 0"},
        {"0", 0, nullptr},
        {"1.25", 1.25, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Settings::Set("loading.duration", c.value);
        LogCapture log;
        EXPECT_EQ(Settings::GetSeconds("loading.duration", 2.5), c.expected);
        // The second read must give the same answer without a second warning; the newline count
        // below checks that. The loop keeps one key throughout and still expects one line for each
        // bad value.
        EXPECT_EQ(Settings::GetSeconds("loading.duration", 2.5), c.expected);
        if (c.message) {
            EXPECT_TRUE(log.Contains(c.message)) << log.text();
            EXPECT_EQ(std::count(log.text().begin(), log.text().end(), '\n'), 1) << log.text();   // once
        } else {
            EXPECT_EQ(log.text(), "");
        }
    }

    // From here on the values may parse and still be refused: -1 is a good integer but lies below
    // the lower bound 0, so the warning has to state the range.
    Settings::Set("render.fontIndex", "-1");
    LogCapture log;
    EXPECT_EQ(Settings::GetInt("render.fontIndex", 0, 0, 255), 0);
    EXPECT_TRUE(log.Contains("render.fontIndex is not an integer from 0 to 255; using the default 0")) << log.text();
    Settings::Set("ads.fillRate", "nan");
    EXPECT_EQ(Settings::GetDouble("ads.fillRate", 1.0, 0.0, 1.0), 1.0);
    // 1.5 is a valid double above the upper bound 1.0; it falls back to 1.0 because bounds reject
    // a value and do not clamp it. The message prints the bounds and the default without a decimal
    // part.
    Settings::Set("ads.fillRate", "1.5");
    EXPECT_EQ(Settings::GetDouble("ads.fillRate", 1.0, 0.0, 1.0), 1.0);
    EXPECT_TRUE(log.Contains("ads.fillRate is not a number from 0 to 1; using the default 1")) << log.text();
    Settings::Set("debug.enabled", "maybe");
    EXPECT_FALSE(Settings::GetBool("debug.enabled", false));
    EXPECT_TRUE(log.Contains("debug.enabled is not a flag (true or false); using the default false")) << log.text();
    EXPECT_FALSE(log.Contains("maybe"));
}

}  // namespace
}  // namespace Platform
