/*
 * Dresses a test character through CharacterSkin and checks what the rig's slots end up showing,
 * first by reading the pose and then by reading pixels of a drawn frame. Passing false to Clear or
 * Equip changes the worn items while holding back the composition, so several changes can be
 * followed by one UpdateCombinedSkin; the calls without it compose at once. The expectations
 * separate what is worn (GetCostumeConfig, costumeDict) from what is shown (Shows), because a worn
 * item can be hidden by another. The later tests cover the background layers, tints, shared
 * dictionaries, cloning, mirroring and repacking into one texture.
 */
#include "game/rig/character_skin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/render/render_backend.h"
#include "engine/render/texture.h"
#include "game/rig/character_background.h"
#include "game/rig/rig_fixture.h"

namespace Game {
namespace {

using RigTest::RigFixture;
using Engine::Color;

// Adds nothing to the fixture and runs in its usual set-up. The drawing tests further down need a
// class of their own, because they start the fixture with a fixed size and scale.
class CharacterSkinTest : public RigFixture {};

// One row of the wardrobe table. The rows are filled by position, so moving or adding a field here
// silently shifts the expected strings unless the rows are changed with it.
struct OutfitCase {
    const char* name;
    std::vector<std::string> worn;
    // What each dressing slot shows ("" = nothing).
    std::string shirt, pants, dress, skirt, shoes, boots;
};

// The rows cover the defaults and the hiding rules together. For example, a pleated skirt worn
// with jeans leaves the pants slot empty, yet the shirt slot still gets the default tee because no
// shirt is worn and a skirt does not hide one.
TEST_F(CharacterSkinTest, CompositionFollowsTheWardrobeRules) {
    const std::vector<OutfitCase> cases{
        {"bare: defaults fill shirt, pants and shoes", {}, "shirt/tee", "pants/shorts", "", "", "shoes/sneakers", ""},
        {"own shirt and pants replace the defaults", {"shirt/stripe", "pants/jeans"}, "shirt/stripe", "pants/jeans", "", "", "shoes/sneakers", ""},
        {"a dress hides shirt and pants and their defaults", {"dress/sundress"}, "", "", "dress/sundress", "", "shoes/sneakers", ""},
        {"a dress hides worn shirt and pants", {"shirt/stripe", "pants/jeans", "dress/sundress"}, "", "", "dress/sundress", "", "shoes/sneakers", ""},
        {"a skirt hides pants but not the shirt", {"skirt/pleated", "pants/jeans"}, "shirt/tee", "", "", "skirt/pleated", "shoes/sneakers", ""},
        {"boots hide the shoes", {"comet/boots", "shoes/sneakers"}, "shirt/tee", "pants/shorts", "", "", "", "comet/boots"},
        {"boots hide the default shoes", {"comet/boots"}, "shirt/tee", "pants/shorts", "", "", "", "comet/boots"},
    };
    GameObject& character = MakeCharacter();
    CharacterSkin& skin = Skin(character);
    for (const OutfitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One character serves all the rows, so each starts from nothing. Without this the
        // sundress of the fourth row would still be worn in the fifth, which expects an empty
        // dress slot.
        skin.Clear(false);
        for (const std::string& key : c.worn) skin.Equip(Item(key), false);
        // The changes above were all held back with false, so the row is judged on one composition
        // of the finished outfit and not on the steps towards it.
        skin.UpdateCombinedSkin();
        EXPECT_EQ(Shows(character, "shirt"), c.shirt);
        EXPECT_EQ(Shows(character, "pants"), c.pants);
        EXPECT_EQ(Shows(character, "dress"), c.dress);
        EXPECT_EQ(Shows(character, "skirt"), c.skirt);
        EXPECT_EQ(Shows(character, "shoes"), c.shoes);
        EXPECT_EQ(Shows(character, "boots"), c.boots);
        // The bare body is always under the clothes.
        EXPECT_EQ(Shows(character, "body"), "body");
        // The pose must wear the composed skin, not one of the rig's own skins that happens to
        // show the same attachments.
        EXPECT_EQ(Pose(character).skin()->name(), CharacterSkin::COMBINED_SKIN_NAME);
    }
}

TEST_F(CharacterSkinTest, ItemsCoverTheBareBodyAndLaterSlotsCoverEarlierOnes) {
    GameObject& character = MakeCharacter();
    CharacterSkin& skin = Skin(character);
    // The vest's skin holds the body slot's own attachment: it replaces the bare body's.
    skin.Equip(Item("jacket/vest"));
    // Shows gives the name of the skin part in the slot, so a covered body slot reports the vest's
    // key and not its own.
    EXPECT_EQ(Shows(character, "body"), "jacket/vest");
    // The cape (a later slot than the shirt) draws in the shirt's slot: it wins, whichever
    // was put on first.
    skin.Equip(Item("cloak/cape"), false);
    // The shirt is put on after the cape and still loses the slot. The winner follows from the
    // order of the costume slots, not from the order of the Equip calls.
    skin.Equip(Item("shirt/stripe"));
    EXPECT_EQ(Shows(character, "shirt"), "cloak/cape");
    // Nothing puts the shirt on again here. It appears as soon as the cape is gone, which shows
    // that it was worn all along and only covered.
    skin.Unequip(CostumeType::Cloak);
    EXPECT_EQ(Shows(character, "shirt"), "shirt/stripe");
    // The same holds for the body: once the vest is off, the bare body's own attachment fills the
    // slot again.
    skin.Unequip(CostumeType::Jacket);
    EXPECT_EQ(Shows(character, "body"), "body");
}

// Hiding is decided anew at each composition and does not touch the worn items. If a dress removed
// the shirt and pants from the dictionary, taking it off would bring back the default tee and
// shorts, not the stripe and jeans expected here.
TEST_F(CharacterSkinTest, HiddenItemsStayWornAndComeBackWhenTheDressIsTakenOff) {
    GameObject& character = MakeCharacter();
    CharacterSkin& skin = Skin(character);
    skin.Equip(Item("shirt/stripe"), false);
    skin.Equip(Item("pants/jeans"), false);
    skin.Equip(Item("dress/sundress"));
    EXPECT_EQ(Shows(character, "shirt"), "");
    // The shown slot is empty while the worn item is still reported, so callers that ask what is
    // worn must not expect to see it drawn.
    EXPECT_EQ(skin.GetCostumeConfig(CostumeType::Shirt), Item("shirt/stripe"));
    EXPECT_EQ(skin.GetCostumeConfig(CostumeType::Pants), Item("pants/jeans"));

    skin.Unequip(CostumeType::Dress);
    EXPECT_EQ(Shows(character, "dress"), "");
    EXPECT_EQ(Shows(character, "shirt"), "shirt/stripe");
    EXPECT_EQ(Shows(character, "pants"), "pants/jeans");
    // An emptied slot keeps its entry, holding nothing.
    ASSERT_TRUE(skin.costumeDict()->contains(CostumeType::Dress));
    // Code that walks the dictionary therefore has to expect null values: an entry being present
    // does not mean that something is worn in it.
    EXPECT_EQ(skin.costumeDict()->at(CostumeType::Dress), nullptr);
}

TEST_F(CharacterSkinTest, ALaterItemOfASlotReplacesTheEarlierOneAndUnknownKeysDrawNothing) {
    GameObject& character = MakeCharacter();
    CharacterSkin& skin = Skin(character);
    skin.Equip(Item("hair/bob_brown"));
    skin.Equip(Item("hair/twin_pink"));
    EXPECT_EQ(Shows(character, "hair"), "hair/twin_pink");
    // "moss/hood" is a catalogue hat without a skin in the rig: the hat slot draws nothing,
    // and the other slots are unaffected.
    skin.Equip(Item("moss/hood"));
    EXPECT_EQ(Shows(character, "hat"), "");
    EXPECT_EQ(Shows(character, "hair"), "hair/twin_pink");
    // The list of drawn skins must leave out a key that found no skin, since nothing of it went
    // into the composition.
    EXPECT_EQ(std::count(skin.drawnSkins().begin(), skin.drawnSkins().end(), "moss/hood"), 0);
    // The hood that drew nothing must not block its slot: the next hat replaces it like any other.
    skin.Equip(Item("hat/beret_red"));
    EXPECT_EQ(Shows(character, "hat"), "hat/beret_red");
}

// The swap is tried in both directions: meadow, then mint, then meadow again. Every Equip here
// holds back the composition, so the exclusion has to happen while the item is put on and cannot
// wait for the next update.
TEST_F(CharacterSkinTest, BackgroundAndSolidBackgroundExcludeEachOtherButNotGradientOrDecor) {
    GameObject& character = MakeCharacter();
    CharacterSkin& skin = Skin(character);
    skin.Equip(Item("bg/sunset"), false);
    skin.Equip(Item("bg/stars"), false);
    skin.Equip(Item("bg/meadow"), false);
    EXPECT_EQ(skin.GetCostumeConfig(CostumeType::Background), Item("bg/meadow"));

    skin.Equip(Item("bg/mint"), false);
    EXPECT_EQ(skin.GetCostumeConfig(CostumeType::BackgroundSolid), Item("bg/mint"));
    // The item pushed out leaves a null behind, so at most one of the two slots holds something.
    EXPECT_EQ(skin.GetCostumeConfig(CostumeType::Background), nullptr);

    skin.Equip(Item("bg/meadow"), false);
    EXPECT_EQ(skin.GetCostumeConfig(CostumeType::Background), Item("bg/meadow"));
    EXPECT_EQ(skin.GetCostumeConfig(CostumeType::BackgroundSolid), nullptr);

    // The sunset and the stars were put on first and have been through both swaps untouched.
    EXPECT_EQ(skin.GetCostumeConfig(CostumeType::BackgroundGradient), Item("bg/sunset"));
    EXPECT_EQ(skin.GetCostumeConfig(CostumeType::BackgroundDecor), Item("bg/stars"));
}

// Follows one stage through a series of outfits. Main serves both the picture and the solid
// colour, while Gradient and Decor have objects of their own, so each can be shown or hidden
// without the others.
TEST_F(CharacterSkinTest, BackgroundLayersFollowTheWornBackgroundItems) {
    GameObject& character = MakeCharacter();
    CharacterSkin& skin = Skin(character);
    GameObject& stage = canvasObject->CreateChild("Stage");
    stage.AddComponent<Engine::UI::RectTransform>();
    // Without a renderer the store loads no pages, so the only picture to be found is the one
    // registered below. That makes the mint and the stars the cases without a picture.
    auto pictures = std::make_shared<CostumePictures>();
    Engine::Sprite meadow;
    meadow.name = "meadow";
    meadow.rect = {0, 0, 54, 96};
    pictures->SetBackgroundPicture("bg/meadow", meadow);
    MakeCharacterBackground(stage, skin, pictures, {});
    auto* main = stage.Find("Main")->GetComponent<Engine::UI::Image>();
    auto* gradient = stage.Find("Gradient")->GetComponent<Engine::UI::Image>();
    auto* decor = stage.Find("Decor")->GetComponent<Engine::UI::Image>();

    // The layers are brought up to date by a composition. Every change below therefore goes
    // through this call or through an Equip or Unequip that composes at once, before the layers
    // are read.
    skin.UpdateCombinedSkin();
    EXPECT_FALSE(main->gameObject().activeSelf());
    EXPECT_FALSE(gradient->gameObject().activeSelf());

    skin.Equip(Item("bg/mint"));   // a solid colour: no picture, filled with the item's colour
    EXPECT_TRUE(main->gameObject().activeSelf());
    // The empty sprite name tells a plain fill from a picture; the colour alone would not show
    // that an old picture had been dropped.
    EXPECT_EQ(main->sprite().name, "");
    EXPECT_EQ(main->color(), Item("bg/mint")->color());

    skin.Equip(Item("bg/meadow"));   // a picture: shown untinted
    EXPECT_EQ(main->sprite().name, "meadow");
    EXPECT_EQ(main->color(), Color::White());

    skin.Equip(Item("bg/sunset"));
    EXPECT_TRUE(gradient->gameObject().activeSelf());
    EXPECT_EQ(gradient->color(), Item("bg/sunset")->color());
    EXPECT_TRUE(main->gameObject().activeSelf());   // independent of the gradient

    skin.Equip(Item("bg/stars"));   // a decoration without any picture is not shown
    EXPECT_FALSE(decor->gameObject().activeSelf());

    // Putting on the meadow has already taken the mint off, so emptying this slot leaves no solid
    // colour to show in its place.
    skin.Unequip(CostumeType::Background);
    skin.Unequip(CostumeType::BackgroundGradient);
    EXPECT_FALSE(main->gameObject().activeSelf());   // no default picture: hidden
    EXPECT_FALSE(gradient->gameObject().activeSelf());
}

// A body colour works as a tint on slots and not as an attachment. Taking it off has to return the
// slots to white and not to the rig's set-up tint, or the bare character would keep a colour
// nobody chose.
TEST_F(CharacterSkinTest, BodySlotsAreTintedWithTheBodyColourAndWhiteWithoutOne) {
    GameObject& character = MakeCharacter();
    CharacterSkin& skin = Skin(character);
    Engine::Skeleton& pose = Pose(character);
    // The rig's own set-up tint of the head is not white; without a body colour it must be.
    ASSERT_NE(pose.data().FindSlot("head")->color, Color::White());
    skin.UpdateCombinedSkin();
    EXPECT_EQ(pose.FindSlot("head")->color(), Color::White());

    skin.Equip(Item("body/tan"));
    for (const char* slot : {"head", "arm_l", "arm_r"}) EXPECT_EQ(pose.FindSlot(slot)->color(), Item("body/tan")->color()) << slot;
    // The eyes guard against tinting the whole character: a tint on every slot would pass the loop
    // above and fail here.
    EXPECT_EQ(pose.FindSlot("eyes")->color(), Color::White()) << "not a body slot";

    skin.Unequip(CostumeType::BodyColor);
    EXPECT_EQ(pose.FindSlot("head")->color(), Color::White());
}

// Equip with a dictionary keeps the caller's object instead of copying its entries, so changes
// travel both ways. Neither side is told of the other's changes, so the one who edits the
// dictionary also has to ask for the update.
TEST_F(CharacterSkinTest, EquipOfADictionarySharesItWithItsOwner) {
    GameObject& character = MakeCharacter();
    CharacterSkin& skin = Skin(character);
    auto outfit = std::make_shared<Outfit>();
    (*outfit)[CostumeType::Dress] = Item("dress/sundress");
    skin.Equip(outfit);
    EXPECT_EQ(Shows(character, "dress"), "dress/sundress");
    // This compares the pointers and not the contents: an equal copy would fail.
    EXPECT_EQ(skin.costumeDict(), outfit);

    // The owner changes its dictionary: the next update draws the change.
    (*outfit)[CostumeType::Dress] = nullptr;
    (*outfit)[CostumeType::Hat] = Item("hat/beret_red");
    // The edits above went past the skin, which has had no chance to notice them. Until this call
    // the pose still shows the sundress.
    skin.UpdateCombinedSkin();
    EXPECT_EQ(Shows(character, "dress"), "");
    EXPECT_EQ(Shows(character, "hat"), "hat/beret_red");
    // And the character's changes reach the owner.
    skin.Equip(Item("hair/bob_brown"));
    EXPECT_EQ(outfit->at(CostumeType::Hair), Item("hair/bob_brown"));

    // No dictionary: the base look.
    skin.setCostumeBase(manager->GetCostumeCharacter(static_cast<CostumeCharacterType>(66)));
    // The typed empty pointer selects the dictionary form of Equip. The base outfit has a dress
    // and a hat but no hair, so the brown bob from the former dictionary must be gone, which shows
    // that the base replaces the outfit and is not merged into it.
    skin.Equip(std::shared_ptr<Outfit>{});
    EXPECT_EQ(Shows(character, "dress"), "dress/sundress");
    EXPECT_EQ(Shows(character, "hat"), "hat/beret_red");
    EXPECT_EQ(Shows(character, "hair"), "");
}

// The copy must have the same entries in a dictionary of its own. If both held one object,
// dressing the copy would also change what the original wears.
TEST_F(CharacterSkinTest, ACopyWearsItsOwnDictionary) {
    GameObject& character = MakeCharacter();
    Skin(character).Equip(Item("hat/beret_red"));
    std::unique_ptr<GameObject> copy = character.Clone();
    CharacterSkin& copied = *copy->GetComponent<CharacterSkin>();
    EXPECT_NE(copied.costumeDict(), Skin(character).costumeDict());
    EXPECT_EQ(copied.GetCostumeConfig(CostumeType::Hat), Item("hat/beret_red"));
}

// One setting of the start switch and what the character then shows, with an empty string for a
// slot that shows nothing.
struct StartCase {
    bool equipBaseAtStart;
    std::string dress, hat;
};

TEST_F(CharacterSkinTest, ACreatedCharacterWearsTheDefaultOutfitWhenAskedTo) {
    for (const StartCase& c : {StartCase{true, "dress/sundress", "hat/beret_red"}, StartCase{false, "", ""}}) {
        SCOPED_TRACE(c.equipBaseAtStart);
        CharacterRigConfig config = RigTest::RigConfig();
        config._equipCostumeBaseAtStart = c.equipBaseAtStart;
        // The configuration has to be in place before the character is made, since it dresses
        // while waking up. Hence the whole fixture is started again for each row.
        Begin(false, {540, 960}, config);
        GameObject& character = MakeCharacter();   // awake at once: dressed and drawn
        EXPECT_EQ(Shows(character, "dress"), c.dress);
        EXPECT_EQ(Shows(character, "hat"), c.hat);
        // The sneakers are expected in both rows. They are a default filled in by the composition,
        // so they also show that a character without the base outfit has still been composed.
        EXPECT_EQ(Shows(character, "shoes"), "shoes/sneakers");
    }
}

TEST_F(CharacterSkinTest, EquipCostumeCharacterWearsSetZeroWhoseDressExcludesShirtAndPants) {
    // The comet outfit lists hair, flight dress and boots for variant 0, and a jacket top and
    // cargo pants from variant 1 on, where they replace the dress.
    const CostumeCharacter* comet = manager->GetCostumeCharacter(static_cast<CostumeCharacterType>(2));
    ASSERT_TRUE(comet);
    // With a single set the test could not tell whether set zero was chosen, so the number of sets
    // is checked first.
    ASSERT_EQ(comet->sets().size(), 2u);
    GameObject& character = MakeCharacter();
    CharacterSkin& skin = Skin(character);
    skin.Equip(Item("hat/beret_red"), false);   // cleared by the outfit
    skin.EquipCostumeCharacter(comet);
    EXPECT_EQ(Shows(character, "hat"), "");
    EXPECT_EQ(Shows(character, "hair"), "comet/hair");
    EXPECT_EQ(Shows(character, "dress"), "comet/flight_dress");
    EXPECT_EQ(Shows(character, "boots"), "comet/boots");
    EXPECT_EQ(Shows(character, "shirt"), "");
    EXPECT_EQ(Shows(character, "pants"), "");
    // Empty although no shoes are worn, because the comet boots hide the default sneakers too.
    EXPECT_EQ(Shows(character, "shoes"), "");
    // Nothing is worn in the shirt slot, so its empty look above is not a hidden shirt: the dress
    // also keeps the default tee away.
    EXPECT_EQ(skin.GetCostumeConfig(CostumeType::Shirt), nullptr);
}

TEST_F(CharacterSkinTest, SetFlipMirrorsTheDrawingKeepingItsSize) {
    GameObject& character = MakeCharacter();
    CharacterSkin& skin = Skin(character);
    GameObject& drawing = character.child(0);
    drawing.transform().setLocalScale({1.5f, 1.5f, 1});
    skin.SetFlip(true);
    EXPECT_FLOAT_EQ(drawing.transform().localScale().x, -1.5f);
    // Asking for the same side again must change nothing. Multiplying by -1 on each call would
    // give +1.5 here.
    skin.SetFlip(true);
    EXPECT_FLOAT_EQ(drawing.transform().localScale().x, -1.5f);
    EXPECT_TRUE(skin.isFlip());
    skin.SetFlip(false);
    EXPECT_FLOAT_EQ(drawing.transform().localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(drawing.transform().localScale().y, 1.5f);
}

// Both data have skins of the same names, so a cache keyed by name alone would hand the first
// one's skins to the second, whose pose would then draw attachments of foreign data.
TEST_F(CharacterSkinTest, SkinsAreCachedPerSkeletonData) {
    auto first = RigTest::RigData();
    auto second = RigTest::RigData();
    const Engine::SkinPtr a = CharacterSkin::FindSkin(first, "hat/beret_red");
    EXPECT_EQ(a, first->FindSkin("hat/beret_red"));
    EXPECT_EQ(CharacterSkin::FindSkin(first, "hat/beret_red"), a);
    // Another data of the same names gets its own skins, never the first one's.
    EXPECT_EQ(CharacterSkin::FindSkin(second, "hat/beret_red"), second->FindSkin("hat/beret_red"));
    // An unknown name gives null and not a substitute, so callers have to check the result.
    EXPECT_EQ(CharacterSkin::FindSkin(first, "no such skin"), nullptr);
}

// ---- drawing ----

class CharacterSkinDrawing : public RigFixture {
protected:
    // Fixes one canvas unit to one pixel on a 200 by 200 target, which the conversion in At relies
    // on. The clear colour is set to a known value so that a test can also check that nothing was
    // drawn at a point.
    void SetUp() override {
        Begin(true, {200, 200});
        canvas->setScaleMode(Engine::UI::CanvasScaleMode::ConstantPixelSize);
        canvas->setScaleFactor(1);
        canvas->UpdateScale();
        Engine::Renderer::Current()->setClearColor(BACKDROP);
    }
    // The character's feet at canvas (100, 5), 1.5 canvas units per skeleton unit.
    GameObject& Place() {
        GameObject& c = MakeCharacter(1.5f);
        auto* rt = c.GetComponent<Engine::UI::RectTransform>();
        // Both anchors sit in the lower left corner, so the position set next is counted from that
        // corner.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->setAnchoredPosition({100, 5});
        Graphic(c).drawer().setMaxCacheRate(0);
        return c;
    }
    // A frame has to be drawn before the pixels are read. A failed read is recorded as a test
    // failure and gives an empty image, so nothing missing is dereferenced here.
    Engine::Image Shot() {
        Frames();
        auto img = Engine::RenderBackend::Current()->ReadPixels();
        EXPECT_TRUE(img);
        return img ? *img : Engine::Image{};
    }
    // The pixel at a skeleton-space point of the character placed by Place().
    static Engine::Image::Pixel At(const Engine::Image& img, Engine::Vec2 skeletonPoint) {
        // Canvas y grows upwards while image rows count from the top, hence the turn in the next
        // line. The torso point (0, 65) becomes canvas (100, 102.5), then column 100 and row 200 -
        // 1 - 102 = 97.
        const Engine::Vec2 c = skeletonPoint * 1.5f + Engine::Vec2{100, 5};
        return img.At(static_cast<int>(c.x), 200 - 1 - static_cast<int>(c.y));
    }
    // Each channel may differ by up to 4 steps, so a wanted 244 accepts 240 to 248. Alpha is not
    // compared.
    static ::testing::AssertionResult Near(Engine::Image::Pixel got, Color want) {
        if (std::abs(got.r - want.R8()) <= 4 && std::abs(got.g - want.G8()) <= 4 && std::abs(got.b - want.B8()) <= 4)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ") want ("
                                             << int(want.R8()) << "," << int(want.G8()) << "," << int(want.B8()) << ")";
    }
    // Takes the expected colour from the fixture's own list of item skins, so the tests hold no
    // second copy of it. A key that is not listed gives the clear colour.
    static Color SkinColour(const std::string& key) {
        for (const auto& s : RigTest::ItemSkins())
            if (key == s.skin) return s.color;
        return Color::Clear();
    }
    static constexpr Color BACKDROP = Color::FromBytes(244, 238, 252);
};

TEST_F(CharacterSkinDrawing, ADressedCharacterShowsItsItemsAndBodyColourWhereTheRigPutsThem) {
    GameObject& character = Place();
    CharacterSkin& skin = Skin(character);
    skin.Equip(Item("shirt/stripe"), false);
    skin.Equip(Item("skirt/pleated"), false);
    skin.Equip(Item("comet/boots"), false);
    skin.Equip(Item("hat/beret_red"), false);
    skin.Equip(Item("body/tan"), false);
    skin.UpdateCombinedSkin();
    Engine::Image img = Shot();

    EXPECT_TRUE(Near(At(img, {0, 65}), SkinColour("shirt/stripe"))) << "torso";
    // The point lies off the centre line on purpose: (14, 32) lands on column 121 and row 146,
    // where the skirt reaches and the pants would not.
    EXPECT_TRUE(Near(At(img, {14, 32}), SkinColour("skirt/pleated"))) << "hip, beside the pants area: the skirt";
    EXPECT_TRUE(Near(At(img, {0, 20}), BACKDROP)) << "below the skirt: no pants under a skirt";
    EXPECT_TRUE(Near(At(img, {0, 8}), SkinColour("comet/boots"))) << "feet: boots, not the default shoes";
    EXPECT_TRUE(Near(At(img, {14, 98}), Item("body/tan")->color())) << "head: the white head tinted with the body colour";
    EXPECT_TRUE(Near(At(img, {0, 122}), Engine::SkeletonTest::RegionColor("hat_red"))) << "hat";

    // A dress goes over the shirt and leaves the torso and hip its colour.
    skin.Equip(Item("dress/sundress"));
    // The image is a copy of an earlier frame, so the new outfit needs a new shot.
    img = Shot();
    EXPECT_TRUE(Near(At(img, {0, 65}), SkinColour("dress/sundress")));
    EXPECT_TRUE(Near(At(img, {0, 30}), SkinColour("dress/sundress")));
}

// Compares the same outfit before and after repacking. The first shot has to be taken before
// OptimizeSkin, which replaces the skin that the pose wears.
TEST_F(CharacterSkinDrawing, OptimizeSkinDrawsFromOneTextureAndKeepsTheLook) {
    GameObject& character = Place();
    CharacterSkin& skin = Skin(character);
    skin.Equip(Item("shirt/stripe"), false);
    skin.Equip(Item("hat/beret_red"), false);
    skin.Equip(Item("body/tan"));
    const Engine::Image before = Shot();

    ASSERT_TRUE(skin.OptimizeSkin());
    ASSERT_TRUE(skin.runtimeAtlas());
    const Engine::Skeleton& pose = Pose(character);
    EXPECT_EQ(pose.skin()->name(), CharacterSkin::REPACKED_SKIN_NAME);
    // Every slot with something to draw is checked, as a single attachment left on the old texture
    // would defeat drawing from one.
    for (const Engine::Slot& slot : pose.slots())
        if (const auto* a = slot.attachment(); a && a->drawable()) {
            EXPECT_EQ(a->sprite.texture, skin.runtimeAtlas()) << slot.name();
        }
    // The tint belongs to the slot and not to the skin, so exchanging the skin must leave it
    // alone.
    EXPECT_EQ(pose.FindSlot("head")->color(), Item("body/tan")->color());

    const Engine::Image after = Shot();
    // Exact equality is asked for here, without the tolerance of Near, because both images come
    // from the same scene. The points are the torso, the head and the hat.
    for (Engine::Vec2 p : {Engine::Vec2{0, 65}, Engine::Vec2{0, 98}, Engine::Vec2{0, 122}}) EXPECT_EQ(At(after, p), At(before, p));

    // A new outfit draws from the original atlas again.
    skin.Equip(Item("hair/bob_brown"));
    // The repacked texture holds only the former outfit's pictures, so it has to be let go as soon
    // as the outfit changes.
    EXPECT_FALSE(skin.runtimeAtlas());
}

}  // namespace
}  // namespace Game
