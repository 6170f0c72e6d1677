/*
 * Drives the costume screen through its buttons and checks which slots are worn, which entries
 * show as selected, and how free uses and adverts are spent. The screen tests own every item and
 * open the screen, then press entries by key and read the outcome back with the fixture's helpers.
 * Two tables feed parameterised tests, one for slots that push each other out and one for the two
 * side buttons. The random-outfit tests leave the screen closed and call GetRandomCostume under
 * fixed seeds.
 */
#include "game/wardrobe/costume_choice_character.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "game/core/data_resources.h"
#include "game/wardrobe/choice_test_support.h"

namespace Game {
namespace {

using ChoiceTesting::ChoiceTest;

// Identifies the tests' own subscriptions.
const char KEY = 0;
using T = CostumeType;

// One row of the exclusion table. Apart from the picked item's own slot, a slot is checked only if
// it stands in `emptied` or `kept`; one that is in neither list may end up either way.
struct ExclusionCase {
    const char* name;
    std::vector<const char*> before;   // worn first, in order
    const char* picked;
    std::vector<T> emptied;            // slots that must be empty afterwards
    std::vector<T> kept;               // slots that must still be worn
};

class CostumeChoiceExclusion : public ChoiceTest, public ::testing::WithParamInterface<ExclusionCase> {};

TEST_P(CostumeChoiceExclusion, PickEmptiesTheExcludedSlotsAndSelectsTheirNoneEntries) {
    OwnAll();
    Open();
    const ExclusionCase& c = GetParam();
    // Pressed in list order, since a later piece may already push out an earlier one before the
    // pick is made.
    for (const char* key : c.before) PressItem(key);
    PressItem(c.picked);

    // The expected slot comes from the picked item's own type, so a row names only the key.
    EXPECT_EQ(Worn(C(c.picked)->type()), c.picked);
    EXPECT_TRUE(Selected(c.picked));
    for (T slot : c.emptied) {
        EXPECT_EQ(Worn(slot), "") << CostumeTypeHelper::Name(slot);
        // A slot without a none entry is checked for emptiness only; where there is one, it must
        // take over the selection.
        if (CostumeChoiceItemNone* none = None(slot)) {
            EXPECT_TRUE(none->isSelected()) << CostumeTypeHelper::Name(slot);
        }
    }
    // A kept slot only has to be filled; which item fills it is not compared.
    for (T slot : c.kept) EXPECT_NE(Worn(slot), "") << CostumeTypeHelper::Name(slot);
}

// Exclusions that work both ways, such as jacket and cloak or shoes and boots, take two rows, one
// for each order. The first field becomes the test's name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, CostumeChoiceExclusion,
    ::testing::Values(
        ExclusionCase{"DressOverShirtAndPants", {"shirt/stripe", "pants/jeans"}, "dress/sundress", {T::Shirt, T::Pants}, {}},
        ExclusionCase{"PantsOverDressAndSkirt", {"dress/sundress", "skirt/pleated"}, "pants/jeans", {T::Dress}, {}},
        ExclusionCase{"SkirtOverPantsKeepsShirt", {"shirt/stripe", "pants/jeans"}, "skirt/pleated", {T::Pants, T::Dress}, {T::Shirt}},
        ExclusionCase{"ShirtOverDressKeepsPants", {"dress/sundress", "pants/jeans"}, "shirt/stripe", {T::Dress}, {T::Pants}},
        ExclusionCase{"JacketOverCloak", {"moss/cloak"}, "jacket/vest", {T::Cloak}, {}},
        ExclusionCase{"CloakOverJacket", {"jacket/vest"}, "moss/cloak", {T::Jacket}, {}},
        ExclusionCase{"BootsOverShoes", {"shoes/sandals"}, "comet/boots", {T::Shoes}, {}},
        ExclusionCase{"ShoesOverBoots", {"comet/boots"}, "shoes/sandals", {T::Boots}, {}},
        ExclusionCase{"HatExcludesNothing", {"moss/cloak", "comet/flight_dress"}, "moss/hood", {}, {T::Cloak, T::Dress}}),
    [](const auto& info) { return std::string(info.param.name); });

// Selection and wear can differ: the default shoes show as selected while their slot is empty, so
// neither can be worked out from the other alone.
TEST_F(ChoiceTest, DefaultShoesEmptyTheirSlotButDefaultHairIsWorn) {
    OwnAll();
    Open();
    PressItem("shoes/sandals");
    // Stops the test if the sandals never went on, because an empty slot after the next press
    // would then prove nothing.
    ASSERT_EQ(Worn(T::Shoes), "shoes/sandals");
    PressItem("shoes/sneakers");   // the default shoes, drawn by the rig in an empty slot
    EXPECT_EQ(Worn(T::Shoes), "");
    EXPECT_TRUE(Selected("shoes/sneakers"));
    EXPECT_FALSE(Selected("shoes/sandals"));

    // Nothing draws a default hair in an empty slot: it is worn, or the character goes bald.
    PressItem("hair/twin_pink");
    // Coming from another hair, this press has to replace a worn item, so both entries must change
    // state.
    PressItem("hair/bob_brown");
    EXPECT_EQ(Worn(T::Hair), "hair/bob_brown");
    EXPECT_TRUE(Selected("hair/bob_brown"));
    EXPECT_FALSE(Selected("hair/twin_pink"));
}

// A second press on a selected entry takes the item off only where the slot may stay empty, which
// holds for hats but not for hair.
TEST_F(ChoiceTest, SelectedHairIgnoresPressesButSelectedHatComesOff) {
    OwnAll();
    Open();
    PressItem("hair/twin_pink");
    PressItem("hair/twin_pink");
    EXPECT_EQ(Worn(T::Hair), "hair/twin_pink");
    EXPECT_TRUE(Selected("hair/twin_pink"));

    PressItem("moss/hood");
    ASSERT_EQ(Worn(T::Hat), "moss/hood");
    PressItem("moss/hood");
    EXPECT_EQ(Worn(T::Hat), "");
    EXPECT_FALSE(Selected("moss/hood"));
    // Must stop the test on failure, as the next line dereferences the entry.
    ASSERT_TRUE(None(T::Hat));
    EXPECT_TRUE(None(T::Hat)->isSelected());
}

TEST_F(ChoiceTest, NoneEntryEmptiesItsSlot) {
    OwnAll();
    Open();
    // The slot must start filled, or finding it empty at the end would show nothing.
    ASSERT_EQ(Worn(T::Hat), "hat/beret_red") << "the default outfit wears the beret";
    // Switches to the hat tab first, because the none entry is pressed through its object and not
    // by an item key.
    ChoiceBus::Post(EventCostumeChoiceTabItem(T::Hat));
    Press(None(T::Hat)->gameObject());
    EXPECT_EQ(Worn(T::Hat), "");
    EXPECT_FALSE(Selected("hat/beret_red"));
    EXPECT_TRUE(None(T::Hat)->isSelected());
}

TEST_F(ChoiceTest, RandomOutfitKeepsTheSlotRules) {
    OwnAll();
    // Each pass seeds the generator itself, so an outfit can be drawn again from its seed without
    // running the earlier ones.
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        Engine::Random::InitState(seed);
        const Outfit outfit = CostumeChoiceCharacter::GetRandomCostume(false);
        const bool dress = outfit.count(T::Dress) > 0;
        // A dress rules out both shirt and pants, while shirt and pants may be drawn together.
        EXPECT_FALSE(dress && (outfit.count(T::Shirt) || outfit.count(T::Pants))) << "seed " << seed;
        // These slots must stay out of random outfits even though items for some exist and are
        // owned here, such as comet/boots and skirt/pleated.
        for (T never : {T::Background, T::BackgroundSolid, T::BackgroundGradient, T::BackgroundDecor, T::Boots, T::Skirt})
            EXPECT_EQ(outfit.count(never), 0u) << CostumeTypeHelper::Name(never) << " seed " << seed;
        for (const auto& [slot, item] : outfit) EXPECT_EQ(item->type(), slot);
        // Slots drawn with certainty that have items.
        EXPECT_TRUE(outfit.count(T::Hair) && outfit.count(T::BodyColor) && outfit.count(T::Hat)) << "seed " << seed;
    }
}

