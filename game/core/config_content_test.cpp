// The authored configuration under assets/config: it loads, and its content keeps the rules the
// screens rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/render/font.h"
#include "framework/audio/audio_config.h"
#include "game/core/config_factory.h"
#include "game/core/factory_gacha.h"
#include "game/core/factory_material.h"
#include "game/core/factory_shop.h"
#include "game/core/factory_sprite.h"
#include "game/core/factory_template.h"

namespace Game {
namespace {

// Reads the real assets folder; every test starts from unloaded assets.
class AuthoredConfig : public ::testing::Test {
protected:
    // Resets on both sides of a test: before, so that an asset cached by another test is not read
    // in place of the real file; after, so that nothing loaded here reaches the next one.
    AuthoredConfig() { Reset(); }
    ~AuthoredConfig() override { Reset(); }
    static void Reset() {
        ConfigFactory::ResetForTests();
        FactoryGacha::ResetForTests();
        FactoryShop::ResetForTests();
        FactorySprite::ResetForTests();
        FactoryMaterial::ResetForTests();
        FactoryTemplate::ResetForTests();
    }
};

TEST_F(AuthoredConfig, EveryAssetLoads) {
    EXPECT_NE(ConfigFactory::instance(), nullptr);
    EXPECT_NE(FactoryGacha::instance(), nullptr);
    EXPECT_NE(FactoryShop::instance(), nullptr);
    EXPECT_NE(FactorySprite::instance(), nullptr);
    EXPECT_NE(FactoryMaterial::instance(), nullptr);
    EXPECT_NE(FactoryTemplate::instance(), nullptr);
    // A file that loads may still lack fields, which then keep their defaults, so a few values are
    // checked as well.
    EXPECT_FALSE(FactoryMaterial::uiGrayscale().empty());
    EXPECT_FALSE(FactoryTemplate::uiNotificationText().empty());
    EXPECT_NE(ConfigFactory::uiButtonSfx(), nullptr) << "the button sound names an audio config that exists";
}

TEST_F(AuthoredConfig, RankingTableIsStrictlyDescendingWithRoomAboveAnyRealisticScore) {
    ASSERT_NE(ConfigFactory::instance(), nullptr);
    const auto& rivals = ConfigFactory::rankingDatas();
    // The rank milestones count down from rank 1000, so the table fills them.
    ASSERT_GE(rivals.size(), 1000u);
    // The strict comparison also rules out ties, so no two rivals share a score.
    for (size_t i = 1; i < rivals.size(); ++i)
        ASSERT_GT(rivals[i - 1].point(), rivals[i].point()) << "rows " << i - 1 << " and " << i;
    // The table is descending, so a positive last row means every row is positive.
    EXPECT_GT(rivals.back().point(), 0);
    // A battle pays at most 300 × 1.35 points (the best win); the top of the table stays out of
    // reach for tens of thousands of battles.
    constexpr int BEST_BATTLE = 405;
    // 50,000 × 405 = 20,250,000 points, which still fits an int.
    EXPECT_GT(rivals.front().point(), 50'000 * BEST_BATTLE);
    // A first battle climbs a little, without flying past most of the table.
    const int afterFirstWin = BEST_BATTLE;
    // A tie counts as passed: a rival with 405 points is counted, one with 406 is not. The two
    // checks below accept 1 to 99 rivals.
    const auto passed = std::count_if(rivals.begin(), rivals.end(), [&](const RankingData& r) { return r.point() <= afterFirstWin; });
    EXPECT_LT(passed, 100) << "rivals passed by the first battle";
    EXPECT_GT(passed, 0) << "the first battle climbs a little";
}

TEST_F(AuthoredConfig, RivalsHaveUniqueNamesCountryCodesAndAvatarsThatExist) {
    const auto& rivals = ConfigFactory::rankingDatas();
    // Converted to int to match the signed avatar index, which is checked from below as well.
    const auto avatarCount = static_cast<int>(FactorySprite::avatars().size());
    ASSERT_GT(avatarCount, 0);
    std::set<std::string> names, countries;
    for (const RankingData& rival : rivals) {
        SCOPED_TRACE(rival.name());
        EXPECT_FALSE(rival.name().empty());
        // size() counts bytes, so a name with accented or Asian letters reaches the limit with
        // fewer than 40 letters.
        EXPECT_LE(rival.name().size(), 40u);
        EXPECT_TRUE(names.insert(rival.name()).second) << "repeated name";
        // Fatal, because the next check reads characters 0 and 1.
        ASSERT_EQ(rival.country().size(), 2u);
        // The casts matter: islower is undefined for a negative char, which a non-ASCII byte can
        // be.
        EXPECT_TRUE(std::islower(static_cast<unsigned char>(rival.country()[0])) &&
                    std::islower(static_cast<unsigned char>(rival.country()[1])));
        countries.insert(rival.country());
        EXPECT_GE(rival.avatarIndex(), 0);
        EXPECT_LT(rival.avatarIndex(), avatarCount);
    }
    EXPECT_GE(countries.size(), 25u) << "rivals from many countries";
    EXPECT_TRUE(countries.count("vn") && countries.count("kr") && countries.count("jp") && countries.count("us"));
}

TEST_F(AuthoredConfig, AudienceCommentsExistInEveryLanguage) {
    const auto& comments = ConfigFactory::pkCommentConfigs();
    ASSERT_GE(comments.size(), 40u);
    for (auto language : {PKCommentLanguage::Vietnamese, PKCommentLanguage::English, PKCommentLanguage::Korean,
                          PKCommentLanguage::Japanese}) {
        SCOPED_TRACE(static_cast<int>(language));
        // A fresh set for each language, so the same text may serve two languages but may not
        // repeat within one.
        std::set<std::string> seen;
        for (const auto& comment : comments) {
            const std::string& text = comment.GetComment(language);
            EXPECT_FALSE(text.empty());
            // The limit is in bytes. Korean and Japanese letters usually take three each, so 90
            // bytes hold about 30 of them.
            EXPECT_LE(text.size(), 90u) << text << ": a feed row holds a short line";
            EXPECT_TRUE(seen.insert(text).second) << "repeated comment: " << text;
        }
    }
}

// Decodes UTF-8 (the asset loader has already checked that it is valid JSON text).
std::vector<uint32_t> CodePoints(const std::string& text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The first byte tells how many bytes the letter takes: below 0x80 one, below 0xE0 two,
        // below 0xF0 three, otherwise four.
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // Strips the length bits from the first byte; the mask is 0x1F, 0x0F or 0x07 for two,
        // three or four bytes. For C3 A9 this leaves 3, and the next line makes 3 × 64 + 0x29 =
        // 233, which is U+00E9.
        uint32_t cp = length == 1 ? c : c & (0x3F >> (length - 1));
        // Each following byte adds its low six bits. The bound on i + k keeps a letter cut off at
        // the end from reading past the text.
        for (int k = 1; k < length && i + k < text.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += length;
    }
    return out;
}

TEST_F(AuthoredConfig, EveryAuthoredLetterHasAGlyphInTheGameFont) {
    const Engine::FontPtr font = Engine::Font::Default();
    // Fonts depend on the machine, so a missing one skips the test and does not fail it.
    if (!font) GTEST_SKIP() << "no default font on this machine";
    ASSERT_GT(font->Height(32), 0);
    // A set, so that a letter used in many texts is checked, and reported, once.
    std::set<uint32_t> letters;
    for (const auto& rival : ConfigFactory::rankingDatas())
        for (uint32_t cp : CodePoints(rival.name())) letters.insert(cp);
    for (const auto& comment : ConfigFactory::pkCommentConfigs())
        for (auto language : {PKCommentLanguage::Vietnamese, PKCommentLanguage::English, PKCommentLanguage::Korean,
                              PKCommentLanguage::Japanese})
            for (uint32_t cp : CodePoints(comment.GetComment(language))) letters.insert(cp);
    for (const auto& quest : ConfigFactory::quests())
        for (uint32_t cp : CodePoints(quest.description())) letters.insert(cp);
    for (uint32_t cp : letters) EXPECT_TRUE(font->HasGlyph(cp)) << "U+" << std::hex << cp;
}

TEST_F(AuthoredConfig, QuestGroupsNameExistingQuestsThatSomethingCounts) {
    const auto& quests = ConfigFactory::quests();
    const auto& groups = ConfigFactory::questGroups();
    ASSERT_FALSE(quests.empty());
    ASSERT_FALSE(groups.empty()) << "group selection takes an element of the list";
    std::set<int> ids;
    for (const QuestConfig& quest : quests) {
        SCOPED_TRACE(quest.description());
        EXPECT_TRUE(ids.insert(quest.id()).second) << "repeated quest id " << quest.id();
        EXPECT_FALSE(quest.description().empty());
        // Compared as a number against the enum's bounds. InteractCharacter serves as the highest
        // value, so a condition added after it needs this bound moved.
        const int condition = static_cast<int>(quest.condition());
        EXPECT_TRUE(condition >= 0 && condition <= static_cast<int>(QuestCondition::InteractCharacter));
        // Nothing in the game reports a battle win.
        EXPECT_NE(quest.condition(), QuestCondition::WinPK);
        EXPECT_GE(quest.conditionCount(), 1);
        EXPECT_GT(quest.rewardCount(), 0);
    }
    std::set<int> used;
    for (size_t g = 0; g < groups.size(); ++g) {
        SCOPED_TRACE("group " + std::to_string(g));
        const auto& group = groups[g];
        EXPECT_FALSE(group.configIds().empty());
        for (int id : group.configIds()) EXPECT_TRUE(ids.count(id)) << "group names quest " << id;
        // Compares the resolved quests with the listed ids; a difference means that some id did
        // not yield exactly one quest.
        EXPECT_EQ(group.configs().size(), group.configIds().size());
        // The set drops repeats: ids 3, 3, 5 give a set of two against a list of three, and the
        // check fails.
        std::set<int> inGroup(group.configIds().begin(), group.configIds().end());
        EXPECT_EQ(inGroup.size(), group.configIds().size()) << "a quest appears once per group";
        used.insert(inGroup.begin(), inGroup.end());
        // The quest popup has five rows.
        EXPECT_LE(group.configIds().size(), 5u);
    }
    // Equality works both ways: no quest is left out of the groups, and no group names an id that
    // does not exist.
    EXPECT_EQ(used, ids) << "every quest is offered by some group";
    EXPECT_GT(ConfigFactory::questDuration(), 0.0);
}

TEST_F(AuthoredConfig, GachaOddsTablesSumToOneHundredPercent) {
    ASSERT_NE(FactoryGacha::instance(), nullptr);
    const auto& main = FactoryGacha::rewardConfigs();
    const auto& backup = FactoryGacha::rewardConfigsBackup();
    ASSERT_FALSE(main.empty());
    ASSERT_FALSE(backup.empty());
    // Compared with a tolerance, since a sum of float percentages need not come to exactly 100.
    EXPECT_NEAR(GachaMachineRewardConfig::TotalChance(main), 100.0f, 1e-3f);
    EXPECT_NEAR(GachaMachineRewardConfig::TotalChance(backup), 100.0f, 1e-3f);
    for (const auto& row : main) {
        SCOPED_TRACE(row.ToString());
        EXPECT_GT(row.chance(), 0.0f);
        EXPECT_TRUE(row.type() >= GachaMachineRewardType::Coin && row.type() <= GachaMachineRewardType::CostumeSet);
        // A costume set is exempt from the count rule; coins and the other rewards must pay at
        // least one.
        if (row.type() != GachaMachineRewardType::CostumeSet) {
            EXPECT_GT(row.count(), 0);
        }
    }
    // The backup serves when no costume can be won: it pays coins and rolls only.
    for (const auto& row : backup) {
        SCOPED_TRACE(row.ToString());
        EXPECT_GT(row.chance(), 0.0f);
        EXPECT_TRUE(row.type() == GachaMachineRewardType::Coin || row.type() == GachaMachineRewardType::Spin);
        EXPECT_GT(row.count(), 0);
    }
    EXPECT_GT(FactoryGacha::rollCost(), 0);
    // Two is the smallest stock whose half is still a whole roll.
    EXPECT_GE(FactoryGacha::rollMaxCount(), 2) << "a new player starts with half of the stock";
    EXPECT_GT(FactoryGacha::rollFreeDuration(), 0.0f);
}

TEST_F(AuthoredConfig, ShopTablesAreFilledAndMatchInLength) {
    ASSERT_FALSE(FactoryShop::coinCounts().empty());
    // The two lists are read by the same index, a price for each coin count, so their lengths must
    // agree.
    EXPECT_EQ(FactoryShop::coinPrices().size(), FactoryShop::coinCounts().size());
    ASSERT_FALSE(FactoryShop::coinRewardCounts().empty());
    EXPECT_EQ(FactoryShop::coinRewardTime().size(), FactoryShop::coinRewardCounts().size());
    // is_sorted accepts equal neighbours: this demands that the packs never shrink, not that they
    // all differ.
    EXPECT_TRUE(std::is_sorted(FactoryShop::coinCounts().begin(), FactoryShop::coinCounts().end()));
    for (size_t i = 0; i < FactoryShop::coinCounts().size(); ++i) {
        EXPECT_GT(FactoryShop::coinCounts()[i], 0);
        EXPECT_GT(FactoryShop::coinPrices()[i], 0);
    }
    // Zero is allowed here, for a reward without a wait, while the refresh time below must be
    // positive.
    for (double t : FactoryShop::coinRewardTime()) EXPECT_GE(t, 0.0);
    EXPECT_GT(FactoryShop::coinRewardRefreshTime(), 0.0);
}

TEST_F(AuthoredConfig, TimingsAndFiltersAreSet) {
    EXPECT_GT(ConfigFactory::dailyRewardDuration(), 0.0);
    EXPECT_GT(ConfigFactory::pkBattleComplimentDuration(), 0.0f);
    EXPECT_GT(ConfigFactory::pkBattleComplimentFadeDuration(), 0.0f);
    // The badge fades before the next point step shows a new one.
    EXPECT_LT(ConfigFactory::pkBattleComplimentDelay() + ConfigFactory::pkBattleComplimentDuration() +
                  ConfigFactory::pkBattleComplimentFadeDelay() + ConfigFactory::pkBattleComplimentFadeDuration(),
              ConfigFactory::pkBattlePointDelayBetween());
    const auto filters = ConfigFactory::photographFilterColors();
    ASSERT_GE(filters.size(), 2u) << "filter 0 means none; the others are choices";
    std::set<std::vector<float>> distinct;
    // The components go into a vector because vectors have an ordering, which a set needs. Alpha
    // is included, so two colours that differ only in alpha count as distinct.
    for (const auto& c : filters) distinct.insert({c.r, c.g, c.b, c.a});
    EXPECT_EQ(distinct.size(), filters.size());
    const IntRange range = ConfigFactory::rankingPointRange();
    // Strict, so a range of a single value is refused too.
    EXPECT_LT(range.min, range.max);
}

}  // namespace
}  // namespace Game
