// Loading the configuration assets from a real assets folder: defaults for what a file leaves
// out, refusal of malformed files, one load per run, quest group resolution, clamped look-ups.
#include "game/core/config_factory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/serialize.h"
#include "game/core/constant.h"
#include "game/core/factory_gacha.h"
#include "game/core/factory_material.h"
#include "game/core/factory_shop.h"
#include "game/core/factory_sprite.h"
#include "game/core/factory_template.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"

namespace Game {
namespace {

// Drops the loaded instance of each asset type these tests touch, so that the next read goes back
// to the assets folder. Without it, values kept from one test would answer in the next.
void ResetConfigs() {
    ConfigFactory::ResetForTests();
    FactoryGacha::ResetForTests();
    FactoryShop::ResetForTests();
    FactorySprite::ResetForTests();
    FactoryMaterial::ResetForTests();
    FactoryTemplate::ResetForTests();
}

// Points the assets folder at a fresh temporary folder for one test.
class ConfigAssets : public ::testing::Test {
protected:
    ConfigAssets() : _previousAssets(Platform::Paths::AssetsDir()) {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string; afterwards it holds the real folder name.
        std::string pattern = (std::filesystem::temp_directory_path() / "cc-config-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
        _dir = pattern;
        std::filesystem::create_directories(_dir / "config");
        Platform::Paths::SetAssetsDir(_dir);
        // Runs after the folder switch, so whatever was loaded from the previous folder is
        // forgotten before the test body reads anything.
        ResetConfigs();
    }
    // Undoes the constructor: the instances go first, then the old assets folder is put back, then
    // the temporary one is deleted. The error_code overload of remove_all reports a failed
    // deletion in ec instead of throwing, which would end the program from inside a destructor.
    ~ConfigAssets() override {
        ResetConfigs();
        Platform::Paths::SetAssetsDir(_previousAssets);
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }

    // Writes config/<name>.json. The stream is a temporary, so it is flushed and closed at the end
    // of the statement and a read right after sees the full text. Truncation lets a second call
    // replace the first content.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(_dir / "config" / (name + ".json"), std::ios::binary | std::ios::trunc) << text;
    }

private:
    // Saved in the initialiser list, before SetAssetsDir() overwrites the setting.
    std::filesystem::path _previousAssets;
    std::filesystem::path _dir;
};

// Checks the non-zero defaults of the header. It is shared by the tests for an empty object, a
// refused file and a missing file, since the three must look alike to callers of the getters.
void ExpectDocumentedDefaults() {
    EXPECT_FLOAT_EQ(ConfigFactory::rankingMoveDuration(), 1.0f);
    EXPECT_EQ(ConfigFactory::rankingMoveEase(), Engine::Ease::OutSine);
    EXPECT_FLOAT_EQ(ConfigFactory::rankingEvadeDuration(), 0.3f);
    EXPECT_EQ(ConfigFactory::rankingEvadeEase(), Engine::Ease::OutSine);
    EXPECT_FLOAT_EQ(ConfigFactory::pkBattlePointDelay(), 1.0f);
    EXPECT_FLOAT_EQ(ConfigFactory::pkBattlePointDelayBetween(), 2.5f);
    EXPECT_FLOAT_EQ(ConfigFactory::pkBattlePointDelayResult(), 2.5f);
    EXPECT_FLOAT_EQ(ConfigFactory::pkBattleCompleteDelay(), 1.0f);
    EXPECT_FLOAT_EQ(ConfigFactory::photographFilterColorAlpha(), 0.4f);
}

TEST_F(ConfigAssets, FieldsLeftOutKeepTheirDefaultsAndUnknownKeysAreIgnored) {
    Write("ConfigFactory", R"({"_rankingEvadeDuration": 0.5, "_questDuration": 3600, "_somethingNew": [1, 2]})");
    // A non-null instance proves that the file was accepted despite the unknown key. Without this
    // check, the lines below that expect defaults would pass for a refused file too.
    ASSERT_NE(ConfigFactory::instance(), nullptr);
    EXPECT_FLOAT_EQ(ConfigFactory::rankingEvadeDuration(), 0.5f);
    EXPECT_DOUBLE_EQ(ConfigFactory::questDuration(), 3600.0);
    EXPECT_FLOAT_EQ(ConfigFactory::rankingMoveDuration(), 1.0f);
    EXPECT_EQ(ConfigFactory::rankingMoveEase(), Engine::Ease::OutSine);
    EXPECT_FLOAT_EQ(ConfigFactory::pkBattlePointDelayBetween(), 2.5f);
    EXPECT_FLOAT_EQ(ConfigFactory::photographFilterColorAlpha(), 0.4f);
    EXPECT_TRUE(ConfigFactory::rankingDatas().empty());
    EXPECT_TRUE(ConfigFactory::questGroups().empty());
}

TEST_F(ConfigAssets, AnEmptyObjectGivesEveryDocumentedDefault) {
    Write("ConfigFactory", "{}");
    // Separates an accepted empty object from a refused file, which would give the same values
    // through a null instance.
    ASSERT_NE(ConfigFactory::instance(), nullptr);
    ExpectDocumentedDefaults();
    EXPECT_EQ(Constant::DAILY_REWARD_COUNT, 7);
}

TEST_F(ConfigAssets, AuthoredValuesOfEveryKindAreRead) {
    Write("ConfigFactory", R"({
        "_rankingDatas": [{"_name": "Nguyễn Thảo", "_country": "vn", "_avatarIndex": 3, "_point": 900}],
        "_rankingPointRange": [110, 405],
        "_pkBattleComplimentEase": "OutBack",
        "_photographFilterColors": [[1, 1, 1], [1, 0.5, 0.25, 0.5]],
        "_pkCommentConfigs": [{"_vietnamese": "Đẹp quá!", "_english": "So pretty!", "_korean": "예쁘다!", "_japanese": "かわいい!"}],
        "_uiButtonSfx": "button_pop"})");
    ASSERT_NE(ConfigFactory::instance(), nullptr);
    ASSERT_EQ(ConfigFactory::rankingDatas().size(), 1u);
    // The constructor takes the points before the avatar index, the reverse of the order in the
    // JSON above: 900, then 3.
    EXPECT_EQ(ConfigFactory::rankingDatas()[0], RankingData("Nguyễn Thảo", "vn", 900, 3));
    EXPECT_EQ(ConfigFactory::rankingPointRange(), (IntRange{110, 405}));
    EXPECT_EQ(ConfigFactory::pkBattleComplimentEase(), Engine::Ease::OutBack);
    // A colour of three numbers gets alpha 1, while a fourth number is taken as the alpha, here
    // 0.5.
    EXPECT_EQ(ConfigFactory::photographFilterColors(),
              (std::vector<Engine::Color>{{1, 1, 1, 1}, {1, 0.5f, 0.25f, 0.5f}}));
    const auto& comment = ConfigFactory::pkCommentConfigs().at(0);
    EXPECT_EQ(comment.GetComment(PKCommentLanguage::Vietnamese), "Đẹp quá!");
    EXPECT_EQ(comment.GetComment(PKCommentLanguage::English), "So pretty!");
    EXPECT_EQ(comment.GetComment(PKCommentLanguage::Korean), "예쁘다!");
    EXPECT_EQ(comment.GetComment(PKCommentLanguage::Japanese), "かわいい!");
    // A language value that matches none of the four texts reads as empty text.
    EXPECT_EQ(comment.GetComment(static_cast<PKCommentLanguage>(4)), "");
    EXPECT_EQ(ConfigFactory::uiButtonSfxName(), "button_pop");
}

TEST_F(ConfigAssets, MalformedFilesAreRefusedWithALogLineAndTheDefaultsServe) {
    struct Case {
        const char* what;
        const char* text;
        const char* logged;   // expected in the log line besides the asset's name
    };
    // Each text breaks one rule, and the last column is the part of the log line that locates it.
    // List positions count from 0, so the bad second colour is reported as
    // _photographFilterColors[1]. The point value 99999999999 is refused because it exceeds the
    // largest 32-bit int, 2147483647.
    const std::vector<Case> cases = {
        {"cut-off JSON", R"({"_rankingMoveDuration": 2.0,)", "not a JSON object"},
        {"an array at the top", "[1, 2]", "not a JSON object"},
        {"a number as text", R"({"_rankingMoveDuration": "slow"})", "_rankingMoveDuration"},
        {"an unknown ease", R"({"_rankingMoveEase": "Wobbly"})", "_rankingMoveEase"},
        {"an ease by number", R"({"_rankingMoveEase": 2})", "_rankingMoveEase"},
        {"a colour component above 1", R"({"_photographFilterColors": [[1, 1, 1], [1, 2, 0]]})", "_photographFilterColors[1]"},
        {"a colour of two numbers", R"({"_photographFilterColors": [[1, 1]]})", "_photographFilterColors[0]"},
        {"a range upside down", R"({"_rankingPointRange": [405, 110]})", "_rankingPointRange"},
        {"a range with a hole", R"({"_rankingPointRange": [null, 110]})", "_rankingPointRange"},
        {"a rival's name as a number", R"({"_rankingDatas": [{"_name": "Ok"}, {"_name": 5}]})", "_rankingDatas[1]._name"},
        {"points beyond int", R"({"_rankingDatas": [{"_point": 99999999999}]})", "_rankingDatas[0]._point"},
        {"a quest group that is not a list", R"({"_questGroups": [{"_configs": 7}]})", "_questGroups[0]._configs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The instance is kept between reads, so each case has to drop the previous result before
        // its own text can be loaded.
        ResetConfigs();
        Write("ConfigFactory", c.text);
        // Has to exist before instance() is called, because that first read does the loading and
        // writes the log line.
        Platform::LogCapture log;
        EXPECT_EQ(ConfigFactory::instance(), nullptr);
        EXPECT_TRUE(log.Contains("config/ConfigFactory")) << log.text();
        EXPECT_TRUE(log.Contains(c.logged)) << log.text();
        // Some cases hold valid parts before the fault, such as the duration 2.0 in the cut-off
        // text. The default 1.0 must still be returned, which shows that nothing is taken over
        // from a refused file.
        ExpectDocumentedDefaults();
        // Covers the case whose first rival, "Ok", is valid and whose second is not: the list
        // stays empty instead of keeping one entry.
        EXPECT_TRUE(ConfigFactory::rankingDatas().empty());
    }
}

TEST_F(ConfigAssets, AMissingAssetGivesTheDefaults) {
    // Nothing was written, so the config folder is empty and the getters fall back to default
    // objects. The other asset types are checked for the same fallback: zero counts, empty lists
    // and empty names.
    EXPECT_EQ(ConfigFactory::instance(), nullptr);
    ExpectDocumentedDefaults();
    EXPECT_EQ(FactoryGacha::rollMaxCount(), 0);
    EXPECT_TRUE(FactoryGacha::rewardConfigs().empty());
    EXPECT_EQ(FactoryShop::GetCoinCount(0), 0);
    EXPECT_EQ(FactorySprite::GetAvatar(3), "");
    EXPECT_EQ(FactoryMaterial::uiGrayscale(), "");
    EXPECT_EQ(FactoryTemplate::uiNotificationText(), "");
}

TEST_F(ConfigAssets, TheFirstReadLoadsTheAssetAndLaterReadsKeepIt) {
    Write("FactoryGacha", R"({"_rollCost": 10, "_rollMaxCount": 6, "_rollFreeDuration": 600})");
    // This call loads the file, so it must come before the second Write().
    const FactoryGacha& first = FactoryGacha::Get();
    EXPECT_EQ(FactoryGacha::rollMaxCount(), 6);
    Write("FactoryGacha", R"({"_rollCost": 99, "_rollMaxCount": 99})");
    // The same address and the old cost of 10, not 99, show that the rewritten file was not read
    // again.
    EXPECT_EQ(&FactoryGacha::Get(), &first);
    EXPECT_EQ(FactoryGacha::rollCost(), 10);
    EXPECT_FLOAT_EQ(FactoryGacha::rollFreeDuration(), 600.0f);
}

TEST_F(ConfigAssets, QuestGroupsResolveTheirIdsAndLeaveOutUnknownOnes) {
    // Four quests cover the special cases: a negative id, which is valid, a target count of 0, and
    // id 7 used twice. The first group also names 404, which no quest has.
    Write("ConfigFactory", R"({
        "_quests": [
            {"_id": 7, "_description": "Take a photo", "_condition": 2, "_conditionCount": 1, "_rewardCount": 50},
            {"_id": -8, "_description": "Play 3 fashion battles", "_condition": 5, "_conditionCount": 3, "_rewardCount": 150},
            {"_id": 9, "_description": "Broken target", "_condition": 0, "_conditionCount": 0, "_rewardCount": 10},
            {"_id": 7, "_description": "A second quest 7", "_condition": 0, "_conditionCount": 1, "_rewardCount": 1}],
        "_questGroups": [{"_configs": [-8, 404, 7]}, {"_configs": [9]}]})");
    // Started before the first questGroups() call, since the warnings are written only while the
    // groups are being resolved.
    Platform::LogCapture log;
    const auto& groups = ConfigFactory::questGroups();
    ASSERT_EQ(groups.size(), 2u);
    // Three ids give two quests: 404 is dropped and the others keep their authored order, -8 and
    // then 7. The assertion also guards the indexing below.
    ASSERT_EQ(groups[0].configs().size(), 2u);
    EXPECT_EQ(groups[0].configs()[0]->description(), "Play 3 fashion battles");
    EXPECT_EQ(groups[0].configs()[0]->condition(), QuestCondition::PlayPK);
    EXPECT_EQ(groups[0].configs()[1]->description(), "Take a photo") << "a repeated id keeps its first quest";
    // The authored id list is left as it was, including 404; only the resolved list is shortened.
    EXPECT_EQ(groups[0].configIds(), (std::vector<int>{-8, 404, 7}));
    EXPECT_EQ(groups[1].configs().at(0)->conditionCount(), 1) << "a target below 1 reads as 1";
    EXPECT_TRUE(log.Contains("quest 404")) << log.text();
    EXPECT_TRUE(log.Contains("quest id 7 is used twice")) << log.text();
    EXPECT_TRUE(log.Contains("quest 9 has a target count of 0")) << log.text();

    // Empties the capture so that only output of the second call could show up in the check.
    log.Clear();
    ConfigFactory::questGroups();
    EXPECT_EQ(log.text(), "") << "the groups are resolved once";
    // Compares addresses: the look-up and the group point at the same quest object, not at equal
    // copies.
    EXPECT_EQ(ConfigFactory::FindQuest(-8), groups[0].configs()[0]);
    EXPECT_EQ(ConfigFactory::FindQuest(404), nullptr);
}

TEST_F(ConfigAssets, ShopListsAreReadClampedToTheirEnds) {
    Write("FactoryShop", R"({"_coinCounts": [100, 200, 300], "_coinRewardCounts": [100, 200],
                             "_coinRewardTime": [60, 300], "_coinRewardRefreshTime": 86400})");
    // With three entries the valid indexes are 0 to 2. Anything below reads the first entry, so -5
    // gives 100, and anything above reads the last, so 3 and 1000 give 300.
    const std::vector<std::pair<long, int>> counts = {{-5, 100}, {-1, 100}, {0, 100}, {1, 200}, {2, 300}, {3, 300}, {1000, 300}};
    for (const auto& [index, expected] : counts) EXPECT_EQ(FactoryShop::GetCoinCount(index), expected) << index;
    // This list has only two entries, so index 7 ends at index 1, which holds 200.
    EXPECT_EQ(FactoryShop::GetCoinRewardCount(7), 200);
    EXPECT_EQ(FactoryShop::GetCoinRewardCount(-1), 100);
    EXPECT_DOUBLE_EQ(FactoryShop::GetCoinRewardTime(1), 300.0);
    EXPECT_DOUBLE_EQ(FactoryShop::GetCoinRewardTime(5), 300.0);
    EXPECT_DOUBLE_EQ(FactoryShop::GetCoinRewardTime(-2), 60.0);
    EXPECT_EQ(FactoryShop::GetCoinPrice(0), 0) << "a list the file leaves out reads 0";
    EXPECT_DOUBLE_EQ(FactoryShop::coinRewardRefreshTime(), 86400.0);
}

