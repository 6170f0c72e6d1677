/*
 * Plays the costume screen through presses, taps and bus events and checks what the unlock panel
 * does with the outfit, the coins and the pop-ups. A table covers how mode, price, remote setting
 * and purse choose the path for one locked hat; the single tests follow the ways a waiting panel
 * can end, the preview and the shortage pop-up. Where a test calls OwnAll, SetPrice comes after
 * it, since the priced item has to end up locked again.
 */
#include "game/wardrobe/costume_choice_unlock.h"

#include <gtest/gtest.h>

#include "framework/popup/ui_popup_behaviour.h"
#include "game/catalogue/quest_condition.h"
#include "game/core/data_resources.h"
#include "game/wardrobe/choice_test_support.h"
#include "game/wardrobe/costume_choice_coin_short.h"
#include "game/wardrobe/costume_choice_unlock_preview.h"

namespace Game {
namespace {

using ChoiceTesting::ChoiceTest;
using ChoiceTesting::Mode;
using Engine::GameObject;
using T = CostumeType;
using Zintra::Framework::UIPopupBehaviour;

// Both items go in the hat slot, so wearing one replaces the other and Worn(T::Hat) tells which
// side of a decision won.
constexpr const char* LOCKED = "moss/hood";
constexpr const char* OWNED = "hat/beret_red";   // worn by the default outfit
constexpr const char* UNLOCK_PANEL = "Dressing/Panel/Unlock";

// An ASSERT leaves just this function: a config that fails to parse is recorded as a failure, but
// the calling test runs on.
void UseSkipSetting(bool on) {
    auto config = Zintra::Sdk::RemoteConfig::FromValues({{"enableSkipRewardConfirm", on ? "true" : "false"}});
    ASSERT_TRUE(config);
    Zintra::Sdk::RemoteConfig::SetConfig(*config);
}

// Null when the top pop-up is of another type, even if a Popup lies beneath it.
template <class Popup>
Popup* Top() {
    return dynamic_cast<Popup*>(UIPopupBehaviour::top());
}

// The fields up to grant set the scene; those from adverts on are what the test expects after one
// press on the locked hat.
struct UnlockCase {
    const char* name;
    Mode mode;
    CostumePrice price;
    bool skip;         // remote setting enableSkipRewardConfirm
    int coins;
    bool grant;        // the rewarded advert's answer
    int adverts;       // rewarded adverts shown
    bool waiting;      // the panel waits for the player
    bool owned;        // afterwards
    int coinsAfter;
    const char* worn;  // hat worn afterwards
    bool shortage;     // the coin-shortage pop-up opened
};

class CostumeChoiceUnlockPath : public ChoiceTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(CostumeChoiceUnlockPath, PickOfALockedItemFollowsTheRuleOfItsModeAndPrice) {
    const UnlockCase& c = GetParam();
    OwnAll();
    SetPrice(LOCKED, c.price);
    UseSkipSetting(c.skip);
    DataResources::coin().setValue(c.coins);
    ads->grant = c.grant;
    Open(c.mode);

    PressItem(LOCKED);