TEST_F(ChoiceTest, RandomOutfitOfOwnedItemsLeavesOutSlotsWithoutOwnedItems) {
    // Nothing owned but the default items: no hat, no dress, no shirt is owned.
    int withLocked = 0;
    for (uint64_t seed = 1; seed <= 100; ++seed) {
        Engine::Random::InitState(seed);
        const Outfit owned = CostumeChoiceCharacter::GetRandomCostume(true);
        EXPECT_EQ(owned.count(T::Hat), 0u);
        EXPECT_EQ(owned.count(T::Dress), 0u);
        for (const auto& [slot, item] : owned) EXPECT_TRUE(item->isUnlocked()) << item->skin();
        // The ownership rule must not strip the hair: the default items count as owned, so there
        // is one to draw.
        ASSERT_TRUE(owned.count(T::Hair));
        // Seeds again with the same number, so the two draws differ only in the ownership
        // argument.
        Engine::Random::InitState(seed);
        for (const auto& [slot, item] : CostumeChoiceCharacter::GetRandomCostume(false)) withLocked += !item->isUnlocked();
    }
    // One locked item over the 100 seeds is enough. It shows that the checks on owned outfits pass
    // because of the rule and not because locked items never come up.
    EXPECT_GT(withLocked, 0) << "without the ownership rule locked items are chosen";
}

