// Checks of the generated art against the game's own readers: the committed catalogue against
// the generated skeleton data (through CostumeCatalogue::Validate), the skeleton data and atlas
// through the skeletal runtime, and a dressed character drawn by the runtime (headless) against
// the generator's own drawing of it. The runtime pictures land in generated/preview/.
#include <gtest/gtest.h>

#include <png.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/atlas.h"
#include "engine/render/render_backend.h"
#include "engine/skeleton/animation.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_drawer.h"
#include "engine/skeleton/skin.h"
#include "game/catalogue/costume_catalogue.h"
#include "game/catalogue/costume_character_type.h"
#include "game/catalogue/costume_type.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "tools/artgen/atlas_pack.h"
#include "tools/artgen/content.h"
#include "tools/artgen/generator.h"
#include "tools/artgen/rig.h"
#include "tools/artgen/ui_art.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Game::CatalogueIssue;

// Reads the committed config from SOURCE_DIR and the generator's output from OUT_DIR, so the art
// has to be generated before these tests can pass. Most tests load a file afresh through ReadText,
// compare it with what ArtGen or the catalogue says in memory, and stop at an assertion when it
// could not be read. The parsed skeleton and the item index are the data kept between tests, each
// in a function static. The RuntimeDrawing tests at the end build a skeleton from an outfit,
// render it headless, and write contact sheets to PREVIEW_DIR.
const fs::path SOURCE_DIR = ARTGEN_SOURCE_DIR;
const fs::path OUT_DIR = ARTGEN_OUT_DIR;
const fs::path PREVIEW_DIR = ARTGEN_PREVIEW_DIR;

// A file that cannot be read gives an empty string. Parsed with exceptions switched off, that
// becomes a discarded Json value, which is why callers test is_object or is_discarded rather than
// catching anything.
std::string ReadText(const fs::path& p) {
    auto t = Platform::ReadFileText(p);
    return t ? *t : std::string{};
}

// Parsed on the first call and kept for the rest of the process, since the predicate below asks
// for it once per skin looked up. A missing or malformed file is kept as a discarded value.
const Json& SkeletonJson() {
    static const Json j = Json::parse(ReadText(OUT_DIR / "skeleton" / "chibi.json"), nullptr, false);
    return j;
}

// Skins are looked up as keys, so "skins" has to be an object keyed by skin name. The const
// operator[] does not add a missing key, so the skeleton must have been read and must have that
// member before the predicate is called.
Game::CostumeCatalogue::SkinPredicate SkeletonHasSkin() {
    return [](std::string_view skin) { return SkeletonJson()["skins"].contains(std::string(skin)); };
}

// Gives each caller its own copy, so a test may alter it without affecting the others. Issues
// found while parsing are not collected here; ValidatesAgainstTheGeneratedSkeleton looks at those.
Game::CostumeCatalogue CommittedCatalogue() {
    return Game::CostumeCatalogue::Parse(ReadText(SOURCE_DIR / "assets" / "config" / "CostumeCatalogue.json"),
                                         "committed catalogue");
}

// Stops after ten messages so that one systematic mistake does not flood the test output.
std::string Describe(const std::vector<CatalogueIssue>& issues) {
    std::string s;
    for (size_t i = 0; i < issues.size() && i < 10; ++i) s += issues[i].message + "\n";
    return s;
}

// --- the catalogue ---

TEST(Catalogue, CommittedAssetIsWhatTheGeneratorWrites) {
    // Both sides are compared as parsed values, so whitespace and the order of keys in the file do
    // not matter, while the order of array elements does.
    const Json committed = Json::parse(ReadText(SOURCE_DIR / "assets" / "config" / "CostumeCatalogue.json"), nullptr, false);
    ASSERT_FALSE(committed.is_discarded());
    EXPECT_EQ(committed, ArtGen::CatalogueJson(ArtGen::TheContent()))
        << "regenerate it: cmake --build <dir> --target art_catalogue";
}

TEST(Catalogue, ValidatesAgainstTheGeneratedSkeleton) {
    // Has to come before Validate, because the predicate indexes into this object and a discarded
    // value cannot be indexed.
    ASSERT_TRUE(SkeletonJson().is_object()) << "run the art target first";
    // Parsing and validating report separately: an entry that is dropped or altered while parsing
    // might leave nothing for Validate to complain about, so both lists must be empty.
    std::vector<CatalogueIssue> parseIssues;
    const auto catalogue = Game::CostumeCatalogue::Parse(
        ReadText(SOURCE_DIR / "assets" / "config" / "CostumeCatalogue.json"), "committed catalogue", &parseIssues);
    EXPECT_TRUE(parseIssues.empty()) << Describe(parseIssues);
    const auto issues = catalogue.Validate(SkeletonHasSkin());
    EXPECT_TRUE(issues.empty()) << Describe(issues);
}

