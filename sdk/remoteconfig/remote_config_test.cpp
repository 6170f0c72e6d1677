/*
 * Checks how fetched text values become a configuration and what the getters answer afterwards,
 * along with JSON decoding and the compile-time lookup of event names. Configurations built from a
 * map go through Converted, which runs FromValues and then Init, because the block set and the
 * parsed advert settings follow their texts only after Init. Tests that construct RemoteConfig
 * directly see the state before any derivation.
 */
#include "sdk/remoteconfig/remote_config.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "sdk/remoteconfig/event_io.h"
#include "sdk/remoteconfig/json_encoder.h"

namespace Zintra::Sdk {
namespace {

// A failed conversion is reported with its error text, then the helper goes on with a default
// object, so the optional is not dereferenced while empty. Later expectations in that test then
// describe the defaults.
RemoteConfig Converted(const std::map<std::string, std::string>& values) {
    std::string error;
    auto config = RemoteConfig::FromValues(values, &error);
    EXPECT_TRUE(config) << error;
    RemoteConfig out = config ? std::move(*config) : RemoteConfig();
    out.Init();
    return out;
}

// The default block text is already "test1,test2", yet the set stays empty because Init has not
// run. The advert settings are present all the same, since the constructor fills them.
TEST(RemoteConfigValues, TheDefaultObjectBlocksNothingBeforeAnyFetch) {
    RemoteConfig config;
    EXPECT_TRUE(config.setBlockAds().empty());
    EXPECT_FALSE(config.IsBlockAds("test1"));
    ASSERT_TRUE(config.adsConfig());
    EXPECT_EQ(*config.adsConfig(), AdsConfig());
    EXPECT_EQ(config.winConditionPoint(), 10);
    EXPECT_FALSE(config.costumePriceConfigURL());
}

// The map has no blockAdsStr, so Init splits the default text; this is what makes "test1" blocked
// here and not in the test above. Matching is case-sensitive, so "Test1" passes.
TEST(RemoteConfigValues, OnlyWinConditionPointGivenKeepsEveryOtherDefaultAndBlocksTheTestPlacements) {
    RemoteConfig config = Converted({{"winConditionPoint", "15"}});
    EXPECT_EQ(config.winConditionPoint(), 15);
    EXPECT_EQ(config.blockAdsStr(), "test1,test2");
    EXPECT_EQ(config.setBlockAds(), (std::set<std::string>{"test1", "test2"}));
    EXPECT_TRUE(config.IsBlockAds("test1"));
    EXPECT_TRUE(config.IsBlockAds("test2"));
    EXPECT_FALSE(config.IsBlockAds("Test1"));
    EXPECT_FALSE(config.IsBlockAds(std::nullopt));
    EXPECT_TRUE(config.enableTutorial());
    EXPECT_FLOAT_EQ(config.giftFallTimeShowStart(), 60);
    EXPECT_FLOAT_EQ(config.giftFallTimeShowBetween(), 30);
    EXPECT_EQ(config.resultRankingPointWin(), 300);
    EXPECT_EQ(config.cosplayConfigVersion(), 0);
    EXPECT_EQ(*config.adsConfig(), AdsConfig());
}

TEST(RemoteConfigValues, TextsConvertToEachFieldType) {
    // The last two entries name no remote field. "adsConfig" is a derived field, so its unusable
    // text must be ignored and not fail the map.
    RemoteConfig config = Converted({{"appVersion", " 4 "},
                                     {"giftFallTimeShowStart", "12.5"},
                                     {"giftFallTimeShowBetween", "1e2"},
                                     {"enableTutorial", "FALSE"},
                                     {"costumePriceConfigURL", "https://example.invalid/prices.csv"},
                                     {"cosplayConfigVersion", "-3"},
                                     {"unknownKey", "whatever"},
                                     {"adsConfig", "not a key"}});
    EXPECT_EQ(config.appVersion(), 4);
    EXPECT_FLOAT_EQ(config.giftFallTimeShowStart(), 12.5f);
    EXPECT_FLOAT_EQ(config.giftFallTimeShowBetween(), 100);
    EXPECT_FALSE(config.enableTutorial());
    EXPECT_EQ(config.costumePriceConfigURL(), "https://example.invalid/prices.csv");
    EXPECT_EQ(config.cosplayConfigVersion(), -3);
}

// Each bad value travels with a valid cosplayConfigVersion, so an empty result proves that one
// failure discards the good entries too. The list covers trailing text, a fraction for an int, an
// empty text, 99999999999 beyond a 32-bit int, 1e999 beyond a float, and a bool written as "1".
TEST(RemoteConfigValues, AValueThatDoesNotConvertFailsTheWholeMap) {
    const std::pair<const char*, const char*> cases[] = {
        {"winConditionPoint", "many"}, {"winConditionPoint", "1.5"},        {"winConditionPoint", ""},
        {"winConditionPoint", "99999999999"}, {"enableTutorial", "yes"},    {"enableTutorial", "1"},
        {"giftFallTimeShowStart", "nan"},    {"giftFallTimeShowStart", "1e999"}, {"resultCoinWin", "12 coins"},
    };
    for (const auto& [key, value] : cases) {
        std::string error;
        EXPECT_FALSE(RemoteConfig::FromValues({{"cosplayConfigVersion", "2"}, {key, value}}, &error)) << key << "=" << value;
        EXPECT_NE(error.find(key), std::string::npos) << error;
    }
}

// " a , b,, c " splits at the commas into four items, and the one between the double comma is
// empty, so an empty placement counts as blocked.
TEST(RemoteConfigValues, BlockAdsItemsAreTrimmedAndTheEmptyItemIsKept) {
    RemoteConfig config = Converted({{"blockAdsStr", " a , b,, c "}});
    EXPECT_EQ(config.setBlockAds(), (std::set<std::string>{"a", "b", "", "c"}));
    EXPECT_TRUE(config.IsBlockAds(""));
    // An entirely empty text is another case: Init skips the derivation, so the set has no items
    // instead of one empty item.
    RemoteConfig none = Converted({{"blockAdsStr", ""}});
    EXPECT_TRUE(none.setBlockAds().empty());
}

// Settings missing from the JSON keep their default, so giving one flag leaves the gaps at 40 and
// 22 and the starts at 60 and 300.
TEST(RemoteConfigValues, AdsConfigReadsOverItsDefaults) {
    RemoteConfig config = Converted({{"adsConfigStr", R"({"showAppOpenFirst":true})"}});
    ASSERT_TRUE(config.adsConfig());
    EXPECT_TRUE(config.adsConfig()->showAppOpenFirst());
    EXPECT_TRUE(config.IsShowAppOpenFirst());
    EXPECT_EQ(config.adsConfig()->listTimeBetweenShowInterstitial(), (std::vector<float>{40, 22}));
    EXPECT_EQ(config.adsConfig()->listTimeStartToShowInterstitial(), (std::vector<float>{60, 300}));

    // A list that is given replaces the default list as a whole: [15] leaves 15 as the first
    // start.
    RemoteConfig custom = Converted({{"adsConfigStr", R"({"timeStartToShowBanner":30,"timeStartToShowAppOpen":12.5,)"
                                                      R"("listTimeStartToShowInterstitial":[15]})"}});
    EXPECT_FLOAT_EQ(custom.GetTimeStartToShowBanner(), 30);
    EXPECT_FLOAT_EQ(custom.GetTimeStartToShowAppOpen(), 12.5f);
    EXPECT_FLOAT_EQ(custom.GetTimeStartToShowInterstitial(), 15);
}

// These texts pass FromValues, because adsConfigStr is a plain text field; it is Init that refuses
// them. They cover cut-off JSON, a wrong top-level type, a wrong field type and null.
TEST(RemoteConfigValues, AMalformedAdsConfigGivesTheDefaultWithAnErrorLine) {
    for (const char* text : {"{", "[1,2]", R"({"showAppOpenFirst":"yes"})", R"({"listTimeStartToShowInterstitial":{"a":1}})",
                             "null"}) {
        // Must exist before Converted runs, since the error line is written during Init. A new
        // capture per text keeps one case from passing on another's line.
        Platform::LogCapture log;
        RemoteConfig config = Converted({{"adsConfigStr", text}});
        ASSERT_TRUE(config.adsConfig()) << text;
        EXPECT_EQ(*config.adsConfig(), AdsConfig()) << text;
        EXPECT_TRUE(log.Contains("adsConfigStr does not read")) << text;
    }
}

// With starts 60 and 300 and gaps 40 and 22, a time of 60 is not strictly above the first start
// and gets the fallback 60, while 61 gets 40. Likewise 300 still gets 40 and 301 gets 22.
TEST(RemoteConfigValues, TheInterstitialGapFollowsTheStageWhoseStartIsStrictlyBelow) {
    RemoteConfig defaults;
    const std::pair<float, float> cases[] = {{0, 60}, {30, 60}, {60, 60}, {61, 40}, {300, 40}, {301, 22}, {400, 22}};
    for (const auto& [t, gap] : cases) EXPECT_FLOAT_EQ(defaults.GetTimeBetweenShowInterstitial(t), gap) << t;
    EXPECT_FLOAT_EQ(defaults.GetTimeStartToShowInterstitial(), 60);

    // More stages than gaps: a stage past the last gap takes the last gap.
    RemoteConfig lopsided = Converted({{"adsConfigStr", R"({"listTimeStartToShowInterstitial":[10,20,30],"listTimeBetweenShowInterstitial":[5,4]})"}});
    EXPECT_FLOAT_EQ(lopsided.GetTimeBetweenShowInterstitial(15), 5);
    EXPECT_FLOAT_EQ(lopsided.GetTimeBetweenShowInterstitial(25), 4);
    EXPECT_FLOAT_EQ(lopsided.GetTimeBetweenShowInterstitial(35), 4);

    // One empty list is enough for the fallback: the gap of 5 is ignored and 60 is returned.
    RemoteConfig empty = Converted({{"adsConfigStr", R"({"listTimeStartToShowInterstitial":[],"listTimeBetweenShowInterstitial":[5]})"}});
    EXPECT_FLOAT_EQ(empty.GetTimeBetweenShowInterstitial(500), 60);
    EXPECT_FLOAT_EQ(empty.GetTimeStartToShowInterstitial(), 60);
}

// The set is written as an array in its sorted order, so the comparison can fix the sequence.
TEST(RemoteConfigValues, TheLogFormShowsEveryKeyAndTheDerivedFields) {
    RemoteConfig config = Converted({{"adsConfigStr", R"({"showAppOpenFirst":true})"}});
    nlohmann::json j = config.ToJson();
    EXPECT_EQ(j["winConditionPoint"], 10);
    EXPECT_TRUE(j["costumePriceConfigURL"].is_null());
    EXPECT_EQ(j["adsConfig"]["showAppOpenFirst"], true);
    EXPECT_EQ(j["setBlockAds"], nlohmann::json::array({"test1", "test2"}));
}

// An object decodes to a single item, while refused text gives an empty list and a log line. The
// 200 nested arrays are well-formed JSON, so their refusal shows a limit on depth.
TEST(JsonEncoderTest, DecodesListsAndRefusesTextThatIsNotJson) {
    auto items = JsonEncoder::Decode(R"(["init_session",{"accessToken":"t"}])");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], "init_session");
    EXPECT_EQ(items[1]["accessToken"], "t");
    EXPECT_EQ(JsonEncoder::Decode(R"({"a":1})").size(), 1u);
    Platform::LogCapture log;
    EXPECT_TRUE(JsonEncoder::Decode("[1,").empty());
    EXPECT_TRUE(JsonEncoder::Decode(std::string(200, '[') + std::string(200, ']')).empty());
    EXPECT_TRUE(log.Contains("JsonEncoder"));
    EXPECT_EQ(JsonEncoder::Decode(JsonEncoder::Encode(items)), items);
}

struct Tagged {
    static constexpr EventIO EVENT_IO{"user_info"};
};
struct Untagged {};
// Checked while compiling: a type with an EVENT_IO member yields its name, and a type without one
// yields no value instead of an error.
static_assert(EventIONameOf<Tagged>() == std::optional<std::string_view>("user_info"));
static_assert(!EventIONameOf<Untagged>().has_value());

}  // namespace
}  // namespace Zintra::Sdk
