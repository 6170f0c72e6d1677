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

struct BadgeCase {
    const char* name;
    Mode mode;
    CostumePrice price;
    const char* badge;   // "ad", "coin" or ""
};

class CostumeChoiceBadge : public ChoiceTest, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(CostumeChoiceBadge, LockedItemShowsTheBadgeOfItsModeAndPrice) {
    const BadgeCase& c = GetParam();
    SetPrice("moss/hood", c.price);
    Open(c.mode);
    ChoiceBus::Post(EventCostumeChoiceTabItem(T::Hat));
    CostumeChoiceItem& entry = Entry("moss/hood");
    const std::string badge = std::string(c.badge);
    EXPECT_EQ(At("Dressing/Panel/Items/Viewport/Content/Item_moss_hood/ObjUnlockAd").activeSelf(), badge == "ad");
    EXPECT_EQ(At("Dressing/Panel/Items/Viewport/Content/Item_moss_hood/ObjUnlockCoin").activeSelf(), badge == "coin");
    if (badge == "coin") {
        auto* text = At("Dressing/Panel/Items/Viewport/Content/Item_moss_hood/ObjUnlockCoin/Text").GetComponent<Engine::UI::Text>();
        EXPECT_EQ(text->text(), std::to_string(c.price.value()));
    }
    EXPECT_EQ(entry.costumePrice().type(), badge == "ad"     ? CostumePrice::Type::Reward
                                           : badge == "coin" ? CostumePrice::Type::Coin
                                                             : CostumePrice::Type::Free);
}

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
    EXPECT_EQ(Items().items().size(), manager->costumes().size());
    for (T type : CostumeTypeHelper::types()) {
        const bool expected = CostumeTypeHelper::IsSlot(type) && type != T::BodyColor && type != T::Shoes && type != T::Cheekbone &&
                              type != T::Shirt && type != T::Pants && type != T::Mouth && type != T::Hair && type != T::Eyes;
        EXPECT_EQ(None(type) != nullptr, expected) << CostumeTypeHelper::Name(type);
    }
    // Within a slot the none entry comes first.
    const GameObject& content = At("Dressing/Panel/Items/Viewport/Content");
    EXPECT_LT(None(T::Hat)->gameObject().siblingIndex(), Entry("hat/beret_red").gameObject().siblingIndex());
    EXPECT_EQ(content.childCount(), Items().items().size() + Items().itemsNone().size());
}

TEST_F(ChoiceTest, TabShowsOnlyItsSlotAndMakesPicturesOnFirstShow) {
    OwnAll();
    Open();
    EXPECT_EQ(Items().currentType(), T::BodyColor) << "the first tab shown is the body colour";
    EXPECT_FALSE(Entry("moss/hood").hasPicture());
    ShowTab(T::Hat);
    EXPECT_TRUE(Entry("moss/hood").gameObject().activeSelf());
    EXPECT_TRUE(Entry("moss/hood").hasPicture());
    EXPECT_TRUE(None(T::Hat)->gameObject().activeSelf());
    EXPECT_FALSE(Entry("dress/sundress").gameObject().activeSelf());
    EXPECT_FALSE(Entry("dress/sundress").hasPicture());
    auto* hatTab = At("Dressing/Panel/Tabs/Viewport/Content/Tab_Hat").GetComponent<CostumeChoiceTabItem>();
    auto* bodyTab = At("Dressing/Panel/Tabs/Viewport/Content/Tab_BodyColor").GetComponent<CostumeChoiceTabItem>();
    EXPECT_TRUE(hatTab->isActive());
    EXPECT_FALSE(bodyTab->isActive());
    EXPECT_EQ(At("Dressing/Panel/Tabs/Viewport/Content/Tab_Hat").GetComponent<Engine::UI::Image>()->color(),
              CostumeChoiceTabItem::s_colorActive);
}

TEST_F(ChoiceTest, AnEntryHoldsItsPictureOnlyWhileItsTabShows) {
    OwnAll();
    Open();
    ShowTab(T::Hat);
    CostumeChoiceItem& hood = Entry("moss/hood");
    CostumeChoiceItem& sundress = Entry("dress/sundress");
    EXPECT_TRUE(hood.hasPicture());
    ShowTab(T::Dress);
    EXPECT_FALSE(hood.hasPicture()) << "the tab left, its pictures go";
    EXPECT_TRUE(sundress.hasPicture());
    screen->SetActive(false);
    EXPECT_FALSE(sundress.hasPicture()) << "a closed screen holds no picture";
    screen->SetActive(true);
    EXPECT_TRUE(sundress.hasPicture()) << "back with the screen";
    EXPECT_FALSE(hood.hasPicture());
    ShowTab(T::Hat);
    EXPECT_TRUE(hood.hasPicture()) << "and with its tab";
    EXPECT_EQ(At("Dressing/Panel/Items/Viewport/Content/Item_moss_hood/ObjRender/Root").childCount(), 1u)
        << "one picture, not one per visit";
}

