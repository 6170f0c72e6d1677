/*
 * Drives the costume-choice screen through the ChoiceTest fixture and checks its list entries,
 * tabs, pictures, badges and colour variants. A test sets prices or ownership, opens the screen in
 * a mode, then posts bus events or presses objects and reads the result from components and from
 * objects found by path. Object names such as Item_moss_hood are therefore part of what is tested,
 * and renaming one in the builders breaks these lookups. Entries are pooled and bound to cells in
 * view, so a lookup by item can rightly give null.
 */
#include "game/wardrobe/costume_choice_item.h"

#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/core/template.h"
#include "framework/popup/ui_popup_helper.h"
#include "game/wardrobe/choice_test_support.h"
#include "game/wardrobe/costume_choice_color_option.h"
#include "game/wardrobe/costume_choice_tab_recommend.h"

namespace Game {
namespace {

using ChoiceTesting::ChoiceTest;
using T = CostumeType;
using ChoiceTesting::Mode;
using Engine::GameObject;

// One row of the badge table: the item's price and the screen's mode go in, the expected badge
// comes out. The name becomes the test's name suffix, so it has to be unique and made of
// characters the test framework accepts.
struct BadgeCase {
    const char* name;
    Mode mode;
    CostumePrice price;
    const char* badge;   // "ad", "coin" or ""
};

class CostumeChoiceBadge : public ChoiceTest, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(CostumeChoiceBadge, LockedItemShowsTheBadgeOfItsModeAndPrice) {
    const BadgeCase& c = GetParam();
    // The price is set before the tab shows, so the entry is bound with it.
    SetPrice("moss/hood", c.price);
    Open(c.mode);
    ChoiceBus::Post(EventCostumeChoiceTabItem(T::Hat));
    CostumeChoiceItem& entry = Entry("moss/hood");
    const std::string badge = std::string(c.badge);
    // Both badges are compared in each row, so a row expecting one also proves that the other is
    // hidden, and the empty string expects neither.
    EXPECT_EQ(At("Dressing/Panel/Items/Viewport/Content/Item_moss_hood/ObjUnlockAd").activeSelf(), badge == "ad");
    EXPECT_EQ(At("Dressing/Panel/Items/Viewport/Content/Item_moss_hood/ObjUnlockCoin").activeSelf(), badge == "coin");
    if (badge == "coin") {
        auto* text = At("Dressing/Panel/Items/Viewport/Content/Item_moss_hood/ObjUnlockCoin/Text").GetComponent<Engine::UI::Text>();
        EXPECT_EQ(text->text(), std::to_string(c.price.value()));
    }
    // The entry reports the price in force for the mode, not the catalogue's: 350 coins in the
    // Wardrobe mode reads as Reward here.
    EXPECT_EQ(entry.costumePrice().type(), badge == "ad"     ? CostumePrice::Type::Reward
                                           : badge == "coin" ? CostumePrice::Type::Coin
                                                             : CostumePrice::Type::Free);
}

// The first two rows differ in mode alone: the same 350 coins give an advert badge in Wardrobe and
// a coin badge in Cosplay. The Reward row uses PK, where a coin price would have shown the coin
// badge.
INSTANTIATE_TEST_SUITE_P(
    Table, CostumeChoiceBadge,
    ::testing::Values(BadgeCase{"WardrobeCoinOffersAnAdvert", Mode::Wardrobe, {CostumePrice::Type::Coin, 350}, "ad"},
                      BadgeCase{"CosplayCoinShowsThePrice", Mode::Cosplay, {CostumePrice::Type::Coin, 350}, "coin"},
                      BadgeCase{"BattleCoinShowsThePrice", Mode::PK, {CostumePrice::Type::Coin, 1200}, "coin"},
                      BadgeCase{"RewardIsAnAdvertEverywhere", Mode::PK, CostumePrice::reward(), "ad"},
                      BadgeCase{"FreeHasNoBadge", Mode::Cosplay, CostumePrice::free(), ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChoiceTest, ListsHoldOneNoneEntryPerEmptiableSlotAndOneEntryPerItem) {
    Open();
    EXPECT_EQ(Items().itemCount(), manager->costumes().size());
    size_t listed = 0;
    for (T type : CostumeTypeHelper::types()) {
        // Eight slots are left out because they get no none entry. A slot that becomes emptiable,
        // or stops being so, needs a change here too.
        const bool expected = CostumeTypeHelper::IsSlot(type) && type != T::BodyColor && type != T::Shoes && type != T::Cheekbone &&
                              type != T::Shirt && type != T::Pants && type != T::Mouth && type != T::Hair && type != T::Eyes;
        EXPECT_EQ(None(type) != nullptr, expected) << CostumeTypeHelper::Name(type);
        // In catalogue order.
        std::vector<const Costume*> ofType;
        for (const Costume* c : manager->costumes())
            if (c->type() == type) ofType.push_back(c);
        // Compares pointers in sequence, so a wrong order fails as well as a missing or extra
        // item.
        EXPECT_EQ(Items().ItemsOf(type), ofType) << CostumeTypeHelper::Name(type);
        listed += Items().ItemsOf(type).size();
    }
    // The per-type lists add up to the whole catalogue, so no item is left out of them.
    EXPECT_EQ(listed, manager->costumes().size());
    // Within a slot the none entry comes first: the first cell of the first row, the slot's
    // first item beside it.
    ShowTab(T::Hat);
    // The rectangles are read after a frame, once layout has placed the cells.
    Frames(1);
    auto rectOf = [](const GameObject& go) { return go.GetComponent<Engine::UI::RectTransform>()->WorldRect(); };
    const Engine::Rect none = rectOf(None(T::Hat)->gameObject()), first = rectOf(Entry("hat/beret_red").gameObject());
    // A smaller x with an equal y puts the none entry to the left in the same row.
    EXPECT_LT(none.x, first.x);
    EXPECT_FLOAT_EQ(none.y, first.y);
}

TEST_F(ChoiceTest, TabShowsOnlyItsSlotAndMakesPicturesOnFirstShow) {
    OwnAll();
    Open();
    EXPECT_EQ(Items().currentType(), T::BodyColor) << "the first tab shown is the body colour";
    EXPECT_EQ(Items().FindItem(C("moss/hood")), nullptr) << "no entry, no picture, before its tab shows";
    ShowTab(T::Hat);
    EXPECT_TRUE(Entry("moss/hood").gameObject().activeSelf());
    EXPECT_TRUE(Entry("moss/hood").hasPicture());
    EXPECT_TRUE(None(T::Hat)->gameObject().activeSelf());
    EXPECT_EQ(Items().FindItem(C("dress/sundress")), nullptr) << "another tab's item has no entry";
    auto* hatTab = At("Dressing/Panel/Tabs/Viewport/Content/Tab_Hat").GetComponent<CostumeChoiceTabItem>();
    auto* bodyTab = At("Dressing/Panel/Tabs/Viewport/Content/Tab_BodyColor").GetComponent<CostumeChoiceTabItem>();
    EXPECT_TRUE(hatTab->isActive());
    EXPECT_FALSE(bodyTab->isActive());
    EXPECT_EQ(At("Dressing/Panel/Tabs/Viewport/Content/Tab_Hat").GetComponent<Engine::UI::Image>()->color(),
              CostumeChoiceTabItem::s_colorActive);
}

TEST_F(ChoiceTest, AnEntryHoldsItsPictureOnlyWhileItsTabShows) {
    // Owning the items first keeps locks and unlock prompts out of a test that is about pictures.
    OwnAll();
    Open();
    ShowTab(T::Hat);
    EXPECT_TRUE(Entry("moss/hood").hasPicture());
    ShowTab(T::Dress);
    EXPECT_EQ(Items().FindItem(C("moss/hood")), nullptr) << "the tab left, its entry goes";
    // The pool keeps entry objects that are bound to no cell. They are inactive, and one still
    // holding its picture would keep that picture alive for nothing.
    for (const auto& ref : Items().entries()) {
        if (ref && !ref->gameObject().activeSelf()) {
            EXPECT_FALSE(ref->hasPicture()) << "an idle entry holds no picture";
        }
    }
    CostumeChoiceItem& sundress = Entry("dress/sundress");
    EXPECT_TRUE(sundress.hasPicture());
    // The reference stays valid over the hide and show: closing the screen drops the picture but
    // keeps the entry bound to its item.
    screen->SetActive(false);
    EXPECT_FALSE(sundress.hasPicture()) << "a closed screen holds no picture";
    screen->SetActive(true);
    EXPECT_TRUE(sundress.hasPicture()) << "back with the screen";
    ShowTab(T::Hat);
    EXPECT_TRUE(Entry("moss/hood").hasPicture()) << "and with its tab";
    Frames(1);
    // Hat has been shown twice by now, so a picture added without removing the earlier one would
    // give a count of 2.
    EXPECT_EQ(At("Dressing/Panel/Items/Viewport/Content/Item_moss_hood/ObjRender/Root").childCount(), 1u)
        << "one picture, not one per visit";
}

TEST_F(ChoiceTest, APicturesDrawnSizeIsItsHoldersSizeInFramePixels) {
    Engine::UI::RectTransform& holder = Box("Holder", {300, 300}, {192, 120});
    Frames();
    // The longer side counts: 192 canvas units at half a pixel each give 96, where the shorter
    // side of 120 would give 60.
    EXPECT_FLOAT_EQ(PictureDrawnPixels(holder), 96) << "540 x 960: half a pixel per canvas unit";
    holder.transform().setLocalScale({0.1f, 0.1f, 1});
    EXPECT_FLOAT_EQ(PictureDrawnPixels(holder), 96) << "an opening pop-up's scale is not its size";
    auto& loose = Engine::SceneManager::ActiveScene()->CreateRoot("Loose").AddComponent<Engine::UI::RectTransform>();
    loose.setSizeDelta({192, 192});
    // With no canvas above it there is no scale to convert by, so the result is 0 although the
    // size is 192.
    EXPECT_FLOAT_EQ(PictureDrawnPixels(loose), 0) << "outside any canvas";
}

TEST_F(ChoiceTest, EmptySlotWithADefaultItemShowsTheDefaultAsChosen) {
    OwnAll();
    Open();
    EXPECT_EQ(Worn(T::Hair), "") << "the default outfit wears no hair";
    // The mark and the stored outfit differ on purpose: the slot stays empty in the outfit while
    // the list marks the slot's default item.
    EXPECT_TRUE(Selected("hair/bob_brown"));
    EXPECT_FALSE(Selected("hair/twin_pink"));
    EXPECT_TRUE(Selected("shoes/sneakers")) << "worn default sneakers are stored as an empty slot";
    EXPECT_EQ(Worn(T::Shoes), "");
}

struct TabCase {
    Mode mode;
    bool backgroundsShown;
};

class CostumeChoiceWardrobeOnlyTabs : public ChoiceTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(CostumeChoiceWardrobeOnlyTabs, BackgroundTabsShowOnlyInTheFreeWardrobe) {
    Open(GetParam().mode);
    for (const char* tab : {"Tab_Background", "Tab_BackgroundSolid", "Tab_BackgroundGradient", "Tab_BackgroundDecor"})
        EXPECT_EQ(At(std::string("Dressing/Panel/Tabs/Viewport/Content/") + tab).activeSelf(), GetParam().backgroundsShown) << tab;
    EXPECT_TRUE(At("Dressing/Panel/Tabs/Viewport/Content/Tab_Hat").activeSelf());
    // The separator after the last background tab follows it (the last tab uses the last one).
    const auto& tabBar = *At("Dressing/Panel/Tabs").GetComponent<CostumeChoiceTab>();
    // Separators stand between tabs, so there is one fewer than there are tabs. Asserting this
    // first also guards the back() call below, provided there are at least two tabs.
    ASSERT_EQ(tabBar.separators().size() + 1, tabBar.items().size());
    EXPECT_EQ(tabBar.separators().back()->activeSelf(), GetParam().backgroundsShown);
}

INSTANTIATE_TEST_SUITE_P(Modes, CostumeChoiceWardrobeOnlyTabs,
                         ::testing::Values(TabCase{Mode::Wardrobe, true}, TabCase{Mode::Cosplay, false}, TabCase{Mode::PK, false}));

TEST_F(ChoiceTest, ALongListHoldsEntriesOnlyForTheCellsInView) {
    OwnAll();
    Open();
    ShowTab(T::Weapon);
    Frames(3);
    // The wands are numbered from 0, so the last one is WEAPONS - 1.
    const Costume* first = C("weapon/wand_0");
    const Costume* last = C("weapon/wand_" + std::to_string(WEAPONS - 1));
    ASSERT_TRUE(Items().FindItem(first));
    EXPECT_FALSE(Items().FindItem(last)) << "a cell far below the view has no entry";
    const size_t made = Items().entries().size();
    // The exact number of entries depends on the view's height, so the test asks for less than
    // half the list and keeps the number to compare after scrolling.
    EXPECT_LT(made, static_cast<size_t>(WEAPONS) / 2) << "entries for the view, not for the list";
    // The last wand worn: the list holds the selection while its cell is out of view.
    Press(Entry("weapon/wand_1").gameObject());
    // Posted rather than pressed, since the last wand has no entry that could take a press at this
    // scroll position.
    ChoiceBus::Post(EventCostumeChoiceItem(last, true));
    EXPECT_TRUE(Selected("weapon/wand_" + std::to_string(WEAPONS - 1)));
    EXPECT_FALSE(Entry("weapon/wand_1").isSelected()) << "the shown entry lost the selection";

    auto* scroll = At("Dressing/Panel/Items/Viewport").GetComponent<Engine::UI::ScrollRect>();
    // Position 0 is the bottom of the list and 1 is the top.
    scroll->setVerticalNormalizedPosition(0);
    Frames(3);
    EXPECT_FALSE(Items().FindItem(first)) << "scrolled away, its entry moved on";
    CostumeChoiceItem* shown = Items().FindItem(last);
    ASSERT_TRUE(shown) << "scrolled in, the last cell has an entry";
    EXPECT_TRUE(shown->isSelected());
    EXPECT_TRUE(shown->hasPicture());
    const std::string lastPath = "Dressing/Panel/Items/Viewport/Content/Item_weapon_wand_" + std::to_string(WEAPONS - 1);
    EXPECT_TRUE(At(lastPath + "/ObjRender").activeSelf());
    EXPECT_TRUE(At(lastPath + "/ObjSelected").activeSelf());
    // An equal pool size shows that scrolling rebinds existing entries and creates no new ones.
    EXPECT_EQ(Items().entries().size(), made) << "the entries that left the view were reused";
    // The entry's cell is inside the viewport, where a press lands.
    const Engine::Rect view = At("Dressing/Panel/Items/Viewport").GetComponent<Engine::UI::RectTransform>()->WorldRect();
    const Engine::Rect cell = shown->gameObject().GetComponent<Engine::UI::RectTransform>()->WorldRect();
    EXPECT_GE(cell.y, view.y);
    EXPECT_LE(cell.max().y, view.max().y);

    scroll->setVerticalNormalizedPosition(1);
    Frames(3);
    ASSERT_TRUE(Items().FindItem(first));
    EXPECT_FALSE(Entry("weapon/wand_0").isSelected()) << "a reused entry takes its new item's selection";

    // The list is put at the bottom again so that the press on the tab already shown has something
    // to undo. No Frames call stands between ShowTab and the checks.
    scroll->setVerticalNormalizedPosition(0);
    Frames(1);
    ShowTab(T::Weapon);
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 1) << "a tab press scrolls the list back to the top";
    EXPECT_TRUE(Items().FindItem(first)) << "and binds the cells at the top at once";
}

TEST_F(ChoiceTest, RecommendationHidesPlacesBeyondTheSlotsItems) {
    Open();
    auto* popup = Zintra::Framework::UIPopupHelper::Create<CostumeChoiceTabRecommend>(CostumeChoiceTabItem::RECOMMEND_POPUP);
    ASSERT_TRUE(popup);
    // A fixed seed makes the popup's random draw the same in each run.
    Engine::Random::InitState(7);
    popup->Construct(T::Hat, {});   // two hats, six places
    int used = 0;
    // Adds each place's active flag as 0 or 1, so used is the number of places shown: 2 of the 6.
    for (const auto& place : popup->itemRoots()) used += place->activeSelf();
    EXPECT_EQ(used, 2);
    EXPECT_GT(popup->itemRoots().size(), 2u);
}

TEST_F(ChoiceTest, ColourOptionsShowTheVariantsOfAnOwnedItemOnly) {
    OwnAll();
    // The reward price makes this variant locked although OwnAll ran before it, which gives the
    // test one owned and one locked variant.
    SetPrice("comet/flight_dress", CostumePrice::reward());
    Open();
    GameObject& panel = At("ColorOption");
    EXPECT_FALSE(panel.activeSelf()) << "hidden until variants are offered";

    const std::vector<const Costume*> variants{C("dress/sundress"), C("comet/flight_dress")};
    ChoiceBus::Post(EventCostumeChoiceItemColor(C("dress/sundress"), variants));
    ASSERT_TRUE(panel.activeSelf());
    // Looks the option up afresh by name: index k is the position in the variants list, so option
    // 0 is the sundress and option 1 the flight dress.
    auto option = [&](int k) { return panel.Find("Option" + std::to_string(k))->GetComponent<CostumeChoiceColorOptionItem>(); };
    EXPECT_TRUE(option(0)->isSelected());
    EXPECT_FALSE(option(1)->isSelected());
    EXPECT_TRUE(panel.Find("Option1/ObjNotUnlocked")->activeSelf()) << "the locked variant shows its lock";
    EXPECT_FALSE(panel.Find("Option2")->activeSelf()) << "options beyond the variants hide";

    // A granted advert on the locked variant unlocks it and selects it.
    option(1)->Click();
    // Checked straight after the click, with no frames between, so the test's adverts grant the
    // reward within the click.
    EXPECT_TRUE(C("comet/flight_dress")->isUnlocked());
    EXPECT_TRUE(option(1)->isSelected());
    EXPECT_FALSE(option(0)->isSelected());

    // The new price takes the hood out of the owned items. The panel is open from the steps above,
    // so the event has to close it and not merely fail to open it.
    SetPrice("moss/hood", CostumePrice::reward());
    ChoiceBus::Post(EventCostumeChoiceItemColor(C("moss/hood"), variants));
    EXPECT_FALSE(panel.activeSelf()) << "variants of an item not owned are not offered";
}

}  // namespace
}  // namespace Game