TEST(Catalogue, EveryCosplayCharacterHasANamedCoherentOutfit) {
    const auto catalogue = CommittedCatalogue();
    // Points into catalogue.characters, so the catalogue must stay alive and unchanged while the
    // map is used. If two characters share a type, the later one replaces the earlier.
    std::map<int, const Game::CostumeCharacterEntry*> byType;
    for (const auto& c : catalogue.characters) byType[c._type] = &c;
    ASSERT_TRUE(byType.count(1)) << "the default outfit";
    std::set<std::string> names;
    for (Game::CostumeCharacterType type : Game::CostumeCharacterTypeHelper::values()) {
        // Types that are not cosplay, whatever their number, are left out of the name and item
        // checks below.
        if (!Game::CostumeCharacterTypeHelper::IsCosplay(type)) continue;
        const int t = static_cast<int>(type);
        ASSERT_TRUE(byType.count(t)) << "character " << t << " has no outfit";
        const auto& entry = *byType[t];
        EXPECT_FALSE(entry._name.empty()) << t;
        // insert answers false in second when the name is already in the set, which is how a
        // repeated name shows up.
        EXPECT_TRUE(names.insert(entry._name).second) << "name used twice: " << entry._name;
        const auto skins = catalogue.SkinsOf(entry);
        EXPECT_GE(skins.size(), 5u) << entry._name;
        // Its own items, each owned by it.
        int own = 0;
        // Counts catalogue items that match on both skin and character type. An outfit may also
        // borrow general items; those appear in skins but do not add to own.
        for (const auto& s : skins)
            for (const auto& item : catalogue.costumes)
                if (item._skin == s && item._characterType == t) ++own;
        EXPECT_GE(own, 5) << entry._name;
    }
    // The names were found to be distinct, so the size of the set is the number of cosplay types
    // visited. This ties COSPLAY_COUNT to the list that values() returns.
    EXPECT_EQ(names.size(), static_cast<size_t>(Game::CostumeCharacterTypeHelper::COSPLAY_COUNT));
}

TEST(Catalogue, EverySlotHasItemsAndDefaultsCoverTheBaseLook) {
    const auto catalogue = CommittedCatalogue();
    std::map<Game::CostumeType, int> general, defaults;
    for (const auto& item : catalogue.costumes) {
        // Turns the type text of the catalogue into a slot; an unknown text gives an empty
        // optional, which must not be dereferenced in the counts below.
        const auto slot = Game::CostumeCatalogue::ResolveSlot(item._type);
        ASSERT_TRUE(slot) << item._skin;
        if (item._characterType == 1) ++general[*slot];
        if (item._isDefault) ++defaults[*slot];
    }
    using T = Game::CostumeType;
    for (T type : Game::CostumeTypeHelper::types()) {
        if (!Game::CostumeTypeHelper::IsSlot(type)) continue;
        // operator[] adds a zero for a slot that had no items, so a wholly empty slot fails here
        // instead of being passed over.
        EXPECT_GE(general[type], 8) << Game::CostumeTypeHelper::Name(type);
    }
    // Exactly one default is wanted for these slots: none would leave part of the base look bare,
    // and two would leave the choice open. Defaults in other slots are not checked.
    for (T type : {T::BodyColor, T::Hair, T::Eyes, T::Mouth, T::Shirt, T::Pants, T::Shoes})
        EXPECT_EQ(defaults[type], 1) << Game::CostumeTypeHelper::Name(type);
}

// The checks above rely on Validate seeing the generated skins; each broken copy of the real
// content must be reported with its own kind.
TEST(Catalogue, ValidationCatchesBrokenContent) {
    // One way of damaging the catalogue and the kind of issue it must raise. breakIt edits in
    // place the copy it is given.
    struct Case {
        const char* name;
        std::function<void(Game::CostumeCatalogue&)> breakIt;
        CatalogueIssue::Kind expected;
    };
    // The fixed positions 3, 5, 7 and 9 have to exist in the committed catalogue. They stand for
    // arbitrary entries, so reordering the catalogue does not matter, but shrinking it below them
    // does.
    const std::vector<Case> cases{
        {"duplicate skin key", [](auto& c) { c.costumes.push_back(c.costumes[5]); }, CatalogueIssue::Kind::DuplicateSkin},
        {"unknown slot", [](auto& c) { c.costumes[7]._type = "Cape"; }, CatalogueIssue::Kind::UnknownSlot},
        {"character without items", [](auto& c) { c.characters[3]._costumes = std::vector<std::string>{}; },
         CatalogueIssue::Kind::CharacterWithoutItems},
        {"skin missing from the skeleton",
         [](auto& c) {
             // Copying a real item keeps its slot and other fields valid, so the new skin key,
             // which the skeleton lacks, is what should be reported.
             auto extra = c.costumes[9];
             extra._skin = "hair/not_drawn";
             c.costumes.push_back(extra);
         },
         CatalogueIssue::Kind::MissingSkeletonSkin},
    };
    for (const Case& k : cases) {
        // Starts from a fresh copy for each case, so the damage of one case cannot raise the issue
        // expected of the next.
        auto catalogue = CommittedCatalogue();
        k.breakIt(catalogue);
        const auto issues = catalogue.Validate(SkeletonHasSkin());
        bool found = false;
        // The expected kind has to be among the issues but need not be alone, as one change can
        // upset several rules. Emptying an outfit, say, may be reported in more than one way.
        for (const auto& i : issues) found = found || i.kind == k.expected;
        EXPECT_TRUE(found) << k.name << ": " << Describe(issues);
    }
}

// --- the skeleton data and its atlas ---

// The atlas pages the skeleton names.
std::vector<std::string> RigPages() {
    const Json skeleton = Json::parse(ReadText(OUT_DIR / "skeleton" / "chibi.json"), nullptr, false);
    std::vector<std::string> pages;
    // An unreadable skeleton or one without an atlas array gives an empty list. Loops over that
    // list would then check nothing, so the first Rig test asserts a minimum number of pages.
    if (skeleton.is_object() && skeleton.contains("atlas") && skeleton["atlas"].is_array())
        for (const Json& p : skeleton["atlas"]) pages.push_back(p.get<std::string>());
    return pages;
}