TEST_F(ChoiceTest, APicturesDrawnSizeIsItsHoldersSizeInFramePixels) {
    Engine::UI::RectTransform& holder = Box("Holder", {300, 300}, {192, 120});
    Frames();
    EXPECT_FLOAT_EQ(PictureDrawnPixels(holder), 96) << "540 x 960: half a pixel per canvas unit";
    holder.transform().setLocalScale({0.1f, 0.1f, 1});
    EXPECT_FLOAT_EQ(PictureDrawnPixels(holder), 96) << "an opening pop-up's scale is not its size";
    auto& loose = Engine::SceneManager::ActiveScene()->CreateRoot("Loose").AddComponent<Engine::UI::RectTransform>();
    loose.setSizeDelta({192, 192});
    EXPECT_FLOAT_EQ(PictureDrawnPixels(loose), 0) << "outside any canvas";
}

TEST_F(ChoiceTest, EmptySlotWithADefaultItemShowsTheDefaultAsChosen) {
    OwnAll();
    Open();
    EXPECT_EQ(Worn(T::Hair), "") << "the default outfit wears no hair";
    EXPECT_TRUE(Entry("hair/bob_brown").isSelected());
    EXPECT_FALSE(Entry("hair/twin_pink").isSelected());
    EXPECT_TRUE(Entry("shoes/sneakers").isSelected()) << "worn default sneakers are stored as an empty slot";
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
    ASSERT_EQ(tabBar.separators().size() + 1, tabBar.items().size());
    EXPECT_EQ(tabBar.separators().back()->activeSelf(), GetParam().backgroundsShown);
}

INSTANTIATE_TEST_SUITE_P(Modes, CostumeChoiceWardrobeOnlyTabs,
                         ::testing::Values(TabCase{Mode::Wardrobe, true}, TabCase{Mode::Cosplay, false}, TabCase{Mode::PK, false}));

TEST_F(ChoiceTest, EntriesScrolledOutOfViewAreCulledAndComeBackWhenScrolledIn) {
    OwnAll();
    Open();
    ShowTab(T::Weapon);
    Frames(3);
    CostumeChoiceItem& first = Entry("weapon/wand_0");
    CostumeChoiceItem& last = Entry("weapon/wand_" + std::to_string(WEAPONS - 1));
    EXPECT_FALSE(first.isCulled());
    EXPECT_TRUE(last.isCulled());
    EXPECT_FALSE(At("Dressing/Panel/Items/Viewport/Content/Item_weapon_wand_" + std::to_string(WEAPONS - 1) + "/ObjRender").activeSelf());

    At("Dressing/Panel/Items/Viewport").GetComponent<Engine::UI::ScrollRect>()->setVerticalNormalizedPosition(0);
    Frames(3);
    EXPECT_TRUE(first.isCulled());
    EXPECT_FALSE(last.isCulled());
    EXPECT_TRUE(At("Dressing/Panel/Items/Viewport/Content/Item_weapon_wand_" + std::to_string(WEAPONS - 1) + "/ObjRender").activeSelf());
    EXPECT_TRUE(last.gameObject().activeSelf()) << "culling keeps the entry in the layout";

    ShowTab(T::Hat);
    EXPECT_EQ(At("Dressing/Panel/Items/Viewport").GetComponent<Engine::UI::ScrollRect>()->verticalNormalizedPosition(), 1)
        << "a tab press scrolls the list back to the top";
}

TEST_F(ChoiceTest, RecommendationHidesPlacesBeyondTheSlotsItems) {
    Open();
    auto* popup = Zintra::Framework::UIPopupHelper::Create<CostumeChoiceTabRecommend>(CostumeChoiceTabItem::RECOMMEND_POPUP);
    ASSERT_TRUE(popup);
    Engine::Random::InitState(7);
    popup->Construct(T::Hat, {});   // two hats, six places
    int used = 0;
    for (const auto& place : popup->itemRoots()) used += place->activeSelf();
    EXPECT_EQ(used, 2);
    EXPECT_GT(popup->itemRoots().size(), 2u);
}

TEST_F(ChoiceTest, ColourOptionsShowTheVariantsOfAnOwnedItemOnly) {
    OwnAll();
    SetPrice("comet/flight_dress", CostumePrice::reward());
    Open();
    GameObject& panel = At("ColorOption");
    EXPECT_FALSE(panel.activeSelf()) << "hidden until variants are offered";

    const std::vector<const Costume*> variants{C("dress/sundress"), C("comet/flight_dress")};
    ChoiceBus::Post(EventCostumeChoiceItemColor(C("dress/sundress"), variants));
    ASSERT_TRUE(panel.activeSelf());
    auto option = [&](int k) { return panel.Find("Option" + std::to_string(k))->GetComponent<CostumeChoiceColorOptionItem>(); };
    EXPECT_TRUE(option(0)->isSelected());
    EXPECT_FALSE(option(1)->isSelected());
    EXPECT_TRUE(panel.Find("Option1/ObjNotUnlocked")->activeSelf()) << "the locked variant shows its lock";
    EXPECT_FALSE(panel.Find("Option2")->activeSelf()) << "options beyond the variants hide";

    // A granted advert on the locked variant unlocks it and selects it.
    option(1)->Click();
    EXPECT_TRUE(C("comet/flight_dress")->isUnlocked());
    EXPECT_TRUE(option(1)->isSelected());
    EXPECT_FALSE(option(0)->isSelected());

    SetPrice("moss/hood", CostumePrice::reward());
    ChoiceBus::Post(EventCostumeChoiceItemColor(C("moss/hood"), variants));
    EXPECT_FALSE(panel.activeSelf()) << "variants of an item not owned are not offered";
}

}  // namespace
}  // namespace Game
