/*
 * Tests the catalogue code with a sample asset and small inline JSON texts, from reading through
 * validation to the items and outfits a CostumeManager builds. The helpers reduce issues to their
 * kinds and outfit sets to sorted keys, so expectations can be written as plain lists. Reading
 * problems are observed through the issue vector and the log, content problems through the result
 * of Validate. A log capture has to be created before the call it observes.
 */
#include "game/catalogue/costume_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/catalogue/costume_manager.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"

namespace Game {
namespace {

using Kind = CatalogueIssue::Kind;

// Keeps the order of the issues, so comparing the result also pins the order in which they were
// reported.
std::vector<Kind> KindsOf(const std::vector<CatalogueIssue>& issues) {
    std::vector<Kind> kinds;
    for (const auto& i : issues) kinds.push_back(i.kind);
    return kinds;
}

// Sorting removes the order in which the set yields its items, so the expectations state only
// which items it holds.
std::vector<std::string> Skins(const CostumeCharacterSet& set) {
    std::vector<std::string> skins;
    for (const Costume* c : set.costumes()) skins.push_back(c->skin());
    std::sort(skins.begin(), skins.end());
    return skins;
}

// Redirects the assets directory for one scope. The destructor puts the previous one back even
// when a failed ASSERT returns early, so later tests do not inherit the test data folder.
class AssetsDir {
public:
    // The previous directory is read in the initializer list, before the body replaces it.
    explicit AssetsDir(const std::filesystem::path& dir) : _previous(Platform::Paths::AssetsDir()) { Platform::Paths::SetAssetsDir(dir); }
    ~AssetsDir() { Platform::Paths::SetAssetsDir(_previous); }

private:
    std::filesystem::path _previous;
};

TEST(CostumeCatalogue, SampleAssetLoadsCleanAndBuildsItsOutfits) {
    AssetsDir assets(WARDROBE_TESTDATA_DIR);
    Platform::LogCapture log;
    std::vector<CatalogueIssue> issues;
    std::optional<CostumeCatalogue> catalogue = CostumeCatalogue::LoadAsset(CostumeCatalogue::ASSET_PATH, &issues);
    // ASSERT and not EXPECT, since the lines below dereference the optional.
    ASSERT_TRUE(catalogue.has_value());
    EXPECT_TRUE(issues.empty());
    EXPECT_TRUE(catalogue->Validate().empty());
    // Read before the manager is built, so this covers loading and validation only.
    EXPECT_EQ(log.text(), "");

    CostumeManager manager(*catalogue);
    EXPECT_EQ(manager.costumes().size(), 17u);
    ASSERT_EQ(manager.costumeCharacters().size(), 3u);

    const Costume* pink = manager.GetCostume("hair/twin_pink");
    ASSERT_NE(pink, nullptr);
    EXPECT_EQ(pink->type(), CostumeType::Hair) << "slots may be given by number";
    EXPECT_EQ(pink->color(), Engine::Color(0.96f, 0.55f, 0.72f, 1.0f));
    EXPECT_EQ(manager.GetCostume("body/tan")->type(), CostumeType::BodyColor);
    EXPECT_EQ(manager.GetCostume("hat/beret_red")->color(), Engine::Color::White());
    EXPECT_TRUE(manager.GetCostume("body/light")->isDefault());
    EXPECT_EQ(manager.GetCostume("body/light")->color().a, 1.0f);

    const CostumeCharacter* comet = manager.GetCostumeCharacter(static_cast<CostumeCharacterType>(2));
    ASSERT_NE(comet, nullptr);
    EXPECT_EQ(comet->name(), "Comet Captain");
    ASSERT_EQ(comet->sets().size(), 2u);
    EXPECT_EQ(Skins(comet->sets()[0]), (std::vector<std::string>{"comet/boots", "comet/flight_dress", "comet/hair"}));
    // Boots and hair are in both variants, while the flight dress is only in the first and the
    // cargo and jacket top only in the second. This covers pieces that carry over from one variant
    // to the next.
    EXPECT_EQ(Skins(comet->sets()[1]), (std::vector<std::string>{"comet/boots", "comet/cargo", "comet/hair", "comet/jacket_top"}));

    // Without a list, an outfit holds the items its owner owns.
    const CostumeCharacter* moss = manager.GetCostumeCharacter(static_cast<CostumeCharacterType>(3));
    ASSERT_NE(moss, nullptr);
    EXPECT_EQ(Skins(moss->sets()[0]), (std::vector<std::string>{"moss/bag", "moss/cloak", "moss/hood"}));
}

TEST(CostumeCatalogue, MissingAssetIsLoggedAndGivesNothing) {
    AssetsDir assets(WARDROBE_TESTDATA_DIR);
    Platform::LogCapture log;
    // No issue vector is passed, so the log line is the only sign of which asset was wanted, and
    // it has to name the path.
    EXPECT_FALSE(CostumeCatalogue::LoadAsset("config/NoSuchCatalogue").has_value());
    EXPECT_TRUE(log.Contains("config/NoSuchCatalogue")) << log.text();
}

TEST(CostumeCatalogue, ValidationReportsContentErrors) {
    struct Case {
        const char* name;
        const char* json;
        std::vector<Kind> expected;
    };
    // Rows must be readable by Parse and wrong only in content. A slot given as [401] qualifies
    // because "_type" is kept as raw JSON and fails only in ResolveSlot. Where two kinds are
    // listed, their order follows Validate: items before characters, and the names in an outfit
    // before its count of usable items. An item with the slot "Nope" thus gives UnknownSlot first,
    // then CharacterWithoutItems for the outfit that names it, without UnknownSkin, as its key
    // does exist.
    const std::vector<Case> cases = {
        {"clean", R"({"_costumes":[{"_skin":"a","_type":"Hat"}],"_costumeCharacters":[{"_type":2,"_costumes":["a"]}]})", {}},
        {"duplicate skin key", R"({"_costumes":[{"_skin":"a","_type":"Hat"},{"_skin":"a","_type":"Hair"}]})",
         {Kind::DuplicateSkin}},
        {"unknown slot name", R"({"_costumes":[{"_skin":"a","_type":"Hatt"}]})", {Kind::UnknownSlot}},
        {"unknown slot number", R"({"_costumes":[{"_skin":"a","_type":1202}]})", {Kind::UnknownSlot}},
        {"Unset is no slot", R"({"_costumes":[{"_skin":"a","_type":0}]})", {Kind::UnknownSlot}},
        {"missing slot", R"({"_costumes":[{"_skin":"a"}]})", {Kind::UnknownSlot}},
        {"slot of another kind", R"({"_costumes":[{"_skin":"a","_type":[401]}]})", {Kind::UnknownSlot}},
        {"empty skin key", R"({"_costumes":[{"_skin":"","_type":"Hat"}]})", {Kind::EmptySkin}},
        {"unknown owner", R"({"_costumes":[{"_skin":"a","_type":"Hat","_characterType":60}]})", {Kind::UnknownCharacterType}},
        {"negative variant", R"({"_costumes":[{"_skin":"a","_type":"Hat","_index":-1}]})", {Kind::BadIndex}},
        {"variant beyond the limit", R"({"_costumes":[{"_skin":"a","_type":"Hat","_index":100}]})", {Kind::BadIndex}},
        {"colour out of range", R"({"_costumes":[{"_skin":"a","_type":"Hat","_color":[2,0,0]}]})", {Kind::BadColor}},
        {"colour of two numbers", R"({"_costumes":[{"_skin":"a","_type":"Hat","_color":[1,0]}]})", {Kind::BadColor}},
        {"character with an empty list", R"({"_costumes":[{"_skin":"a","_type":"Hat"}],"_costumeCharacters":[{"_type":2,"_costumes":[]}]})",
         {Kind::CharacterWithoutItems}},
        {"character whose owner has no items", R"({"_costumes":[{"_skin":"a","_type":"Hat"}],"_costumeCharacters":[{"_type":4}]})",
         {Kind::CharacterWithoutItems}},
        {"character naming only unknown items",
         R"({"_costumes":[{"_skin":"a","_type":"Hat"}],"_costumeCharacters":[{"_type":2,"_costumes":["b"]}]})",
         {Kind::UnknownSkin, Kind::CharacterWithoutItems}},
        {"character naming only an item without a slot",
         R"({"_costumes":[{"_skin":"a","_type":"Nope"}],"_costumeCharacters":[{"_type":2,"_costumes":["a"]}]})",
         {Kind::UnknownSlot, Kind::CharacterWithoutItems}},
        {"two outfits of one owner",
         R"({"_costumes":[{"_skin":"a","_type":"Hat"}],"_costumeCharacters":[{"_type":2,"_costumes":["a"]},{"_type":2,"_costumes":["a"]}]})",
         {Kind::DuplicateCharacter}},
        {"outfit of no owner", R"({"_costumes":[{"_skin":"a","_type":"Hat"}],"_costumeCharacters":[{"_costumes":["a"]}]})",
         {Kind::UnknownCharacterType}},
        {"outfit of an unused number", R"({"_costumes":[{"_skin":"a","_type":"Hat"}],"_costumeCharacters":[{"_type":55,"_costumes":["a"]}]})",
         {Kind::UnknownCharacterType}},
    };
    for (const Case& c : cases) {
        // The rows share their assertions, so the trace is what tells which one failed.
        SCOPED_TRACE(c.name);
        std::vector<CatalogueIssue> parseIssues;
        const CostumeCatalogue catalogue = CostumeCatalogue::Parse(c.json, "test", &parseIssues);
        // Keeps the two stages apart: an entry dropped while reading would reach Validate as
        // absent and change what the row tests.
        EXPECT_TRUE(parseIssues.empty());
        const auto issues = catalogue.Validate();
        EXPECT_EQ(KindsOf(issues), c.expected);
        for (const auto& i : issues) EXPECT_NE(i.message.find(i.subject), std::string::npos) << i.message;
    }
}

TEST(CostumeCatalogue, ValidationChecksKeysAgainstTheSkeletalDataWhenGiven) {
    const CostumeCatalogue catalogue =
        CostumeCatalogue::Parse(R"({"_costumes":[{"_skin":"hat/a","_type":"Hat"},{"_skin":"hat/b","_type":"Hat"}]})");
    // The predicate knows only "hat/a", so the other key has to be the single issue.
    const auto issues = catalogue.Validate([](std::string_view skin) { return skin == "hat/a"; });
    // Stops the test on any other result, before the first element is read below.
    ASSERT_EQ(KindsOf(issues), std::vector<Kind>{Kind::MissingSkeletonSkin});
    EXPECT_EQ(issues[0].subject, "hat/b");
}

TEST(CostumeCatalogue, UnreadableEntriesAreLoggedAndLeftOutWhileTheRestIsKept) {
    Platform::LogCapture log;
    std::vector<CatalogueIssue> issues;
    const CostumeCatalogue catalogue = CostumeCatalogue::Parse(
        R"({"_costumes":[{"_skin":"a","_type":"Hat"}, 7, {"_skin":"b","_type":"Hat","_index":"two"}, {"_skin":"c","_type":"Bag"}],
            "_costumeCharacters":[{"_type":"two"}, {"_type":2,"_costumes":["a","c"]}]})",
        "config/Test", &issues);
    // The number 7 is not an object and b has a text as its index, so both are left out and c
    // moves from position 3 to position 1.
    ASSERT_EQ(catalogue.costumes.size(), 2u);
    EXPECT_EQ(catalogue.costumes[0]._skin, "a");
    EXPECT_EQ(catalogue.costumes[1]._skin, "c");
    ASSERT_EQ(catalogue.characters.size(), 1u);
    // Two items and one character entry are unreadable, which makes three issues, with those of
    // the items first because that list is read first.
    EXPECT_EQ(KindsOf(issues), (std::vector<Kind>{Kind::Malformed, Kind::Malformed, Kind::Malformed}));
    // The positions in the log are the authored ones, counted before anything is left out.
    EXPECT_TRUE(log.Contains("config/Test: item 1")) << log.text();
    EXPECT_TRUE(log.Contains("item 2: _index")) << log.text();
    EXPECT_TRUE(log.Contains("character entry 0: _type")) << log.text();
}

