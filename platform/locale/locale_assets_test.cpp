// Checks the shipped string tables (assets/locales) against each other: every language has
// exactly the keys of English, the same placeholders, a real translation, and the product name
// left as it is.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/locale/locale_format.h"
#include "platform/locale/locale_table.h"

namespace Platform {
namespace {

const char* const PRODUCT_NAME = "Cosplay Closet";
// English is left out because it is the reference the others are compared with.
const char* const TRANSLATIONS[] = {"vi", "ko", "ja"};

bool IsAscii(const std::string& s) {
    // Read as unsigned char: where plain char is signed, bytes from 0x80 up would be negative and
    // pass as ASCII.
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

class ShippedTables : public ::testing::Test {
protected:
    // Loads the tables once for the whole suite; the tests only read them.
    static void SetUpTestSuite() {
        // Must exist before the first Load so that warnings from every table end up in its text.
        LogCapture log;
        for (const char* code : {"en", "vi", "ko", "ja"}) {
            auto table = LocaleTable::Load(Paths::AssetsDir() / "locales" / (std::string(code) + ".json"));
            ASSERT_TRUE(table) << code;
            s_tables.emplace(code, std::move(*table));
        }
        EXPECT_EQ(log.text(), "") << "the shipped tables load without a warning";
    }
    static void TearDownTestSuite() { s_tables.clear(); }
    // at() throws for a code that was not loaded, where operator[] would quietly add an entry.
    static const LocaleTable& Table(const std::string& code) { return s_tables.at(code); }

    static inline std::map<std::string, LocaleTable> s_tables;
};

TEST_F(ShippedTables, EveryLanguageHasExactlyTheKeysOfEnglish) {
    const auto& en = Table("en").texts();
    // A lower bound on the size, so that the comparisons below cannot pass merely because the
    // English table is almost empty.
    EXPECT_GT(en.size(), 100u);
    for (const char* code : TRANSLATIONS) {
        const auto& texts = Table(code).texts();
        // Both directions are needed: this loop finds keys a translation lacks, the next one finds
        // keys that English does not have.
        for (const auto& [key, text] : en) EXPECT_TRUE(texts.count(key)) << code << " lacks " << key;
        for (const auto& [key, text] : texts) EXPECT_TRUE(en.count(key)) << code << " has " << key << ", English does not";
    }
}

TEST_F(ShippedTables, PlaceholdersMatchAcrossLanguages) {
    for (const auto& [key, text] : Table("en").texts()) {
        // Compared as sets of indices, so a translation may reorder or repeat placeholders but may
        // not drop or add one.
        const std::set<int> expected = PlaceholderIndices(text);
        for (const char* code : TRANSLATIONS) {
            const std::string* translated = Table(code).Find(key);
            if (!translated) continue;   // reported by the key test
            EXPECT_EQ(PlaceholderIndices(*translated), expected) << code << " " << key << ": " << *translated;
        }
    }
}

TEST_F(ShippedTables, EveryTextIsNonEmptyTrimmedAndTranslated) {
    // Texts that are rightly the same as English (loanwords, the product name, "OK").
    const std::map<std::string, std::set<std::string>> sameAsEnglish = {
        {"vi", {"app.name", "common.btn.ok", "home.btn.cosplay", "home.btn.gacha", "mode.gacha",
                "popup.notEnoughCoin.btn.gacha", "wardrobe.tab.choker"}},
        {"ko", {"app.name"}},
        {"ja", {"app.name", "common.btn.ok"}},
    };
    // Korean and Japanese texts are written in their own scripts, apart from these.
    const std::map<std::string, std::set<std::string>> asciiAllowed = {
        {"ko", {"app.name"}},
        {"ja", {"app.name", "common.btn.ok", "settings.music"}},   // "BGM" is the usual label
    };
    for (const char* code : {"en", "vi", "ko", "ja"}) {
        for (const auto& [key, text] : Table(code).texts()) {
            // Fatal on purpose: front() and back() below are undefined on an empty string.
            ASSERT_FALSE(text.empty()) << code << " " << key;
            EXPECT_FALSE(text.front() == ' ' || text.back() == ' ' || text.back() == '\n') << code << " " << key;
            // The remaining checks concern translations; English would always equal itself.
            if (std::string(code) == "en") continue;
            const std::string* english = Table("en").Find(key);
            if (english && *english == text) {
                // at() needs an entry for each translated language, so a new language must be
                // added to sameAsEnglish as well, even with an empty set.
                EXPECT_TRUE(sameAsEnglish.at(code).count(key)) << code << " " << key << " is not translated";
            }
            // Vietnamese has no entry in asciiAllowed and skips this check, since its Latin script
            // can yield plain ASCII words. For Korean and Japanese, one non-ASCII byte is enough
            // to pass.
            if (asciiAllowed.count(code) && IsAscii(text)) {
                EXPECT_TRUE(asciiAllowed.at(code).count(key)) << code << " " << key << ": " << text;
            }
        }
    }
}

TEST_F(ShippedTables, TheProductNameStaysUntranslatedAndEachLanguageNamesItself) {
    const std::map<std::string, std::string> ownNames = {
        {"en", "English"}, {"vi", "Tiếng Việt"}, {"ko", "한국어"}, {"ja", "日本語"}};
    for (const auto& [code, name] : ownNames) {
        EXPECT_EQ(Table(code).name(), name);
        // Checked first because the next line dereferences the pointer.
        ASSERT_NE(Table(code).Find("app.name"), nullptr) << code;
        EXPECT_EQ(*Table(code).Find("app.name"), PRODUCT_NAME) << code;
    }
    for (const auto& [key, text] : Table("en").texts()) {
        // Picks the English texts that mention the name anywhere; each translation of such a text
        // must contain it too, at whatever position its grammar wants.
        if (text.find(PRODUCT_NAME) == std::string::npos) continue;
        for (const char* code : TRANSLATIONS) {
            const std::string* translated = Table(code).Find(key);
            ASSERT_NE(translated, nullptr) << code << " " << key;
            EXPECT_NE(translated->find(PRODUCT_NAME), std::string::npos) << code << " " << key;
        }
    }
}

}  // namespace
}  // namespace Platform
