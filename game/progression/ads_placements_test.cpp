/*
 * Checks the request texts of both kinds of place, the yes and no suffixes that AdsHelper adds,
 * and the fallback for unnamed numbers, all in one table of actual and expected strings.
 */
#include "game/progression/ads_placements.h"

#include <gtest/gtest.h>

#include "game/progression/ads_helper.h"

namespace Game {
namespace {

TEST(AdsPlacementTest, RequestTextsAreTheLowerCaseNames) {
    // Holds the finished text rather than the place, so that results from both enums and from
    // ConfirmPlacementText fit in the same table.
    struct Case {
        std::string text;
        std::string expected;
    };
    // The calls run while the table is being filled; the loop below just compares strings. The
    // enum's underlying type is fixed as int, so casting 4242 to it is well defined.
    const Case cases[] = {
        {PlacementText(AdsRewardPlacement::Daily_Reward_Button_Double), "daily_reward_button_double"},
        {PlacementText(AdsRewardPlacement::Gift_Button_Get), "gift_button_get"},
        {PlacementText(AdsRewardPlacement::Cosplay_Selection_Button), "cosplay_selection_button"},
        {PlacementText(AdsRewardPlacement::PK_Complete_Button_Spin), "pk_complete_button_spin"},
        {PlacementText(AdsInterPlacement::Quest_Button_Close), "quest_button_close"},
        {PlacementText(AdsInterPlacement::Milestone_Button_Close), "milestone_button_close"},
        {PlacementText(AdsInterPlacement::Avatar_Maker_Button_Photo), "avatar_maker_button_photo"},
        {PlacementText(AdsInterPlacement::Costume_Choice_Item_Unlock), "costume_choice_item_unlock"},
        {AdsHelper::ConfirmPlacementText(AdsInterPlacement::Costume_Choice_Exit_PK, true), "costume_choice_exit_pk_button_yes"},
        {AdsHelper::ConfirmPlacementText(AdsInterPlacement::Costume_Choice_Exit_Wardrobe, false),
         "costume_choice_exit_wardrobe_button_no"},
        // A number no value names (bad screen data) stays readable in the logs.
        {PlacementText(static_cast<AdsInterPlacement>(4242)), "4242"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports all the wrong rows.
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

}  // namespace
}  // namespace Game