    EXPECT_EQ(ads->rewardedShown, c.adverts);
    EXPECT_EQ(Unlock().isWaiting(), c.waiting);
    EXPECT_EQ(At(UNLOCK_PANEL).activeSelf(), c.waiting);
    EXPECT_EQ(At("Dressing/Panel/Items").activeSelf(), !c.waiting) << "the list hides while the panel waits";
    EXPECT_EQ(C(LOCKED)->isUnlocked(), c.owned);
    EXPECT_EQ(DataResources::coin().value(), c.coinsAfter);
    EXPECT_EQ(Worn(T::Hat), c.worn);
    EXPECT_EQ(Top<CostumeChoiceCoinShort>() != nullptr, c.shortage);
    if (c.waiting) {
        // A waiting panel offers the advert whatever the price type, but coins just for a Coin
        // price.
        EXPECT_EQ(At(UNLOCK_PANEL + std::string("/BtnCoin")).activeSelf(), c.price.type() == CostumePrice::Type::Coin);
        EXPECT_TRUE(At(UNLOCK_PANEL + std::string("/BtnAdReward")).activeSelf());
        EXPECT_FALSE(At("Dressing/BtnReset").GetComponent<Engine::UI::Button>()->interactable()) << "other buttons wait too";
    }
}

// One price for the coin cases keeps the sums plain: 1000 coins leave 700, 500 leave 200, and 299
// are one short.
const CostumePrice COIN_300{CostumePrice::Type::Coin, 300};

// Several rows differ from a neighbour in one respect, such as the wardrobe coin pair, where the
// skip setting alone turns an advert into a purchase. In rows with no advert, grant has no effect.
// A waiting row still expects the locked hat to be worn, because the item stays on while the
// player decides. The last argument takes the test name from the row, so names must be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, CostumeChoiceUnlockPath,
    ::testing::Values(
        //          name                               mode            price                  skip  coins grant ads wait  owned  after worn    short
        UnlockCase{"RewardSkipGranted", Mode::Cosplay, CostumePrice::reward(), true, 0, true, 1, false, true, 0, LOCKED, false},
        UnlockCase{"RewardSkipRefusedPutsBackTheOwnedHat", Mode::Cosplay, CostumePrice::reward(), true, 0, false, 1, false, false, 0,
                   OWNED, false},
        UnlockCase{"RewardWithoutSkipWaits", Mode::Wardrobe, CostumePrice::reward(), false, 0, true, 0, true, false, 0, LOCKED, false},
        UnlockCase{"WardrobeCoinSkipUsesTheAdvert", Mode::Wardrobe, COIN_300, true, 1000, true, 1, false, true, 1000, LOCKED, false},
        UnlockCase{"WardrobeCoinWithoutSkipBuysAtOnce", Mode::Wardrobe, COIN_300, false, 1000, true, 0, false, true, 700, LOCKED, false},
        UnlockCase{"CosplayCoinBuysAtOnce", Mode::Cosplay, COIN_300, true, 1000, true, 0, false, true, 700, LOCKED, false},
        UnlockCase{"CosplayCoinShortOpensTheShortagePopup", Mode::Cosplay, COIN_300, true, 299, true, 0, false, false, 299, OWNED, true},
        UnlockCase{"BattleCoinNeverBuysOnPick", Mode::PK, COIN_300, true, 1000, true, 0, true, false, 1000, LOCKED, false}),
    [](const auto& info) { return std::string(info.param.name); });

// OwnAll is left out on purpose here: the outfit itself has to contain locked items, and loading
// them must not be taken for picks by the player.
TEST_F(ChoiceTest, OpeningWithLockedItemsInTheOutfitAsksNothing) {
    // The default outfit's beret and sundress are locked coin items.
    Open(Mode::Cosplay);
    EXPECT_EQ(Worn(T::Hat), OWNED);
    EXPECT_FALSE(Unlock().isWaiting());
    EXPECT_EQ(ads->rewardedShown, 0);
    EXPECT_EQ(UIPopupBehaviour::popupCount(), 0);
    // Check ignores picks while the component is disabled, so one left disabled would pass the
    // checks above and never ask again.
    EXPECT_TRUE(Unlock().enabled()) << "the panel works again once the loading cover is done";
}

// Runs in the battle because a Coin price waits there whatever the purse holds. The steps share
// one screen and build on each other: the hat must stay locked through each cancelled round until
// it is finally bought.
TEST_F(ChoiceTest, WaitingPanelEndsByCoinsCancelOrTabPress) {
    OwnAll();
    SetPrice(LOCKED, COIN_300);
    Open(Mode::PK);

    // Not enough coins: the coin button says so and the panel keeps waiting.
    DataResources::coin().setValue(100);
    PressItem(LOCKED);
    ASSERT_TRUE(Unlock().isWaiting());
    Press(UNLOCK_PANEL + std::string("/BtnCoin"));
    // 100 coins do not cover 300, so no successful payment reaches OnPurchase and the decision
    // stays open.
    EXPECT_TRUE(Unlock().isWaiting());
    EXPECT_EQ(DataResources::coin().value(), 100);

    // Cancel: the owned hat comes back.
    Press(UNLOCK_PANEL + std::string("/BtnCancel"));
    EXPECT_FALSE(Unlock().isWaiting());
    EXPECT_EQ(Worn(T::Hat), OWNED);
    EXPECT_TRUE(At("Dressing/Panel/Items").activeSelf());
    EXPECT_TRUE(At("Dressing/PK/BtnConfirm").GetComponent<Engine::UI::Button>()->interactable());

    // A tab press counts as cancelling.
    PressItem(LOCKED);
    ASSERT_TRUE(Unlock().isWaiting());
    // The hat comes back although the dress tab is opening, because Back is given the type of the
    // undecided item and not that of the tab.
    ShowTab(T::Dress);
    EXPECT_FALSE(Unlock().isWaiting());
    EXPECT_EQ(Worn(T::Hat), OWNED);

    // Leaving while it waits (the top bar's home button) and coming back drops the decision.
    PressItem(LOCKED);
    ASSERT_TRUE(Unlock().isWaiting());
    // The panel does not listen to the home event. It is the start event of the reopened screen
    // that clears the decision, shows the list and enables the buttons.
    ChoiceBus::Post(EventHomeStart(true));
    Open(Mode::PK);
    EXPECT_FALSE(Unlock().isWaiting());
    EXPECT_TRUE(At("Dressing/Panel/Items").activeSelf());

    // Enough coins: paid, owned, worn.
    DataResources::coin().setValue(500);
    PressItem(LOCKED);
    // The hat is already on while the panel waits, so a payment has to unlock it but not to put it
    // on: 500 - 300 leaves 200.
    Press(UNLOCK_PANEL + std::string("/BtnCoin"));
    EXPECT_FALSE(Unlock().isWaiting());
    EXPECT_EQ(DataResources::coin().value(), 200);
    EXPECT_TRUE(C(LOCKED)->isUnlocked());
    EXPECT_EQ(Worn(T::Hat), LOCKED);

    // The hat just bought is what a cancelled pick of another locked hat brings back.
    SetPrice(OWNED, COIN_300);
    // The constant names no longer match the state here: the new price has locked OWNED, while
    // LOCKED was just bought and is now the last owned hat.
    PressItem(OWNED);
    ASSERT_TRUE(Unlock().isWaiting());
    Press(UNLOCK_PANEL + std::string("/BtnCancel"));
    EXPECT_EQ(Worn(T::Hat), LOCKED);
}

TEST_F(ChoiceTest, PlayerTapsReachTabsEntriesAndTheUnlockPanel) {
    OwnAll();
    // No coins are set, since in the battle a Coin price waits without looking at the purse.
    SetPrice("hair/twin_pink", COIN_300);
    Open(Mode::PK);
    TapOn(At("Dressing/Panel/Tabs/Viewport/Content/Tab_Hair"));
    Frames(3);
    ASSERT_EQ(Items().currentType(), T::Hair);
    TapOn(Entry("hair/twin_pink").gameObject());
    // The hair is worn before the question is settled, which is why cancelling has something to
    // undo.
    EXPECT_EQ(Worn(T::Hair), "hair/twin_pink");
    ASSERT_TRUE(Unlock().isWaiting());
    Frames(2);
    TapOn(At(UNLOCK_PANEL + std::string("/BtnCancel")));
    EXPECT_FALSE(Unlock().isWaiting());
    EXPECT_EQ(Worn(T::Hair), "") << "back to the last owned hair: none was picked, the slot empties";
}

TEST_F(ChoiceTest, UnlockedItemLosesItsBadgeWhenThePreviewCloses) {
    OwnAll();
    SetPrice(LOCKED, COIN_300);
    DataResources::coin().setValue(1000);
    int unlockReports = 0;
    // Adds up the reported amounts for this one condition, so a second report from the panel would
    // show as 2.
    auto previous = QuestConditionReporter::SetSink([&](QuestCondition q, int n) {
        if (q == QuestCondition::UnlockCostume) unlockReports += n;
    });
    Open(Mode::Cosplay);
    PressItem(LOCKED);
    ASSERT_TRUE(C(LOCKED)->isUnlocked());
    EXPECT_EQ(unlockReports, 1) << "reported once, by the saved data";
    auto* preview = Top<CostumeChoiceUnlockPreview>();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->costume(), C(LOCKED));
    // Unlock posts EventCostumeChoiceItemUpdate from the preview's close listener, so the entry
    // keeps its old badge although the item is already owned.
    EXPECT_TRUE(At("Dressing/Panel/Items/Viewport/Content/Item_moss_hood/ObjUnlockCoin").activeSelf()) << "until the preview closes";