TEST(Rig, LoadsInTheRuntimeWithEveryAttachmentOnAnAtlasRegion) {
    const std::string json = ReadText(OUT_DIR / "skeleton" / "chibi.json");
    // Collects region names over all pages. An attachment gives a region name without a page, so a
    // name found on two pages would be ambiguous.
    std::set<std::string> regions;
    ASSERT_GE(RigPages().size(), 2u);   // several pages, decoded side by side by the game
    for (const std::string& page : RigPages()) {
        const auto atlas = Engine::ParseAtlasDescription(ReadText(OUT_DIR / "skeleton" / page), page);
        ASSERT_TRUE(atlas) << page;
        for (const auto& r : atlas->regions) EXPECT_TRUE(regions.insert(r.name).second) << r.name << " on two pages";
    }

    // Must be in place before Parse runs, so that what the parser logs is caught. Data that loads
    // but logs something still fails the test.
    Platform::LogCapture log;
    const auto data = Engine::SkeletonData::Parse(json, "chibi");
    ASSERT_TRUE(data) << log.text();
    EXPECT_TRUE(log.text().empty()) << log.text();

    size_t attachments = 0;
    for (const auto& skin : data->skins())
        for (const auto& e : skin->entries()) {
            ++attachments;
            // Walks the entries of every skin, not just the body skin, so an attachment that no
            // outfit in these tests wears is checked as well.
            EXPECT_TRUE(regions.count(e.attachment->region)) << skin->name() << " " << e.attachment->region;
            EXPECT_GT(e.attachment->width, 0);
            EXPECT_GT(e.attachment->height, 0);
        }
    // Guards against a skeleton that parses but holds next to nothing, for which the loop above
    // would have passed with little to look at.
    EXPECT_GT(attachments, 1000u);
    for (const char* bone : {"root", "hip", "torso", "neck", "head", "arm_upper_l", "arm_lower_r", "hand_r", "leg_l", "foot_r", "skirt"})
        EXPECT_GE(data->FindBoneIndex(bone), 0) << bone;
    // Dress skips a body slot it cannot find, so a renamed slot would simply stay untinted there.
    // This is where it is noticed.
    for (const std::string& slot : ArtGen::BodySlotNames()) EXPECT_GE(data->FindSlotIndex(slot), 0) << slot;
    ASSERT_TRUE(data->FindAnimation("idle"));
    EXPECT_GE(ArtGen::PoseNames().size(), 4u);
}

// Every pose ends in the idle stance: at its end the bones are back at the set-up pose, which is
// where the idle loop starts, and the slots show what they showed before.
TEST(Rig, PosesEndWhereIdleStarts) {
    const auto data = Engine::SkeletonData::Parse(ReadText(OUT_DIR / "skeleton" / "chibi.json"), "chibi");
    ASSERT_TRUE(data);
    Engine::Skeleton idle(data);
    // The reference stance is idle at time 0, the moment at which the loop takes over from a
    // finished pose.
    data->FindAnimation("idle")->Apply(idle, 0, true);
    for (const std::string& pose : ArtGen::PoseNames()) {
        const Engine::Animation* anim = data->FindAnimation(pose);
        ASSERT_TRUE(anim) << pose;
        EXPECT_GT(anim->duration(), 0.5f) << pose;
        EXPECT_LT(anim->duration(), 3.0f) << pose;
        Engine::Skeleton s(data);
        // Without this check a pose with no movement at all would pass the end check below, since
        // it would never have left the stance.
        anim->Apply(s, anim->duration() * 0.5f, false);   // somewhere in the middle it moves
        bool moved = false;
        for (size_t b = 0; b < s.bones().size(); ++b) moved = moved || !(s.bones()[b].local() == idle.bones()[b].local());
        EXPECT_TRUE(moved) << pose;
        // Applied to the skeleton already posed at the halfway point, not to a new one, so
        // whatever the middle of the pose changed must be brought back by the pose's own last
        // keys.
        anim->Apply(s, anim->duration(), false);
        for (size_t b = 0; b < s.bones().size(); ++b) {
            const auto& got = s.bones()[b].local();
            const auto& want = idle.bones()[b].local();
            // Local values are compared as plain numbers, so a bone that ends a full turn round at
            // 360 degrees does not count as being back at 0.
            EXPECT_NEAR(got.rotation, want.rotation, 1e-3) << pose << " " << s.bones()[b].name();
            EXPECT_NEAR(got.x, want.x, 1e-3) << pose << " " << s.bones()[b].name();
            EXPECT_NEAR(got.y, want.y, 1e-3) << pose << " " << s.bones()[b].name();
            EXPECT_NEAR(got.scaleX, want.scaleX, 1e-3) << pose << " " << s.bones()[b].name();
            EXPECT_NEAR(got.scaleY, want.scaleY, 1e-3) << pose << " " << s.bones()[b].name();
        }
        for (const auto& tl : anim->attachmentTimelines()) {
            // A key without a name clears the slot. value_or("") makes that equal to a slot whose
            // set-up attachment is empty, so a slot that starts bare must end bare. back() needs a
            // timeline with at least one key.
            const auto& last = tl.keys.back().name;
            const std::string& setup = data->slots()[static_cast<size_t>(tl.slot)].attachment;
            EXPECT_EQ(last.value_or(""), setup) << pose << " slot " << data->slots()[static_cast<size_t>(tl.slot)].name;
        }
    }
}

