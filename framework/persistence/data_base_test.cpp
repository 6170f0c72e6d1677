/*
 * Runs DataBase objects through Init, Save and a second Init, and checks both the object and the
 * raw text in the store. INSTANCE, the InitData counter and the installed store are static state
 * shared by the tests, so the fixture resets them around each one. Dropping INSTANCE and calling
 * Init again plays the part of a restart, because the values can then come only from the store.
 */
#include "framework/persistence/data_base.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <string>

#include "framework/persistence/persistence_test_support.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"

namespace DataBaseTest {

struct Options : Zintra::Framework::DataBase<Options> {
    static constexpr const char* DATA_PREF = "pref_options";
    // Static, so the count carries on when Init replaces INSTANCE.
    static inline int s_initData = 0;

    int _volume = 3;
    std::string _language = "en";
    // JSON object keys are text, so slot 2 is stored under "2" and must be turned back into an int
    // on reading.
    std::map<int, std::string> _slots;
    float _scale = 1.0f;

    template <class V>
    void Fields(V& v) {
        v("_volume", _volume);
        v("_language", _language);
        v("_slots", _slots);
        v("_scale", _scale);
    }

protected:
    void InitData() override { ++s_initData; }
};

// Has no DATA_PREF, so Pref() compiles its logging branch instead of the caching one.
struct Unannotated : Zintra::Framework::DataBase<Unannotated> {
    int _x = 1;
    template <class V>
    void Fields(V& v) {
        v("_x", _x);
    }
};

}  // namespace DataBaseTest

namespace Zintra::Framework {
namespace {

using DataBaseTest::Options;
using DataBaseTest::Unannotated;

// An installed store that keeps its records in memory, as the SDK's encrypted one stands in.
class MemoryPrefs final : public IProtectedPrefs {
public:
    // The transparent comparator lets find and contains take a string_view without building a
    // std::string.
    std::map<std::string, std::string, std::less<>> values;
    std::string GetString(std::string_view key) override {
        auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    }
    bool SetString(std::string_view key, std::string_view value) override {
        // operator[] has no such lookup and needs a real std::string key.
        values[std::string(key)] = value;
        return true;
    }
    bool HasKey(std::string_view key) override { return values.contains(key); }
    bool DeleteAll() override {
        values.clear();
        return true;
    }
};

class DataBaseFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Options::INSTANCE.reset();
        Options::s_initData = 0;
    }
    // Puts the default store back and destroys one a test installed, also when an ASSERT ended
    // that test early.
    void TearDown() override { SetProtectedPrefs(nullptr); }
    Testing::TempDataDir dir;
};

TEST_F(DataBaseFixture, InitWithoutStoredTextGivesDefaultsAndSaveStoresJsonUnderTheAttributeKey) {
    EXPECT_EQ(Options::Pref(), "pref_options");
    Options::Init();
    ASSERT_NE(Options::INSTANCE, nullptr);
    EXPECT_EQ(Options::INSTANCE->_volume, 3);
    EXPECT_EQ(Options::s_initData, 1);

    Options::INSTANCE->_volume = 9;
    Options::INSTANCE->_slots = {{2, "hat"}};
    Options::INSTANCE->_scale = 0.1f;
    ASSERT_TRUE(Options::Save());
    const std::string text = Platform::PrefStore::Main().GetString("pref_options");
    // Both sides are parsed, so member order and spacing do not matter. The float must be written
    // as 0.1: widened to double it would read about 0.10000000149 and fail the comparison.
    EXPECT_EQ(nlohmann::json::parse(text),
              nlohmann::json::parse(R"({"_volume": 9, "_language": "en", "_slots": {"2": "hat"}, "_scale": 0.1})"));

    // As on the next start: the text is read back, InitData runs after every Init.
    Options::INSTANCE.reset();
    Options::Init();
    EXPECT_EQ(Options::INSTANCE->_volume, 9);
    EXPECT_EQ(Options::INSTANCE->_slots.at(2), "hat");
    EXPECT_EQ(Options::INSTANCE->_scale, 0.1f);
    EXPECT_EQ(Options::s_initData, 2);
}

TEST_F(DataBaseFixture, MissingFieldsKeepDefaults) {
    // The unknown member matches no field named in Fields and must not make the whole text
    // unreadable.
    Platform::PrefStore::Main().SetString("pref_options", R"({"_language": "vi", "_unknown": true})");
    Options::Init();
    EXPECT_EQ(Options::INSTANCE->_language, "vi");
    EXPECT_EQ(Options::INSTANCE->_volume, 3);
}

TEST_F(DataBaseFixture, SaveWithoutInstanceStoresNothing) {
    // SetUp left INSTANCE null, so Save returns before it touches the store.
    EXPECT_FALSE(Options::Save());
    EXPECT_FALSE(Platform::PrefStore::Main().HasKey("pref_options"));
}