TEST_F(ConfigAssets, AvatarsAreReadClampedToTheList) {
    Write("FactorySprite", R"({"_avatars": ["avatar_00", "avatar_01", "avatar_02"]})");
    // Index -1 is raised to 0, and 30 is lowered to 2, the last of the three avatars.
    EXPECT_EQ(FactorySprite::GetAvatar(-1), "avatar_00");
    EXPECT_EQ(FactorySprite::GetAvatar(1), "avatar_01");
    EXPECT_EQ(FactorySprite::GetAvatar(30), "avatar_02");
}

TEST(ConfigValues, WrittenValuesReadBackTheSame) {
    // These components are exact in binary, so the float values compare equal to the numbers
    // parsed from JSON.
    const ConfigColor colour{Engine::Color(1, 0.5f, 0.25f, 0.75f)};
    EXPECT_EQ(Engine::ToJson(colour), nlohmann::json::parse("[1, 0.5, 0.25, 0.75]"));
    ConfigColor colourBack;
    Engine::FromJson(Engine::ToJson(colour), colourBack);
    EXPECT_EQ(colourBack, colour);

    // Eases are written by name, matching the reader, which refuses an ease given as a number.
    EXPECT_EQ(Engine::ToJson(ConfigEase{Engine::Ease::OutBack}), "OutBack");
    ConfigEase easeBack;
    Engine::FromJson(Engine::ToJson(ConfigEase{Engine::Ease::InOutQuart}), easeBack);
    EXPECT_EQ(easeBack.value, Engine::Ease::InOutQuart);

    IntRange rangeBack;
    // A range crossing zero checks that the negative lower end survives the round trip.
    Engine::FromJson(Engine::ToJson(IntRange{-3, 3}), rangeBack);
    EXPECT_EQ(rangeBack, (IntRange{-3, 3}));
}