// An image with four bytes per pixel, red, green, blue, alpha, rows packed without padding. A
// width of 0 means that nothing could be read.
struct Png {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
};

Png ReadPng(const fs::path& path) {
    Png out;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
    // The format must be chosen between the two libpng calls: PNG_IMAGE_SIZE computes the buffer
    // from it, and the finishing call converts whatever the file holds to it.
    image.format = PNG_FORMAT_RGBA;
    out.w = static_cast<int>(image.width), out.h = static_cast<int>(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 asks for tightly packed rows, which the index (y * w + x) * 4 used by the
    // callers relies on. A failed decode resets the width and height too, so half-read pixels are
    // not mistaken for a picture.
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) out = {};
    return out;
}

// Regions fit the page, never overlap and keep at least two pixels between each other. With
// `clearEdges` their outermost ring of texels is transparent too (the renderer may lose a texel at
// region edges); full-screen background pictures are opaque to their edges on purpose.
void CheckAtlasPage(const fs::path& json, bool clearEdges = true) {
    // An ASSERT in this helper returns from the helper alone. The test that called it is marked as
    // failed but goes on to the next page, so one run can report several bad pages.
    const auto desc = Engine::ParseAtlasDescription(ReadText(json), json.string());
    ASSERT_TRUE(desc) << json;
    const Png png = ReadPng(json.parent_path() / desc->texture);
    ASSERT_GT(png.w, 0) << json;
    EXPECT_LE(png.w, ArtGen::PAGE_SIZE);
    EXPECT_LE(png.h, ArtGen::PAGE_SIZE);
    // One byte per texel of the page, 0 while free and 1 once a region or its margin has claimed
    // it.
    std::vector<uint8_t> owner(static_cast<size_t>(png.w) * png.h, 0);
    for (const auto& r : desc->regions) {
        const auto& q = r.rect;
        // These four bounds also keep the marking loops inside owner, because the margin marked is
        // half the gap that is required here. They therefore have to be asserted before the loops
        // run.
        ASSERT_GE(q.x, ArtGen::REGION_GAP) << r.name;
        ASSERT_GE(q.y, ArtGen::REGION_GAP) << r.name;
        ASSERT_LE(q.x + q.w + ArtGen::REGION_GAP, png.w) << r.name;
        ASSERT_LE(q.y + q.h + ArtGen::REGION_GAP, png.h) << r.name;
        // Mark the region grown by the gap; a mark already there is a neighbour too close.
        for (int y = q.y - ArtGen::REGION_GAP / 2; y < q.y + q.h + ArtGen::REGION_GAP / 2; ++y)
            for (int x = q.x - ArtGen::REGION_GAP / 2; x < q.x + q.w + ArtGen::REGION_GAP / 2; ++x) {
                // Two half margins meet between neighbours. With a gap of 2, a region at x 2 to 9
                // marks 1 to 10; a neighbour starting at 12 marks from 11 and fits, while one
                // starting at 11 marks from 10 and is reported.
                uint8_t& o = owner[static_cast<size_t>(y) * png.w + x];
                ASSERT_EQ(o, 0) << r.name << " is too close to another region";
                o = 1;
            }
        auto alpha = [&](int x, int y) { return png.rgba[(static_cast<size_t>(y) * png.w + x) * 4 + 3]; };
        // Skips just the ring check for this region; the spacing check above still runs for the
        // regions that follow.
        if (!clearEdges) continue;
        // The top and bottom rows first, then the left and right columns. Alpha must be exactly 0,
        // so even a faint antialiased fringe at the edge fails.
        for (int x = q.x; x < q.x + q.w; ++x) {
            ASSERT_EQ(alpha(x, q.y), 0) << r.name;
            ASSERT_EQ(alpha(x, q.y + q.h - 1), 0) << r.name;
        }
        for (int y = q.y; y < q.y + q.h; ++y) {
            ASSERT_EQ(alpha(q.x, y), 0) << r.name;
            ASSERT_EQ(alpha(q.x + q.w - 1, y), 0) << r.name;
        }
    }
}

// The list picture sets of the item index, each with its cell size, pages and items.
const Json& ItemSets() {
    // An index that is missing or has no sets gives an empty array, over which every loop passes
    // without checking anything. The padding test asserts that it is not empty.
    static const Json sets = [] {
        const Json index = Json::parse(ReadText(OUT_DIR / "items" / "items_index.json"), nullptr, false);
        return index.is_object() && index.contains("sets") ? index["sets"] : Json::array();
    }();
    return sets;
}

TEST(Atlases, RegionsArePaddedAndWithinTheirPages) {
    for (const std::string& page : RigPages()) CheckAtlasPage(OUT_DIR / "skeleton" / page);
    ASSERT_FALSE(ItemSets().empty());
    for (const Json& set : ItemSets())
        for (const auto& page : set["pages"]) CheckAtlasPage(OUT_DIR / "items" / page.get<std::string>());
    const Json bgs = Json::parse(ReadText(OUT_DIR / "backgrounds" / "backgrounds_index.json"), nullptr, false);
    ASSERT_TRUE(bgs.is_object());
    // Backgrounds run to the edge of their region, so the ring check is switched off while size
    // and spacing are still checked.
    for (const auto& page : bgs["pages"]) CheckAtlasPage(OUT_DIR / "backgrounds" / page.get<std::string>(), false);
}

