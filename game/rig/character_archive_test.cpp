/*
 * Tests dressing a character from saved keys, reading the outfit back, and the colour overlay
 * driven by an archive record. The fixture builds a full character with a base outfit; the load
 * tests go in through LoadFrom and check both what Export lists and what the rig shows. The two
 * table tests reuse one character or image across their rows, so each row first puts it into a
 * state that a call without effect would leave behind.
 */
#include "game/rig/character_archive.h"

#include <gtest/gtest.h>

#include "game/rig/character_filter.h"
#include "game/rig/rig_fixture.h"

namespace Game {
namespace {

using Engine::Color;

class CharacterArchiveTest : public RigTest::RigFixture {
protected:
    CharacterArchive& Archive(GameObject& c) { return *c.GetComponent<CharacterArchive>(); }
    void SetUp() override {
        // The base set-up has to come first, as the character and the manager used below belong to
        // that fixture.
        RigFixture::SetUp();
        character = &MakeCharacter();
        // This is the outfit LoadFrom falls back to; the base look rows below expect its shoes,
        // hat and dress.
        Skin(*character).setCostumeBase(manager->GetCostumeCharacter(static_cast<CostumeCharacterType>(66)));
    }
    GameObject* character = nullptr;
};

struct LoadCase {
    const char* name;
    std::vector<std::string> keys;
    std::vector<std::string> worn;   // Export() afterwards, in slot order
};

TEST_F(CharacterArchiveTest, LoadFromDressesTheCharacterInTheSavedKeys) {
    // The expected lists are in slot order, not in the order of the keys, which is why the base
    // look reads shoes, hat, dress. Both hair keys share one slot, so only the second survives.
    const std::vector<LoadCase> cases{
        {"known keys are worn", {"hat/beret_red", "shirt/stripe"}, {"hat/beret_red", "shirt/stripe"}},
        {"unknown and empty keys are skipped", {"", "no/such", "pants/jeans"}, {"pants/jeans"}},
        {"of two items of one slot the later wins", {"hair/bob_brown", "hair/twin_pink"}, {"hair/twin_pink"}},
        {"no keys: the base look", {}, {"shoes/sneakers", "hat/beret_red", "dress/sundress"}},
        {"no known key: the base look", {"gone/one", "gone/two"}, {"shoes/sneakers", "hat/beret_red", "dress/sundress"}},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Boots are worn before each load, so a LoadFrom that forgot to clear the skin would show
        // them in the export.
        Skin(*character).Equip(Item("comet/boots"));   // whatever was worn before goes
        Archive(*character).LoadFrom(c.keys);
        EXPECT_EQ(Archive(*character).Export(), c.worn);
    }
}

// Export only proves what is recorded as worn; this looks at what the rig's slots actually display
// after the single draw.
TEST_F(CharacterArchiveTest, LoadFromDrawsTheLoadedOutfit) {
    Archive(*character).LoadFrom(std::vector<std::string>{"dress/sundress", "hat/beret_red"});
    EXPECT_EQ(Shows(*character, "dress"), "dress/sundress");
    EXPECT_EQ(Shows(*character, "hat"), "hat/beret_red");
    EXPECT_EQ(Shows(*character, "shirt"), "");
}

TEST_F(CharacterArchiveTest, GetMakesAFreshRecordOfTheWornItems) {
    CharacterSkin& skin = Skin(*character);
    // Starts from nothing worn, so the record can hold only what is put on here.
    skin.Clear(false);
    skin.Equip(Item("hat/beret_red"), false);
    skin.Equip(Item("dress/sundress"), false);
    skin.Unequip(CostumeType::Hat, true);   // an emptied slot is not part of the record
    auto record = Archive(*character).Get();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->costumes(), std::vector<std::string>{"dress/sundress"});
    EXPECT_EQ(record->filterValue(), 1.0f);
    EXPECT_EQ(record->filterIndex(), 0);
    EXPECT_FALSE(record->isFlip());
    EXPECT_EQ(record->name(), CharacterArchiveData::DEFAULT_NAME);
    // Compares the pointers, not the contents: a caller may change one record without touching
    // another.
    EXPECT_NE(Archive(*character).Get(), record) << "a new record each time";
}

struct FilterCase {
    const char* name;
    bool hasData;
    int index;
    float value;
    Color expected;
};

TEST_F(CharacterArchiveTest, TheFilterOverlayFollowsTheRecord) {
    // The first colour has alpha 0, yet the negative index row expects 0.4, so the overlay's alpha
    // replaces the colour's own and is not multiplied with it.
    const std::vector<Color> colours{Color(1, 1, 1, 0), Color(1, 0.5f, 0.5f), Color(0.2f, 0.4f, 1)};
    // Expected alpha is the filter's 0.4 times the record's value, so half strength gives 0.2.
    // Index 0 means no filter, while other indices are clamped to the list: 9 becomes 2 and -3
    // becomes 0.
    const std::vector<FilterCase> cases{
        {"no record: transparent", false, 2, 1, Color::Clear()},
        {"index 0: transparent", true, 0, 1, Color::Clear()},
        {"full strength", true, 1, 1, Color(1, 0.5f, 0.5f, 0.4f)},
        {"half strength", true, 2, 0.5f, Color(0.2f, 0.4f, 1, 0.2f)},
        {"an index past the list takes the last colour", true, 9, 1, Color(0.2f, 0.4f, 1, 0.4f)},
        {"a negative index takes the first colour", true, -3, 1, Color(1, 1, 1, 0.4f)},
    };
    GameObject& overlay = canvasObject->CreateChild("Filter");
    overlay.AddComponent<Engine::UI::RectTransform>();
    auto& image = overlay.AddComponent<Engine::UI::Image>();
    auto& filter = character->AddComponent<CharacterFilter>();
    filter.setImgFilter(&image);
    filter.setColors(colours);
    filter.setAlpha(0.4f);
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<CharacterArchiveData> data;
        if (c.hasData) {
            data = std::make_shared<CharacterArchiveData>();
            data->setFilterIndex(c.index);
            data->setFilterValue(c.value);
        }
        // Preset to a grey that no row expects, so a Construct that leaves the image untouched
        // fails, the transparent rows included.
        image.setColor(Color(0.5f, 0.5f, 0.5f, 0.5f));
        filter.Construct(data);
        EXPECT_EQ(filter.data(), data);
        EXPECT_FLOAT_EQ(image.color().r, c.expected.r);
        EXPECT_FLOAT_EQ(image.color().g, c.expected.g);
        EXPECT_FLOAT_EQ(image.color().b, c.expected.b);
        EXPECT_FLOAT_EQ(image.color().a, c.expected.a);
    }
}

}  // namespace
}  // namespace Game
