/*
 * Exercises the service-file reader from raw text up to Init(), then the clock helpers and the
 * typed values of the event log. The parser and converter cases call ParseServiceText() and
 * FromValues() directly, while the Init() cases read the outcome through CONFIG() and a captured
 * log. The configuration and the settings are process-wide, so the fixture puts both back before
 * and after a case. The clock test, which has no fixture, restores the shared clock and first-open
 * time by hand.
 */
#include "sdk/config/zintra_config.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "sdk/config/app_utils.h"
#include "sdk/config/config_test_support.h"
#include "sdk/config/log_value.h"
#include "sdk/config/sdk_state.h"

namespace Zintra::Sdk {
namespace {

class ZintraConfigTest : public ::testing::Test {
protected:
    // A setting named after a field overrides the file, so one left by an earlier test would
    // change what Init() gives.
    void SetUp() override {
        Platform::Settings::Clear();
        ZintraConfig::SetConfig(ZintraConfig());
    }
    void TearDown() override {
        Platform::Settings::Clear();
        ZintraConfig::SetConfig(ZintraConfig());
    }
    // gtest builds a new fixture for each test, so a case that writes no service file does not
    // find one from the case before.
    Testing::TempAssetsDir assets;
};

TEST_F(ZintraConfigTest, DefaultsAreThoseOfTheDeclaration) {
    const ZintraConfig& c = ZintraConfig::CONFIG();
    EXPECT_EQ(c.zintraAppId(), -1);
    EXPECT_EQ(c.appToken(), "test");
    EXPECT_FALSE(c.freeAds());
    EXPECT_EQ(c.maxSdkKey(), "");
    EXPECT_EQ(c.maxInterstitial(), "");
    EXPECT_EQ(c.adjustAppToken(), "");
    EXPECT_EQ(c.adjustEventCompleteRewarded(), "");
}

// The key is absent for two opposite reasons: `appToken=a=b` has two equals signs and `appToken
// demo` has none. An empty value or an empty key still makes a pair, and `#` starts no comment.
TEST_F(ZintraConfigTest, LinesCountOnlyWithExactlyOneEqualsSignAndAreTrimmed) {
    struct Case {
        const char* text;
        const char* key;
        const char* expected;   // nullptr: the key is absent
    } cases[] = {
        {"appToken = demo \r\n", "appToken", "demo"},
        {"  appToken\t=\tdemo", "appToken", "demo"},
        {"appToken=a=b\n", "appToken", nullptr},
        {"appToken demo\n", "appToken", nullptr},
        {"appToken=\n", "appToken", ""},
        {"# comment=still a pair\n", "# comment", "still a pair"},
        {"\n\n=lonely\n", "", "lonely"},
    };
    for (const auto& c : cases) {
        auto parsed = ZintraConfig::ParseServiceText(c.text);
        EXPECT_FALSE(parsed.repeatedKey) << c.text;
        auto it = parsed.values.find(c.key);
        if (c.expected) {
            // Ends the test before `it` could be dereferenced at the end of the map.
            ASSERT_NE(it, parsed.values.end()) << c.text;
            EXPECT_EQ(it->second, c.expected) << c.text;
        } else {
            EXPECT_EQ(it, parsed.values.end()) << c.text;
        }
    }
}

TEST_F(ZintraConfigTest, ARepeatedKeyStopsTheParseAtThatLine) {
    auto parsed = ZintraConfig::ParseServiceText("appToken=one\nzintraAppId=4\nappToken=two\nfreeAds=true\n");
    ASSERT_TRUE(parsed.repeatedKey);
    EXPECT_EQ(*parsed.repeatedKey, "appToken");
    EXPECT_EQ(parsed.values.at("appToken"), "one");
    EXPECT_EQ(parsed.values.count("freeAds"), 0u);
    // `appToken=one` and `zintraAppId=4` count; the third line repeats a key and ends the parse
    // without being counted.
    EXPECT_EQ(parsed.countedLines, 2);
}

TEST_F(ZintraConfigTest, ValuesConvertToTheFieldTypesAndUnknownKeysAreIgnored) {
    ZintraConfig c = ZintraConfig::FromValues({{"zintraAppId", "-12"},
                                               {"freeAds", "TRUE"},
                                               {"maxRewarded", "unit 7"},
                                               {"notAField", "x"}});
    EXPECT_EQ(c.zintraAppId(), -12);
    EXPECT_TRUE(c.freeAds());
    EXPECT_EQ(c.maxRewarded(), "unit 7");
    EXPECT_EQ(c.appToken(), "test");
}

TEST_F(ZintraConfigTest, AValueThatDoesNotConvertKeepsTheDefaultAndTheLogNamesOnlyTheKey) {
    Platform::LogCapture log;
    // `12abc` begins with a valid integer, yet the whole text has to convert, so the field stays
    // at -1 and does not become 12.
    ZintraConfig c = ZintraConfig::FromValues({{"zintraAppId", "12abc"}, {"freeAds", "sure-secret"}});
    EXPECT_EQ(c.zintraAppId(), -1);
    EXPECT_FALSE(c.freeAds());
    EXPECT_TRUE(log.Contains("zintraAppId"));
    EXPECT_TRUE(log.Contains("freeAds"));
    EXPECT_FALSE(log.Contains("12abc"));
    EXPECT_FALSE(log.Contains("sure-secret"));
}

TEST_F(ZintraConfigTest, InitReadsTheServiceResource) {
    assets.WriteServiceFile("appToken = demo\r\nadjustAppToken=abc123\r\nfreeAds=false\r\nbroken line\r\n");
    Platform::LogCapture log;
    ZintraConfig::Init();
    EXPECT_TRUE(log.Contains("ZintraConfig Init"));
    EXPECT_EQ(ZintraConfig::CONFIG().appToken(), "demo");
    EXPECT_EQ(ZintraConfig::CONFIG().adjustAppToken(), "abc123");
    EXPECT_FALSE(log.Contains("abc123"));
}

TEST_F(ZintraConfigTest, InitWithARepeatedKeyThrowsAndKeepsTheLinesBeforeIt) {
    assets.WriteServiceFile("appToken=first\nmaxInterstitial=unitA\nappToken=second\nmaxRewarded=unitB\n");
    EXPECT_THROW(ZintraConfig::Init(), ZintraSdkError);
    EXPECT_EQ(ZintraConfig::CONFIG().appToken(), "first");
    EXPECT_EQ(ZintraConfig::CONFIG().maxInterstitial(), "unitA");
    // `maxRewarded` is not repeated itself, but it stands after the repeated key and is never
    // reached.
    EXPECT_EQ(ZintraConfig::CONFIG().maxRewarded(), "");
}

TEST_F(ZintraConfigTest, AMissingServiceFileGivesTheDefaults) {
    // A value put in place beforehand shows that Init() builds from the defaults and does not
    // merge into the current configuration.
    ZintraConfig::SetConfig(ZintraConfig::FromValues({{"appToken", "left over"}}));
    Platform::LogCapture log;
    ZintraConfig::Init();
    EXPECT_EQ(ZintraConfig::CONFIG().appToken(), "test");
    EXPECT_TRUE(log.Contains("missing or empty"));
}

TEST_F(ZintraConfigTest, ASettingNamedAfterAFieldOverridesTheFile) {
    assets.WriteServiceFile("appToken=fromFile\nzintraAppId=3\n");
    Platform::Settings::Set("appToken", "fromCommandLine");
    ZintraConfig::Init();
    EXPECT_EQ(ZintraConfig::CONFIG().appToken(), "fromCommandLine");
    EXPECT_EQ(ZintraConfig::CONFIG().zintraAppId(), 3);
}

TEST_F(ZintraConfigTest, AReferenceToAnEarlierConfigurationStaysValid) {
    const ZintraConfig& before = ZintraConfig::CONFIG();
    ZintraConfig::SetConfig(ZintraConfig::FromValues({{"appToken", "new"}}));
    EXPECT_EQ(before.appToken(), "test");
    EXPECT_EQ(ZintraConfig::CONFIG().appToken(), "new");
}

TEST(AppUtils, TimesFollowTheVirtualClockWithTheFractionDropped) {
    using namespace std::chrono;
    // 999 ms are left over on purpose: rounding would give 1714560001 seconds, dropping the
    // fraction gives 1714560000.
    Platform::Clock::SetVirtual(Platform::Clock::TimePoint(milliseconds(1714560000999)));
    EXPECT_EQ(AppUtils::CurrentTimeMiliseconds(), 1714560000999);
    EXPECT_EQ(AppUtils::CurrentTimeSeconds(), 1714560000);
    SdkState::Current().timeFirstOpen = 1714559990;
    EXPECT_EQ(AppUtils::SecondsSinceFirstOpen(), 10);
    // The first-open time and the virtual clock outlive this test, so both go back to their
    // neutral state.
    SdkState::Current().timeFirstOpen = 0;
    Platform::Clock::Reset();
}

TEST(LogValues, ADuplicateKeyReplacesTheValueInItsFirstPosition) {
    auto pairs = PairKeyValues({"a", 1, "b", "x", "a", 2.5});
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].first, "a");
    // `a` keeps index 0 and takes the later value with its type: the int 1 gives way to the double
    // 2.5.
    EXPECT_EQ(pairs[0].second, LogValue(2.5));
    EXPECT_EQ(pairs[1].first, "b");
}