TEST(Atlases, EveryItemHasAListPictureInEverySetAndEveryPictureBackgroundItsPicture) {
    const Json bgs = Json::parse(ReadText(OUT_DIR / "backgrounds" / "backgrounds_index.json"), nullptr, false);
    std::vector<int> cells;
    for (const Json& set : ItemSets()) cells.push_back(set["cell"].get<int>());
    // Compares the whole list, so the number of sets and their order, full size before half size,
    // are fixed as well as the cell sizes.
    EXPECT_EQ(cells, (std::vector<int>{ArtGen::ITEM_REGION, ArtGen::ITEM_REGION_HALF}));
    // costumes is a data member, so the range keeps the temporary catalogue alive throughout the
    // loop. An accessor returning a reference would not guarantee that.
    for (const auto& item : CommittedCatalogue().costumes) {
        for (const Json& set : ItemSets()) EXPECT_TRUE(set["items"].contains(item._skin)) << item._skin << " at " << set["cell"];
        const auto slot = Game::CostumeCatalogue::ResolveSlot(item._type);
        using T = Game::CostumeType;
        // slot is an optional, and an empty one compares unequal to all three, so no separate
        // check is needed.
        if (slot == T::Background || slot == T::BackgroundGradient || slot == T::BackgroundDecor) {
            EXPECT_TRUE(bgs["items"].contains(item._skin)) << item._skin;
        }
    }
}

// A wardrobe tab reads only its slot's pages: each page holds one slot's pictures, all drawn at
// the set's cell size, and no page is much larger than what it holds.
TEST(Atlases, ListPicturePagesHoldOneSlotEachAtTheSetsCellSize) {
    std::map<std::string, std::optional<Game::CostumeType>> slotOf;
    for (const auto& item : CommittedCatalogue().costumes) slotOf[item._skin] = Game::CostumeCatalogue::ResolveSlot(item._type);
    for (const Json& set : ItemSets()) {
        const int cell = set["cell"].get<int>();
        for (size_t page = 0; page < set["pages"].size(); ++page) {
            const fs::path json = OUT_DIR / "items" / set["pages"][page].get<std::string>();
            const auto desc = Engine::ParseAtlasDescription(ReadText(json), json.string());
            ASSERT_TRUE(desc && !desc->regions.empty()) << json;
            std::set<int> slots;
            for (const auto& r : desc->regions) {
                EXPECT_EQ(r.rect.w, cell) << r.name;
                EXPECT_EQ(r.rect.h, cell) << r.name;
                ASSERT_TRUE(slotOf.count(r.name)) << r.name << " is not in the catalogue";
                // An item whose slot could not be resolved counts as slot -1, so it shows up as a
                // second slot when it shares a page with resolved items.
                slots.insert(slotOf[r.name] ? static_cast<int>(*slotOf[r.name]) : -1);
                // The index maps a skin to the position of its page within the set's pages. A skin
                // missing from it reads as -1, which matches no page.
                EXPECT_EQ(set["items"].value(r.name, -1), static_cast<int>(page)) << r.name << " is indexed on its page";
            }
            EXPECT_EQ(slots.size(), 1u) << json;
            const Png png = ReadPng(json.parent_path() / desc->texture);
            const double used = static_cast<double>(desc->regions.size()) * (cell + ArtGen::REGION_GAP) * (cell + ArtGen::REGION_GAP);
            // Allows twice the space the pictures need plus about four cells, so that a page with
            // few pictures is not blamed for its rounding. With a cell of 128, a gap of 2 and 10
            // pictures, used is 169000 and the limit 407696: a 512 by 512 page passes and a 1024
            // by 512 page fails.
            EXPECT_LT(static_cast<double>(png.w) * png.h, 2 * used + 4.0 * (cell + 4) * (cell + 4)) << json << " is mostly empty";
        }
    }
}

// --- interface pictures ---

// Every name the game asks UiArt for has a picture: a tab per slot, an avatar per configured name.
TEST(UiPictures, CoverEverySlotAndEveryConfiguredAvatar) {
    std::set<std::string> written;
    for (const auto& p : ArtGen::UiPictures()) EXPECT_TRUE(written.insert(p.name).second) << p.name << " twice";
    for (Game::CostumeType type : Game::CostumeTypeHelper::types()) {
        if (!Game::CostumeTypeHelper::IsSlot(type)) continue;
        std::string name = "tab_";
        // The picture name is the slot name in lower case, so a slot named "BodyColor" needs
        // "tab_bodycolor". The cast to unsigned char is required because tolower is undefined for
        // negative values.
        for (char c : Game::CostumeTypeHelper::Name(type)) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_TRUE(written.count(name)) << name;
    }
    const Json sprites = Json::parse(ReadText(SOURCE_DIR / "assets" / "config" / "FactorySprite.json"), nullptr, false);
    ASSERT_TRUE(sprites.is_object());
    // An empty list would let the loop below pass without looking for a single avatar.
    ASSERT_FALSE(sprites["_avatars"].empty());
    for (const auto& name : sprites["_avatars"]) EXPECT_TRUE(written.count(name.get<std::string>())) << name;
}

