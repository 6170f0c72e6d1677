#pragma once
// The places in the game that ask for adverts. The text sent with a request is the value's
// name with every letter in lower case ("Quest_Button_Close" -> "quest_button_close").
// The numbers are stored in screen layout data and never change.
#include <string>

namespace Game {

// Interstitial places: closing a screen or pressing certain buttons.
enum class AdsInterPlacement : int {
    Unset = 0,
    Avatar_Maker_Button_Photo = 1,
    Avatar_Maker_Button_Random = 2,
    Avatar_Maker_Button_Reset = 3,
    Photograph_Button_Home = 101,
    Photograph_Button_Flip = 102,
    Photograph_Button_Filter = 103,
    Archive_Button_Exit = 201,
    Profile_Button_Close = 301,
    Costume_Choice_Button_Tab = 401,
    Costume_Choice_Button_Item = 402,
    Costume_Choice_Unlock_Button_Cancel = 403,
    Costume_Choice_Exit_PK = 404,
    Costume_Choice_Exit_Cosplay = 405,
    Costume_Choice_Exit_Wardrobe = 406,
    Costume_Choice_Button_Cosplay_Confirm = 407,
    Costume_Choice_Short_Coin_Gacha = 408,
    Costume_Choice_Short_Coin_Shop = 409,
    Costume_Choice_Short_Coin_Close = 410,
    Costume_Choice_Item_Unlock = 411,
    Shop_Button_Close = 501,
    Home_Tap_Character = 601,
    PK_Battle_Button_Plus = 701,
    PK_Complete_Before = 702,
    PK_Complete_After = 703,
    Quest_Button_Close = 801,
    Settings_Button_Close = 901,
    Gacha_Button_Close = 1001,
    Gacha_Button_Roll = 1002,
    Gacha_Button_Info = 1003,
    Cosplay_Selection_Button_Close = 1101,
    Daily_Reward_Button_Close = 1201,
    Milestone_Button_Close = 1301,
};

// Rewarded places: the player chooses to watch an advert for a reward.
enum class AdsRewardPlacement : int {
    Unset = 0,
    Costume_Choice_Button_Unlock = 1,
    Costume_Choice_Color_Button_Unlock = 2,
    Costume_Choice_Button_Shuffle = 3,
    Costume_Choice_Button_Reset = 4,
    PK_Complete_Button_Spin = 101,
    Home_Button_Coin = 201,
    Photograph_Button_Get_Pose = 301,
    Photograph_Button_Get_Theme = 302,
    Daily_Reward_Button_Double = 401,
    Reward_Skin_Button_Get = 501,
    Quest_Button_Complete = 601,
    Shop_Reward_Skin_Button_Get = 701,
    Shop_Button_Coin = 702,
    Gift_Button_Get = 801,
    Gacha_Machine_Button_Get_Roll = 901,
    Cosplay_Selection_Button = 1001,
};

// The request text of a place. A number that names no value answers its decimal digits
// (never sent by the game's own data; kept readable in logs).
std::string PlacementText(AdsInterPlacement placement);
std::string PlacementText(AdsRewardPlacement placement);

}  // namespace Game