TEST_F(DataBaseFixture, UnreadableTextGivesDefaultsAndIsKeptAsideWithOneLine) {
    // The texts fail at different stages: the first is not JSON at all, while the second and third
    // parse but hold a string for an int field and an array where an object is expected.
    const char* texts[] = {"{not json", R"({"_volume": "loud"})", R"([1, 2])", ""};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // Removes the copy kept in the previous round, so the key found below belongs to this
        // text.
        ASSERT_TRUE(Platform::PrefStore::Main().DeleteAll());
        Platform::PrefStore::Main().SetString("pref_options", text);
        Platform::LogCapture log;
        Options::Init();
        EXPECT_EQ(Options::INSTANCE->_volume, 3);
        EXPECT_EQ(std::count(log.text().begin(), log.text().end(), '\n'), 1) << log.text();
        EXPECT_TRUE(log.Contains("DataBaseTest.Options")) << log.text();

        std::string asideKey;
        for (const std::string& key : Platform::PrefStore::Main().Keys())
            if (key.starts_with("pref_options.corrupt-")) asideKey = key;
        ASSERT_FALSE(asideKey.empty());
        EXPECT_EQ(Platform::PrefStore::Main().GetString(asideKey), text);
        // Writes the defaults over the unreadable text, which is the moment the original would be
        // lost without the copy.
        Options::Save();
        EXPECT_EQ(Platform::PrefStore::Main().GetString(asideKey), text);
    }
}

TEST_F(DataBaseFixture, UnreadableTextTwiceInOneSecondKeepsBothCopies) {
    // Freezes the clock, so all three rounds ask for the same "pref_options.corrupt-1700000000"
    // and the later two must take a suffix.
    Platform::Clock::SetVirtual(Platform::Clock::TimePoint(std::chrono::seconds(1700000000)));
    for (const char* text : {"{first", "{second", "{third"}) {
        Platform::PrefStore::Main().SetString("pref_options", text);
        Options::Init();
    }
    Platform::Clock::Reset();
    std::set<std::string> kept;
    for (const std::string& key : Platform::PrefStore::Main().Keys())
        if (key.starts_with("pref_options.corrupt-")) kept.insert(Platform::PrefStore::Main().GetString(key));
    // Compares the kept texts, not their keys: an overwritten copy would leave fewer than three.
    EXPECT_EQ(kept, (std::set<std::string>{"{first", "{second", "{third"}));
}

TEST_F(DataBaseFixture, TextThatIsNotUtf8IsSavedWithReplacementsNotAnError) {
    Options::Init();
    // In UTF-8 the byte e9 must be followed by continuation bytes and ff never occurs, so a plain
    // dump() throws and JsonText has to take its replacing path.
    Options::INSTANCE->_language = std::string("caf\xe9\xff", 5);
    Options::INSTANCE->_volume = 7;
    Platform::LogCapture log;
    bool saved = false;
    EXPECT_NO_THROW(saved = Options::Save());
    EXPECT_TRUE(saved);
    EXPECT_TRUE(log.Contains("DataBaseTest.Options") && log.Contains("UTF-8")) << log.text();
    Options::INSTANCE.reset();
    Options::Init();
    EXPECT_EQ(Options::INSTANCE->_volume, 7);
    // Only the valid prefix is checked, so the number of replacement characters stays open.
    EXPECT_TRUE(Options::INSTANCE->_language.starts_with("caf")) << Options::INSTANCE->_language;
}

TEST_F(DataBaseFixture, ClassWithoutAttributeLogsAndUsesTheEmptyKeyEachTime) {
    Platform::LogCapture log;
    EXPECT_EQ(Unannotated::Pref(), "");
    // The second call must log again, because only a key taken from DATA_PREF is cached.
    EXPECT_EQ(Unannotated::Pref(), "");
    EXPECT_EQ(log.text(), "Cannot find atrtribute: DataBaseTest.Unannotated\nCannot find atrtribute: DataBaseTest.Unannotated\n");

    Unannotated::Init();
    Unannotated::INSTANCE->_x = 4;
    Unannotated::Save();
    EXPECT_EQ(Platform::PrefStore::Main().GetString(""), R"({"_x":4})");
}

TEST_F(DataBaseFixture, InstalledProtectedStoreIsUsedInsteadOfThePlainOne) {
    auto memory = std::make_unique<MemoryPrefs>();
    // Ownership moves to SetProtectedPrefs below, so this pointer is for looking only and stays
    // valid until TearDown replaces the store.
    MemoryPrefs* store = memory.get();
    store->values["pref_options"] = R"({"_volume": 1})";
    SetProtectedPrefs(std::move(memory));

    Options::Init();
    EXPECT_EQ(Options::INSTANCE->_volume, 1);
    Options::INSTANCE->_volume = 2;
    Options::Save();
    EXPECT_EQ(nlohmann::json::parse(store->values.at("pref_options"))["_volume"], 2);
    EXPECT_FALSE(Platform::PrefStore::Main().HasKey("pref_options"));

    // The data reset clears the installed store as well as the plain one.
    ZDataHelper::DeleteAll();
    EXPECT_TRUE(store->values.empty());
}

}  // namespace
}  // namespace Zintra::Framework