// Each file is there at its size on a transparent ground, draws something without filling its
// box, and tab glyphs carry enough dark outline to read on the active and inactive tab colours.
TEST(UiPictures, FilesHaveTheirSizeAndSaneCoverage) {
    for (const auto& p : ArtGen::UiPictures()) {
        SCOPED_TRACE(p.name);
        const Png png = ReadPng(OUT_DIR / "ui" / (p.name + ".png"));
        // A file that could not be read has width 0 and stops here, before px reads from an empty
        // buffer.
        ASSERT_EQ(png.w, p.width);
        ASSERT_EQ(png.h, p.height);
        auto px = [&](int x, int y) { return &png.rgba[(static_cast<size_t>(y) * png.w + x) * 4]; };
        for (auto [x, y] : {std::pair{0, 0}, {png.w - 1, 0}, {0, png.h - 1}, {png.w - 1, png.h - 1}}) EXPECT_EQ(px(x, y)[3], 0);
        size_t inked = 0, dark = 0;
        for (int y = 0; y < png.h; ++y)
            for (int x = 0; x < png.w; ++x) {
                const uint8_t* c = px(x, y);
                // Nearly transparent pixels count neither as ink nor as outline, so a soft shadow
                // does not raise the coverage by much.
                if (c[3] <= 16) continue;
                ++inked;
                // Dark means almost opaque with a weighted brightness below 110. The colour (60,
                // 40, 50) gives 18 + 23.6 + 5.5 = 47.1 and counts; a mid grey of 120 gives 120 and
                // does not.
                if (c[3] > 200 && 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2] < 110) ++dark;
            }
        const double area = static_cast<double>(png.w) * png.h, coverage = inked / area;
        EXPECT_GT(coverage, 0.08);
        EXPECT_LT(coverage, 0.99);
        if (p.name.rfind("tab_", 0) == 0) {
            // Measured against the whole box and not against the inked part, so a tiny glyph fails
            // even when it is all outline.
            EXPECT_GT(dark / area, 0.04) << "too little outline to read on a tab";
        }
    }
}

// What each pose is for, checked on the bones at one moment of it.
TEST(Rig, PosesDoWhatTheirNamesSay) {
    const auto data = Engine::SkeletonData::Parse(ReadText(OUT_DIR / "skeleton" / "chibi.json"), "chibi");
    ASSERT_TRUE(data);
    // A moment of an animation and a condition that must hold on the skeleton then; what is the
    // wording for the failure message.
    struct Case {
        const char* animation;
        float time;
        std::function<bool(const Engine::Skeleton&)> holds;
        const char* what;
    };
    // Reads the world position, which is current only after UpdateWorldTransform, and needs the
    // bone to exist. World y grows upwards, so a larger value is higher.
    auto y = [](const Engine::Skeleton& s, const char* bone) { return s.FindBone(bone)->worldPosition().y; };
    // Answers an empty name both for a bare slot and for a missing one. The "eyes open" case alone
    // could not tell these apart; the blink case, which needs the eyelids shown, does.
    auto shows = [](const Engine::Skeleton& s, const char* slot) {
        const Engine::Slot* sl = s.FindSlot(slot);
        return sl && sl->attachment() ? sl->attachment()->name : std::string{};
    };
    // Times are seconds into the animation and lengths are skeleton units. Retiming a pose or
    // changing the rig's proportions means revisiting them. The twirl is recognised by the hip's x
    // axis pointing left, which makes world().a negative.
    const std::vector<Case> cases{
        {"idle", 0.5f, [&](auto& s) { return shows(s, "eyelids").empty(); }, "eyes open"},
        {"idle", 1.78f, [&](auto& s) { return shows(s, "eyelids") == "eyelids"; }, "a blink"},
        {"wave", 0.8f, [&](auto& s) { return y(s, "hand_r") > y(s, "arm_upper_r"); }, "the right hand above the shoulder"},
        {"twirl", 0.48f, [&](auto& s) { return s.FindBone("hip")->world().a < 0; }, "the body turned round (mirrored)"},
        {"jump", 0.46f, [&](auto& s) { return y(s, "foot_l") > 60 && y(s, "foot_r") > 60; }, "both feet off the ground"},
        {"peace", 0.9f, [&](auto& s) { return shows(s, "hand_r") == "hand_r_peace" && y(s, "hand_r") > y(s, "neck"); }, "a V sign by the face"},
        {"curtsy", 0.8f, [&](auto& s) { return y(s, "neck") < 410; }, "a dip"},
    };
    for (const Case& c : cases) {
        Engine::Skeleton s(data);
        auto body = data->FindSkin(ArtGen::BODY_SKIN);
        s.SetSkin(body);
        s.SetSlotsToSetupPose();
        const Engine::Animation* anim = data->FindAnimation(c.animation);
        ASSERT_TRUE(anim) << c.animation;
        // Only idle is applied with true, as in the stance test above. The name is compared as a
        // std::string because comparing two char pointers would compare addresses.
        anim->Apply(s, c.time, c.animation == std::string("idle"));
        s.UpdateWorldTransform();
        EXPECT_TRUE(c.holds(s)) << c.animation << " at " << c.time << " s should show " << c.what;
    }
}

// --- the runtime draws what the generator drew ---

class RuntimeDrawing : public ::testing::Test {
protected:
    // The canvas in pixels. At SCALE it shows 600 by 1120 skeleton units.
    static constexpr int W = 300, H = 560;
    static constexpr double SCALE = 0.5;   // pixels per skeleton unit
    Engine::HeadlessBackend backend{Engine::HeadlessOptions{{W, H}}};
    // Bound to the backend above, so it has to be declared after it: members are initialised in
    // the order of their declaration.
    Engine::Renderer& renderer = backend.renderer();
    const Engine::Color backdrop = Engine::Color::FromBytes(244, 238, 252);

