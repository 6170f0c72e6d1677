/*
 * Maps each advert place to its request text through two switches, one per enum, whose cases a
 * macro builds from the enumerator names. The text therefore follows the spelling in the header,
 * and renaming an enumerator changes what is sent. A new enumerator needs a line in the matching
 * list here, or its number is sent instead.
 */
#include "game/progression/ads_placements.h"

#include <cctype>

namespace Game {

namespace {

std::string Lower(const char* name) {
    std::string text(name);
    // The cast to unsigned char matters: std::tolower is undefined for negative values other than
    // EOF, which a plain char can hold.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::string PlacementText(AdsInterPlacement placement) {
    switch (placement) {
// The macro uses its argument twice, as the case label and, through #, as a string:
// Quest_Button_Close becomes the case for 801 and returns "quest_button_close". It is undefined
// after the list so that the other overload can define it for its own enum.
#define CC_PLACEMENT(name) \
    case AdsInterPlacement::name: \
        return Lower(#name);
        // There is no default case, so compilers that check switches over enums can warn about an
        // enumerator left out. Two enumerators with the same number would not compile, as their
        // case labels would clash.
        CC_PLACEMENT(Unset)
        CC_PLACEMENT(Avatar_Maker_Button_Photo)
        CC_PLACEMENT(Avatar_Maker_Button_Random)
        CC_PLACEMENT(Avatar_Maker_Button_Reset)
        CC_PLACEMENT(Photograph_Button_Home)
        CC_PLACEMENT(Photograph_Button_Flip)
        CC_PLACEMENT(Photograph_Button_Filter)
        CC_PLACEMENT(Archive_Button_Exit)
        CC_PLACEMENT(Profile_Button_Close)
        CC_PLACEMENT(Costume_Choice_Button_Tab)
        CC_PLACEMENT(Costume_Choice_Button_Item)
        CC_PLACEMENT(Costume_Choice_Unlock_Button_Cancel)
        CC_PLACEMENT(Costume_Choice_Exit_PK)
        CC_PLACEMENT(Costume_Choice_Exit_Cosplay)
        CC_PLACEMENT(Costume_Choice_Exit_Wardrobe)
        CC_PLACEMENT(Costume_Choice_Button_Cosplay_Confirm)
        CC_PLACEMENT(Costume_Choice_Short_Coin_Gacha)
        CC_PLACEMENT(Costume_Choice_Short_Coin_Shop)
        CC_PLACEMENT(Costume_Choice_Short_Coin_Close)
        CC_PLACEMENT(Costume_Choice_Item_Unlock)
        CC_PLACEMENT(Shop_Button_Close)
        CC_PLACEMENT(Home_Tap_Character)
        CC_PLACEMENT(PK_Battle_Button_Plus)
        CC_PLACEMENT(PK_Complete_Before)
        CC_PLACEMENT(PK_Complete_After)
        CC_PLACEMENT(Quest_Button_Close)
        CC_PLACEMENT(Settings_Button_Close)
        CC_PLACEMENT(Gacha_Button_Close)
        CC_PLACEMENT(Gacha_Button_Roll)
        CC_PLACEMENT(Gacha_Button_Info)
        CC_PLACEMENT(Cosplay_Selection_Button_Close)
        CC_PLACEMENT(Daily_Reward_Button_Close)
        CC_PLACEMENT(Milestone_Button_Close)
#undef CC_PLACEMENT
    }
    // Reached by numbers without a case, for example 4242, which gives "4242".
    return std::to_string(static_cast<int>(placement));
}

// The two enums reuse numbers, so the argument's type decides the text: 101 is
// "photograph_button_home" as an interstitial place and "pk_complete_button_spin" as a rewarded
// one.
std::string PlacementText(AdsRewardPlacement placement) {
    switch (placement) {
#define CC_PLACEMENT(name) \
    case AdsRewardPlacement::name: \
        return Lower(#name);
        CC_PLACEMENT(Unset)
        CC_PLACEMENT(Costume_Choice_Button_Unlock)
        CC_PLACEMENT(Costume_Choice_Color_Button_Unlock)
        CC_PLACEMENT(Costume_Choice_Button_Shuffle)
        CC_PLACEMENT(Costume_Choice_Button_Reset)
        CC_PLACEMENT(PK_Complete_Button_Spin)
        CC_PLACEMENT(Home_Button_Coin)
        CC_PLACEMENT(Photograph_Button_Get_Pose)
        CC_PLACEMENT(Photograph_Button_Get_Theme)
        CC_PLACEMENT(Daily_Reward_Button_Double)
        CC_PLACEMENT(Reward_Skin_Button_Get)
        CC_PLACEMENT(Quest_Button_Complete)
        CC_PLACEMENT(Shop_Reward_Skin_Button_Get)
        CC_PLACEMENT(Shop_Button_Coin)
        CC_PLACEMENT(Gift_Button_Get)
        CC_PLACEMENT(Gacha_Machine_Button_Get_Roll)
        CC_PLACEMENT(Cosplay_Selection_Button)
#undef CC_PLACEMENT
    }
    return std::to_string(static_cast<int>(placement));
}

}  // namespace Game