TEST(LogValues, ALastKeyWithoutValueIsDroppedWithAWarning) {
    Platform::LogCapture log;
    auto pairs = PairKeyValues({"a", 1, "orphan"});
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_TRUE(log.Contains("orphan"));
}

// `int64_t` is `long` on some platforms, where `5LL` is a different type for overload resolution;
// both must end as int64_t. A string literal needs care too, since a pointer converts to bool in
// preference to std::string.
TEST(LogValues, EachConstructorKeepsTheExactType) {
    EXPECT_TRUE(LogValue(5).Is<int32_t>());
    EXPECT_TRUE(LogValue(int64_t{5}).Is<int64_t>());
    EXPECT_TRUE(LogValue(5LL).Is<int64_t>());
    EXPECT_TRUE(LogValue(1.5f).Is<float>());
    EXPECT_TRUE(LogValue(1.5).Is<double>());
    EXPECT_TRUE(LogValue(true).Is<bool>());
    EXPECT_TRUE(LogValue("text").Is<std::string>());
    EXPECT_EQ(LogValue(std::vector<bool>{true, false}).ToText(), "True;False");
    EXPECT_EQ(LogValue(0.1f).ToText(), "0.1");
    EXPECT_EQ(LogValue(-3).ToText(), "-3");
}

}  // namespace
}  // namespace Zintra::Sdk
