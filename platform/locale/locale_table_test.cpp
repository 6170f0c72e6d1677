/*
 * Checks what LocaleTable keeps, skips and refuses, and which log lines go with each result. Most
 * cases parse literals; the last one loads from a temporary folder. Each LogCapture is declared
 * before the call under test, so that the call's log lines can be checked.
 */
#include "platform/locale/locale_table.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/locale/locale_test_support.h"

namespace Platform {
namespace {

TEST(LocaleTable, ReadsTextsAndTheOwnNameAndIgnoresTranslatorNotes) {
    LogCapture log;
    const auto table = LocaleTable::Parse(R"({
        "_meta": {"name": "Tiếng Việt"},
        "_note": "kept for translators",
        "home.btn.battle": "Thi đấu",
        "dailyReward.day": "Ngày {0}",
        "empty.allowed": ""
    })", "vi.json");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->name(), "Tiếng Việt");
    // "empty.allowed" is the third entry: an empty text is kept, only an empty key is not.
    EXPECT_EQ(table->texts().size(), 3u);
    ASSERT_NE(table->Find("home.btn.battle"), nullptr);
    EXPECT_EQ(*table->Find("home.btn.battle"), "Thi đấu");
    EXPECT_EQ(table->Find("_note"), nullptr);
    EXPECT_EQ(table->Find("missing"), nullptr);
    // A good table logs nothing at all, so the translator note must not count as a skipped entry.
    EXPECT_EQ(log.text(), "");
}

TEST(LocaleTable, RefusesInputThatIsNotAnObjectOfUtf8Json) {
    struct Case {
        std::string json;
        const char* why;
    };
    // Empty input is a syntax error, while null is valid JSON of the wrong kind, so the two expect
    // different reasons.
    const Case cases[] = {
        {"", "not valid UTF-8 JSON"},
        {"{\"a\": \"b\"", "not valid UTF-8 JSON"},
        {"{\"a\": \"\xC3\x28\"}", "not valid UTF-8 JSON"},   // a broken two-byte sequence
        {"[\"a\", \"b\"]", "the top level is not an object"},
        {"\"just text\"", "the top level is not an object"},
        {"null", "the top level is not an object"},
    };
    for (const Case& c : cases) {
        // Made anew for each row, so that a line from an earlier row cannot satisfy this one.
        LogCapture log;
        EXPECT_FALSE(LocaleTable::Parse(c.json, "ko.json")) << c.json;
        EXPECT_TRUE(log.Contains(std::string("locale table ko.json is malformed: ") + c.why)) << log.text();
    }
}

TEST(LocaleTable, SkipsEntriesThatAreNotTextWithOneLine) {
    LogCapture log;
    const auto table = LocaleTable::Parse(R"({
        "_meta": {"name": "日本語"},
        "ok": "はい",
        "number": 3, "list": ["a"], "object": {"b": "c"}, "": "no key"
    })", "ja.json");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->texts().size(), 1u);
    // The number, the list, the object and the empty key make four. The first is '' because
    // nlohmann::json walks an object's keys in sorted order, not in the order written.
    EXPECT_TRUE(log.Contains("locale table ja.json: skipped 4 entries that are not text (first: '')"))
        << log.text();
}

TEST(LocaleTable, MissingOrOddMetaGivesAnEmptyNameAndAWarning) {
    // The last input leaves no texts at all, and that still counts as a table.
    for (const char* json : {R"({"a": "b"})", R"({"_meta": "English", "a": "b"})", R"({"_meta": {"name": 5}})"}) {
        LogCapture log;
        const auto table = LocaleTable::Parse(json, "en.json");
        ASSERT_TRUE(table) << json;
        EXPECT_EQ(table->name(), "");
        // Only the shared start of the line is checked, since a missing "_meta" and an odd one are
        // worded differently.
        EXPECT_TRUE(log.Contains("locale table en.json")) << json;
    }
}

TEST(LocaleTable, LoadNamesTheMissingFile) {
    Testing::LocaleTempDir dir;
    LogCapture log;
    EXPECT_FALSE(LocaleTable::Load(dir.path() / "vi.json"));
    EXPECT_TRUE(log.Contains("vi.json is missing or unreadable")) << log.text();

    dir.Write("vi.json", R"({"_meta": {"name": "Tiếng Việt"}, "k": "v"})");
    const auto table = LocaleTable::Load(dir.path() / "vi.json");
    ASSERT_TRUE(table);
    // The same path loads once the file exists: the failed attempt leaves nothing behind in
    // LocaleTable.
    EXPECT_EQ(*table->Find("k"), "v");
}

}  // namespace
}  // namespace Platform