    // A skeleton dressed as the wardrobe dresses it: the body skin, then the items' skins in slot
    // order, the body slots tinted with the body colour.
    static Engine::Skeleton Dress(const std::vector<const ArtGen::Item*>& worn, const Engine::SkeletonDataPtr& data) {
        auto combined = std::make_shared<Engine::Skin>("character-combined");
        combined->AddSkin(*data->FindSkin(ArtGen::BODY_SKIN));
        std::vector<const ArtGen::Item*> ordered = worn;
        // The sort is stable, so two items of the same slot value keep the order in which the
        // outfit lists them.
        std::stable_sort(ordered.begin(), ordered.end(), [](auto* a, auto* b) { return ArtGen::SlotValue(a->type) < ArtGen::SlotValue(b->type); });
        Engine::Color body = Engine::Color::White();
        for (const ArtGen::Item* it : ordered) {
            // An item without a skin in the skeleton adds no attachments but is still looked at
            // for its colour, so a body colour works with or without a skin of its own.
            if (auto skin = data->FindSkin(it->skin)) combined->AddSkin(*skin);
            if (it->type == "BodyColor")
                body = Engine::Color{static_cast<float>(it->colour.r), static_cast<float>(it->colour.g), static_cast<float>(it->colour.b), 1};
        }
        Engine::Skeleton skeleton(data);
        skeleton.SetSkin(combined);
        skeleton.SetSlotsToSetupPose();
        for (const std::string& s : ArtGen::BodySlotNames())
            if (auto* slot = skeleton.FindSlot(s)) slot->setColor(body);
        skeleton.UpdateWorldTransform();
        return skeleton;
    }

    Engine::Image Draw(const Engine::Skeleton& skeleton) {
        Engine::SkeletonDrawer drawer;
        drawer.setPath(Engine::SkeletonDrawer::Path::Geometry);
        renderer.setClearColor(backdrop);
        // Maps skeleton units to pixels, halving them and turning y over, since image rows run
        // downwards. The origin lands at (150, 540), 20 pixels above the lower edge, and the point
        // (100, 200) lands at (200, 440).
        const Engine::Affine2D toPixel{static_cast<float>(SCALE), 0, 0, static_cast<float>(-SCALE), W / 2.0f, H - 20.0f};
        drawer.Draw(renderer, skeleton, toPixel);
        backend.Render();
        auto img = backend.ReadPixels();
        // A failed readback gives an empty image; callers assert the size before they index its
        // pixels.
        return img ? *img : Engine::Image{};
    }

    Engine::Image DrawWithRuntime(const std::vector<const ArtGen::Item*>& worn, const Engine::SkeletonDataPtr& data) {
        return Draw(Dress(worn, data));
    }

    static void Paste(cairo_surface_t* sheet, const Engine::Image& img, int atX, int atY) {
        // Cairo requires a flush before its pixels are touched directly and mark_dirty afterwards,
        // otherwise drawing it has pending or cached could be out of step with them. There is no
        // clipping, so the sheet must have room for the image at this position.
        cairo_surface_flush(sheet);
        unsigned char* px = cairo_image_surface_get_data(sheet);
        const int stride = cairo_image_surface_get_stride(sheet);
        for (int y = 0; y < img.h; ++y)
            for (int x = 0; x < img.w; ++x) {
                // Three bytes per pixel become one 32-bit word with full alpha, so premultiplying
                // changes nothing. The backdrop (244, 238, 252) becomes 0xfff4eefc. The stride is
                // in bytes and may exceed the row's width.
                const uint8_t* c = &img.rgb[(static_cast<size_t>(y) * img.w + x) * 3];
                reinterpret_cast<uint32_t*>(px + static_cast<size_t>(y + atY) * stride)[atX + x] =
                    0xff000000u | (uint32_t(c[0]) << 16) | (uint32_t(c[1]) << 8) | c[2];
            }
        cairo_surface_mark_dirty(sheet);
    }

    // The generator's own drawing of the same outfit on the same backdrop, as RGB.
    std::vector<uint8_t> DrawWithGenerator(const std::vector<const ArtGen::Item*>& worn) {
        ArtGen::Surface s = ArtGen::NewSurface(W, H);
        cairo_matrix_t m;
        // Has to be the same mapping as toPixel in Draw; a shift between the two would lower the
        // coverage agreement though both drawings were right.
        cairo_matrix_init(&m, SCALE, 0, 0, -SCALE, W / 2.0, H - 20.0);
        ArtGen::DrawFigure(s.get(), m, worn, ArtGen::RIG_LINE);
        cairo_surface_flush(s.get());
        std::vector<uint8_t> rgb(static_cast<size_t>(W) * H * 3);
        const int stride = cairo_image_surface_get_stride(s.get());
        const unsigned char* data = cairo_image_surface_get_data(s.get());
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const uint32_t p = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride)[x];
                // Cairo stores colour already multiplied by alpha, so only the backdrop is
                // weighted here. A channel of 100 at alpha 128 over a backdrop of 244 gives 100 +
                // 244 * 127 / 255, which rounds to 222.
                const double a = (p >> 24) / 255.0;
                const uint8_t ch[3] = {static_cast<uint8_t>((p >> 16) & 0xff), static_cast<uint8_t>((p >> 8) & 0xff), static_cast<uint8_t>(p & 0xff)};
                const uint8_t bg[3] = {backdrop.R8(), backdrop.G8(), backdrop.B8()};
                for (int c = 0; c < 3; ++c)
                    rgb[(static_cast<size_t>(y) * W + x) * 3 + c] = static_cast<uint8_t>(std::lround(ch[c] + bg[c] * (1 - a)));
            }
        return rgb;
    }
};