TEST(CostumeCatalogue, TextThatIsNoCatalogueGivesAnEmptyOneWithALogLine) {
    // Ten thousand nested lists are far beyond the limit of 32 levels, so this text takes the
    // branch for deep nesting.
    const std::string deep = std::string(10000, '[') + std::string(10000, ']');
    // Four of the texts are refused as a whole. The one with an object under "_costumes" gets as
    // far as ReadList, which ignores that key; the absent character list raises nothing, so this
    // text also gives exactly one issue.
    for (const std::string& text : {std::string("{\"_costumes\": [}"), std::string("[1,2]"), std::string(""),
                                    std::string("{\"_costumes\": {\"a\": 1}}"), "{\"_costumes\": " + deep + "}"}) {
        SCOPED_TRACE(text.substr(0, 30));
        Platform::LogCapture log;
        std::vector<CatalogueIssue> issues;
        const CostumeCatalogue catalogue = CostumeCatalogue::Parse(text, "config/Broken", &issues);
        EXPECT_TRUE(catalogue.costumes.empty());
        EXPECT_EQ(KindsOf(issues), std::vector<Kind>{Kind::Malformed});
        EXPECT_TRUE(log.Contains("config/Broken")) << log.text();
    }
}

TEST(CostumeCatalogue, ManagerSkipsWhatValidationReportsAndKeepsTheFirstOfRepeatedKeys) {
    Platform::LogCapture log;
    // Of the five items, the first a and c become items: the second a repeats a key, one key is
    // empty, and "Nope" is no slot. Owner 2 is then left with nothing, as b was its only item.
    // Owner 3 keeps its first entry, where "missing" is passed over and a and c remain. The entry
    // of type 0 has no valid owner.
    const CostumeCatalogue catalogue = CostumeCatalogue::Parse(R"({
        "_costumes": [
            {"_skin": "a", "_type": "Hat", "_color": [0.5, 0.5, 0.5]},
            {"_skin": "a", "_type": "Hair"},
            {"_skin": "", "_type": "Hair"},
            {"_skin": "b", "_type": "Nope"},
            {"_skin": "c", "_type": "Bag", "_color": [9]}
        ],
        "_costumeCharacters": [
            {"_type": 2, "_costumes": ["b"]},
            {"_type": 3, "_costumes": ["a", "missing", "c"]},
            {"_type": 3, "_costumes": ["c"]},
            {"_type": 0, "_costumes": ["a"]}
        ]})");
    // The capture has been running since before Parse, so the log checks at the end also see what
    // the constructor writes.
    const CostumeManager manager(catalogue);
    ASSERT_EQ(manager.costumes().size(), 2u);
    EXPECT_EQ(manager.GetCostume("a")->type(), CostumeType::Hat);
    EXPECT_EQ(manager.GetCostume("b"), nullptr);
    EXPECT_EQ(manager.GetCostume("c")->color(), Engine::Color::White()) << "a bad colour falls back to white";
    EXPECT_EQ(manager.GetCostumeCharacter(static_cast<CostumeCharacterType>(2)), nullptr) << "left without items";
    const CostumeCharacter* three = manager.GetCostumeCharacter(static_cast<CostumeCharacterType>(3));
    // Guards the dereference in the next line.
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->costumes().size(), 2u) << "the first outfit of owner 3 wins";
    EXPECT_EQ(manager.costumeCharacters().size(), 1u);
    // The quotes belong to the searched text, so the log has to show the key itself and not just a
    // message that uses the word.
    EXPECT_TRUE(log.Contains("\"missing\"")) << log.text();
    EXPECT_TRUE(log.Contains("repeats an earlier skin key")) << log.text();
}

}  // namespace
}  // namespace Game