// Pairs a side button with the accessor of its free-use count. Holding a function pointer delays
// fetching the value until the test runs, instead of when the table is built.
struct SideCase {
    const char* button;
    Zintra::Framework::ZValue<int>& (*count)();
};

class CostumeChoiceSideButton : public ChoiceTest, public ::testing::WithParamInterface<SideCase> {};

// Follows one button through three presses: a free use, a refused advert and a granted one. The
// action count goes 1, 1, 2 and the adverts shown go 0, 1, 2.
TEST_P(CostumeChoiceSideButton, LastFreeUseSkipsTheAdvertThenTheAdvertLeavesTheCountAtZero) {
    OwnAll();
    Open();
    const SideCase& c = GetParam();
    c.count().setValue(1);
    // Lets a frame pass so the screen can take in the new count before the press.
    Frames(1);
    const std::string path = std::string("Dressing/") + c.button;
    int triggered = 0;
    // One generic lambda counts both events, so the test body need not know which event belongs to
    // the button under test.
    auto count = [&triggered](const auto&) { ++triggered; };
    using Reset = EventCostumeChoiceCharacterReset;
    using Shuffle = EventCostumeChoiceCharacterShuffle;
    Zintra::Framework::StaticBus<Reset>::Subscribe(Engine::Delegate<const Reset&>::FromLambda(this, &KEY, count));
    Zintra::Framework::StaticBus<Shuffle>::Subscribe(Engine::Delegate<const Shuffle&>::FromLambda(this, &KEY, count));
    Press(path);
    EXPECT_EQ(triggered, 1);
    EXPECT_EQ(c.count().value(), 0);
    EXPECT_EQ(ads->rewardedShown, 0) << "a free use shows no advert";
    EXPECT_FALSE(At(path + "/ObjCount").activeSelf());
    EXPECT_TRUE(At(path + "/ObjAds").activeSelf());

    ads->grant = false;
    Press(path);
    EXPECT_EQ(ads->rewardedShown, 1);
    EXPECT_EQ(triggered, 1) << "a refused advert changes nothing";

    ads->grant = true;
    Press(path);
    EXPECT_EQ(ads->rewardedShown, 2);
    EXPECT_EQ(triggered, 2);
    // A use paid for by an advert must not take the count below zero.
    EXPECT_EQ(c.count().value(), 0);
    // The lambda holds a reference to the local `triggered`, so both subscriptions must end before
    // the test returns. The delegates are built again from the same object and key to name the
    // ones added above.
    Zintra::Framework::StaticBus<Reset>::Unsubscribe(Engine::Delegate<const Reset&>::FromLambda(this, &KEY, count));
    Zintra::Framework::StaticBus<Shuffle>::Unsubscribe(Engine::Delegate<const Shuffle&>::FromLambda(this, &KEY, count));
}

INSTANTIATE_TEST_SUITE_P(Buttons, CostumeChoiceSideButton,
                         ::testing::Values(SideCase{"BtnReset", &DataResources::costumeChoiceReset},
                                           SideCase{"BtnShuffle", &DataResources::costumeChoiceShuffle}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(ChoiceTest, ResetWearsTheDefaultOutfitAndOpensTheBodyColourTab) {
    OwnAll();
    Open();
    PressItem("moss/hood");
    PressItem("pants/jeans");
    Press("Dressing/BtnReset");
    EXPECT_EQ(Worn(T::Hat), "hat/beret_red");
    EXPECT_EQ(Worn(T::Dress), "dress/sundress");
    // The jeans have to go because the default outfit wears a dress, and the two exclude each
    // other.
    EXPECT_EQ(Worn(T::Pants), "");
    EXPECT_TRUE(Selected("hat/beret_red"));
    EXPECT_FALSE(Selected("moss/hood"));
    EXPECT_EQ(Items().currentType(), T::BodyColor);
    // The reset spent one free use, so 4 left means the count stood at 5.
    EXPECT_EQ(DataResources::costumeChoiceReset().value(), 4);
}

}  // namespace
}  // namespace Game