TEST_F(RuntimeDrawing, DressedCharactersMatchTheGeneratorsDrawing) {
    auto data = Engine::SkeletonData::Load(renderer, OUT_DIR / "skeleton" / "chibi.json");
    ASSERT_TRUE(data);
    const auto& content = ArtGen::TheContent();
    fs::create_directories(PREVIEW_DIR);
    // Positions in content.characters, each giving one column of the sheet. at() throws if the
    // content becomes shorter than the largest of them.
    const std::vector<size_t> outfits{0, 1, 4, 10, 33, 42};   // default and a spread of cosplay characters
    ArtGen::Surface sheet = ArtGen::NewSurface(W * static_cast<int>(outfits.size()), H);
    for (size_t n = 0; n < outfits.size(); ++n) {
        const size_t k = outfits[n];
        const ArtGen::Character& who = content.characters.at(k);
        const auto worn = ArtGen::ResolveOutfit(content, who.skins);
        const Engine::Image runtime = DrawWithRuntime(worn, data);
        // The comparison below walks both buffers with one index, so the sizes must agree first.
        ASSERT_EQ(runtime.w, W);
        ASSERT_EQ(runtime.h, H);
        Paste(sheet.get(), runtime, static_cast<int>(n) * W, 0);
        const std::vector<uint8_t> expected = DrawWithGenerator(worn);
        // Coverage (pixels that are not backdrop) must agree, and so must the colours.
        int both = 0, either = 0;
        double diff = 0;
        for (size_t i = 0; i < expected.size() / 3; ++i) {
            const uint8_t* e = &expected[i * 3];
            const uint8_t* r = &runtime.rgb[i * 3];
            // A pixel is covered when its channels differ from the backdrop by more than 24 in
            // total. A difference of 8 in each channel makes exactly 24 and still counts as
            // backdrop, which leaves room for rounding.
            auto covered = [&](const uint8_t* px) {
                return std::abs(px[0] - backdrop.R8()) + std::abs(px[1] - backdrop.G8()) + std::abs(px[2] - backdrop.B8()) > 24;
            };
            const bool ce = covered(e), cr = covered(r);
            both += ce && cr;
            either += ce || cr;
            // Colours are compared where both drawings have something, as the mean difference per
            // channel. Pixels covered in one drawing alone lower the coverage agreement instead.
            if (ce && cr) diff += (std::abs(e[0] - r[0]) + std::abs(e[1] - r[1]) + std::abs(e[2] - r[2])) / 3.0;
        }
        // Asks for more than 8400 of the 168000 pixels. It also keeps the divisions by either
        // below from dividing by zero.
        ASSERT_GT(either, W * H / 20) << who.name << ": nearly nothing drawn";
        std::printf("%-24s coverage agreement %.3f, colour difference %.2f\n", who.name.c_str(),
                    static_cast<double>(both) / either, diff / std::max(both, 1));
        // Shared pixels over pixels covered in either drawing: 47000 of 50000 gives 0.94 and
        // passes, 46000 gives 0.92 and fails. Extra and missing parts both lower it.
        EXPECT_GT(static_cast<double>(both) / either, 0.93) << who.name;
        EXPECT_LT(diff / std::max(both, 1), 14.0) << who.name;
    }
    // Reached even when an outfit failed an EXPECT, so the sheet is there to look at; a failed
    // ASSERT leaves before it is written.
    ArtGen::WritePng(PREVIEW_DIR / "runtime_outfits.png", sheet.get());
}

// A strip of frames of every animation, drawn by the runtime (for people to look at; the pose
// checks above say what must hold).
TEST_F(RuntimeDrawing, AnimationFramesSheet) {
    auto data = Engine::SkeletonData::Load(renderer, OUT_DIR / "skeleton" / "chibi.json");
    ASSERT_TRUE(data);
    const auto& content = ArtGen::TheContent();
    const auto worn = ArtGen::ResolveOutfit(content, content.characters.at(4).skins);
    // idle must stay first, because the frame times below treat row 0 specially.
    std::vector<std::string> animations{"idle"};
    for (const auto& p : ArtGen::PoseNames()) animations.push_back(p);
    constexpr int FRAMES = 6;
    ArtGen::Surface sheet = ArtGen::NewSurface(W * FRAMES, H * static_cast<int>(animations.size()));
    for (size_t row = 0; row < animations.size(); ++row) {
        const Engine::Animation* anim = data->FindAnimation(animations[row]);
        ASSERT_TRUE(anim) << animations[row];
        for (int f = 0; f < FRAMES; ++f) {
            // Dressed anew for each frame, so nothing that an earlier frame changed can linger in
            // this one.
            Engine::Skeleton s = Dress(worn, data);
            // Six frames spread evenly from start to end: a pose of 2 seconds is drawn at 0, 0.4,
            // 0.8, 1.2, 1.6 and 2. The last idle frame is moved to 1.78, the blink that the pose
            // checks look for, as the end of a loop would show nothing new.
            const float t = row == 0 && f == FRAMES - 1 ? 1.78f : anim->duration() * f / (FRAMES - 1);
            anim->Apply(s, t, false);
            // Dress computed the world transforms before the animation changed the bones, so they
            // must be computed again or the undisturbed stance would be drawn.
            s.UpdateWorldTransform();
            const Engine::Image img = Draw(s);
            ASSERT_EQ(img.w, W);
            Paste(sheet.get(), img, f * W, static_cast<int>(row) * H);
        }
    }
    ArtGen::WritePng(PREVIEW_DIR / "runtime_poses.png", sheet.get());
}

}  // namespace