TEST(GachaRewardConfig, TextFormShowsChanceTypeAndCount) {
    // Chances print without padding zeros: 35 stays "35" and 2.5 stays "2.5". The 0.1f case
    // matters because that float is not exactly 0.1, yet the text must not show the extra digits.
    EXPECT_EQ(GachaMachineRewardConfig(35, GachaMachineRewardType::Coin, 100).ToString(), "(35%) Coin - 100");
    EXPECT_EQ(GachaMachineRewardConfig(2.5f, GachaMachineRewardType::CostumeSet, 0).ToString(), "(2.5%) CostumeSet - 0");
    EXPECT_EQ(GachaMachineRewardConfig(0.1f, GachaMachineRewardType::Spin, 2).ToString(), "(0.1%) Spin - 2");
    const std::vector<GachaMachineRewardConfig> table = {
        {50, GachaMachineRewardType::Coin, 100}, {30, GachaMachineRewardType::Spin, 1}, {20, GachaMachineRewardType::Costume, 1}};
    // The chances add up as 50 + 30 + 20 = 100, and an empty table sums to 0.
    EXPECT_FLOAT_EQ(GachaMachineRewardConfig::TotalChance(table), 100.0f);
    EXPECT_FLOAT_EQ(GachaMachineRewardConfig::TotalChance({}), 0.0f);
}

}  // namespace
}  // namespace Game