    Advance(0.5f);
    const float angle = preview->haloAngle();
    Advance(0.75f);
    // A turn of 360 degrees in 3 s is 120 per second, so 0.75 s gives 90; the 3 degrees of
    // tolerance leave room for frame steps.
    EXPECT_NEAR(preview->haloAngle() - angle, 90.0f, 3.0f) << "a full turn every 3 s";
    preview->ForceClose();
    // Gives the pop-up time to finish closing, as the refresh hangs on onClosed.
    Advance(0.6f);
    EXPECT_FALSE(At("Dressing/Panel/Items/Viewport/Content/Item_moss_hood/ObjUnlockCoin").activeSelf());
    // The advert badge is checked as well, so that the refresh cannot pass by swapping one badge
    // for the other.
    EXPECT_FALSE(At("Dressing/Panel/Items/Viewport/Content/Item_moss_hood/ObjUnlockAd").activeSelf());
    QuestConditionReporter::SetSink(previous);
}

TEST_F(ChoiceTest, ShortageGachaButtonOpensTheGachaPlaceholderAfterClosing) {
    OwnAll();
    SetPrice(LOCKED, COIN_300);
    // 10 coins against a price of 300 outside the battle lead straight to the shortage pop-up,
    // without a waiting panel.
    DataResources::coin().setValue(10);
    Open(Mode::Cosplay);
    PressItem(LOCKED);
    auto* shortage = Top<CostumeChoiceCoinShort>();
    ASSERT_TRUE(shortage);
    Advance(0.5f);   // opened
    EXPECT_TRUE(ScreenShown()) << "the shortage pop-up opens over the screen";
    GameObject* gacha = shortage->gameObject().Find("Panel/BtnGacha");
    ASSERT_TRUE(gacha);
    Press(*gacha);
    Advance(0.6f);
    UIPopupBehaviour* next = UIPopupBehaviour::top();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->gameObject().name(), CostumeChoiceCoinShort::GACHA_POPUP);
    // A count of one shows that the shortage pop-up has gone and does not lie beneath the new one.
    EXPECT_EQ(UIPopupBehaviour::popupCount(), 1);
    EXPECT_FALSE(ScreenShown()) << "the screen hides behind the gacha pop-up";
}

}  // namespace
}  // namespace Game
