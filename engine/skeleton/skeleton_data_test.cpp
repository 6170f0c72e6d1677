/*
 * Checks how skeleton JSON becomes a SkeletonData, first from strings through Parse and then from
 * disk through Load and LoadAhead. Shared rig data comes from SkeletonTest, and the tests edit
 * copies of its JSON text to provoke particular outcomes. Platform::LogCapture stands beside most
 * loads, because what is logged is part of the expected result: malformed input gives nullptr plus
 * a message, while a missing atlas region or a bad atlas page is logged and the skeleton still
 * loads. Cases that need textures run on a headless renderer, and the file-based test builds its
 * own temporary directory, with later steps reusing files written by earlier ones.
 */
#include "engine/skeleton/skeleton_data.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/core/asset_loader.h"
#include "engine/render/asset_cache.h"
#include "engine/render/atlas.h"
#include "engine/render/png.h"
#include "engine/render/render_backend.h"
#include "engine/skeleton/skeleton_test_support.h"
#include "platform/core/files.h"
#include "platform/core/log.h"

namespace Engine {
namespace {

TEST(SkeletonData, TheTestRigParsesWithoutAnAtlas) {
    Platform::LogCapture log;
    auto data = SkeletonData::Parse(SkeletonTest::RigJson(), "test_rig");
    ASSERT_TRUE(data);
    // Parsing without an atlas is a normal use, so it must not report the rig's regions as
    // missing.
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(data->name(), "test_rig");
    EXPECT_EQ(data->bones().size(), 6u);
    EXPECT_EQ(data->slots().size(), 6u);
    EXPECT_EQ(data->skins().size(), 4u);
    EXPECT_EQ(data->animations().size(), 2u);
    const BoneData* arm = data->FindBone("arm_l");
    ASSERT_TRUE(arm);
    // A bone stores its parent as an index into the bone list, so the expected value is looked up
    // by name rather than written as a number.
    EXPECT_EQ(arm->parent, data->FindBoneIndex("torso"));
    EXPECT_FLOAT_EQ(arm->rotation, -120);
    EXPECT_FLOAT_EQ(arm->length, 20);
    EXPECT_FLOAT_EQ(data->FindBone("hip")->scaleX, 1);
    const SlotData* head = data->FindSlot("head");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->color, Color::FromBytes(255, 224, 208));
    EXPECT_EQ(data->slots()[0].name, "arm_l");   // draw order as listed
    ASSERT_TRUE(data->defaultSkin());
    const AttachmentPtr& body = data->defaultSkin()->GetAttachment(data->FindSlotIndex("body"), "body");
    ASSERT_TRUE(body);
    EXPECT_FLOAT_EQ(body->width, 30);
    EXPECT_FALSE(body->drawable());   // no atlas bound
    // The lookup goes through the named skin instead of the default one: the slot index picks the
    // slot, and the attachment name picks the entry within it.
    EXPECT_EQ(data->FindSkin("hat_blue")->GetAttachment(data->FindSlotIndex("hat"), "hat")->rotation, 10);
    EXPECT_EQ(data->FindSkin("nope"), nullptr);
    EXPECT_EQ(data->FindAnimation("nope"), nullptr);
}

// One malformed input and a fragment its log message must contain. Matching only a fragment leaves
// the rest of the wording free to change.
struct BadCase {
    const char* json;
    const char* logged;   // part of the log line
};

class MalformedSkeleton : public ::testing::TestWithParam<BadCase> {};

// Parse receives "case.json" purely as a label, and the first log check makes sure that label
// reaches the message, so a reader of the log can tell which skeleton failed.
TEST_P(MalformedSkeleton, GivesNullptrAndALogLine) {
    Platform::LogCapture log;
    EXPECT_EQ(SkeletonData::Parse(GetParam().json, "case.json"), nullptr);
    EXPECT_TRUE(log.Contains("skeleton 'case.json'")) << log.text();
    EXPECT_TRUE(log.Contains(GetParam().logged)) << log.text();
}

// BONES and SLOTS are bare JSON members without outer braces. Adjacent string literals join at
// compile time, so each case supplies the braces and commas around them. Only "root" and "arm"
// exist as bones and only "sleeve" as a slot, which is what makes "leg", "tail" and "cape" unknown
// in the cases below.
#define BONES R"("bones": [ { "name": "root" }, { "name": "arm", "parent": "root" } ])"
#define SLOTS R"("slots": [ { "name": "sleeve", "bone": "arm", "attachment": "a" } ])"

// Each entry should break one rule, so that the expected fragment identifies the check that fired.
// A parent has to be listed before its child: "child" naming "late" fails although "late" follows
// it. 1e39 is valid JSON but lies beyond the largest float, about 3.4e38, hence "not a finite
// number". Key times 1 then 0.5 run backwards, and a curve array of two numbers lacks the other
// two control values. Tests are named by index, so inserting an entry in the middle renames those
// after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedSkeleton,
    ::testing::Values(
        BadCase{"{ \"bones\": [ ", "not valid JSON"},
        BadCase{"[1, 2]", "is not an object"},
        BadCase{"{}", "missing \"bones\""},
        BadCase{R"({ "bones": [] })", "no bones"},
        BadCase{R"({ "bones": [ { "x": 1 } ] })", "missing \"name\""},
        BadCase{R"({ "bones": [ { "name": "a", "parent": "ghost" } ] })", "parent \"ghost\""},
        BadCase{R"({ "bones": [ { "name": "child", "parent": "late" }, { "name": "late" } ] })", "parent \"late\""},
        BadCase{R"({ "bones": [ { "name": "a" }, { "name": "a" } ] })", "listed twice"},
        BadCase{R"({ "bones": [ { "name": "a", "x": "ten" } ] })", "\"x\" is not a number"},
        BadCase{R"({ "bones": [ { "name": "a", "rotation": 1e39 } ] })", "not a finite number"},
        BadCase{"{ " BONES R"(, "slots": [ { "name": "s", "bone": "leg" } ] })", "unknown bone \"leg\""},
        BadCase{"{ " BONES R"(, "slots": [ { "name": "s", "bone": "arm", "color": "fffzff" } ] })", "not hex"},
        BadCase{"{ " BONES ", " SLOTS R"(, "skins": { "default": { "tail": { "a": {} } } } })", "unknown slot \"tail\""},
        BadCase{"{ " BONES ", " SLOTS R"(, "skins": { "default": { "sleeve": { "a": { "width": [] } } } } })",
                "\"width\" is not a number"},
        BadCase{"{ " BONES ", " SLOTS R"(, "animations": { "wave": { "bones": { "leg": { "rotate": [] } } } } })",
                "unknown bone \"leg\""},
        BadCase{"{ " BONES ", " SLOTS R"(, "animations": { "wave": { "slots": { "cape": { "color": [] } } } } })",
                "unknown slot \"cape\""},
        BadCase{"{ " BONES R"(, "animations": { "wave": { "bones": { "arm": { "shear": [] } } } } })",
                "unknown timeline \"shear\""},
        BadCase{"{ " BONES R"(, "animations": { "wave": { "bones": { "arm": { "rotate": [
                  { "time": 1, "angle": 5 }, { "time": 0.5, "angle": 0 } ] } } } } })",
                "keys out of time order"},
        BadCase{"{ " BONES R"(, "animations": { "wave": { "bones": { "arm": { "rotate": [
                  { "time": -1, "angle": 5 } ] } } } } })",
                "negative time"},
        BadCase{"{ " BONES R"(, "animations": { "wave": { "bones": { "arm": { "rotate": [
                  { "time": 0, "curve": "bouncy" } ] } } } } })",
                "unknown curve \"bouncy\""},
        BadCase{"{ " BONES R"(, "animations": { "wave": { "bones": { "arm": { "rotate": [
                  { "time": 0, "curve": [0.1, 0.2] } ] } } } } })",
                "[cx1, cy1, cx2, cy2]"},
        BadCase{"{ " BONES ", " SLOTS R"(, "animations": { "blink": { "slots": { "sleeve": { "attachment": [
                  { "time": 0 } ] } } } } })",
                "missing \"name\""}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

class SkeletonWithAtlas : public ::testing::Test {
protected:
    // Declared before the reference below, because members initialise in declaration order and
    // that reference is taken from this object.
    HeadlessBackend backend{HeadlessOptions{{64, 64}}};
    Renderer& renderer = backend.renderer();
};

TEST_F(SkeletonWithAtlas, AttachmentsBindToRegionsAndAMissingRegionIsOnlyLogged) {
    const AtlasPtr atlas = SkeletonTest::RigAtlas(renderer);
    std::string json = SkeletonTest::RigJson();
    const std::string from = "\"region\": \"hat_red\"";
    // Only the first match is changed. If the rig's text stopped containing this exact spelling,
    // find would give npos and replace would throw, ending the test instead of letting it pass on
    // unedited JSON.
    json.replace(json.find(from), from.size(), "\"region\": \"hat_gold\"");
    Platform::LogCapture log;
    auto data = SkeletonData::Parse(json, "rig", atlas.get());
    ASSERT_TRUE(data);
    EXPECT_TRUE(log.Contains("no region \"hat_gold\"")) << log.text();
    const AttachmentPtr& body = data->defaultSkin()->GetAttachment(data->FindSlotIndex("body"), "body");
    EXPECT_TRUE(body->drawable());
    EXPECT_EQ(body->sprite.texture, atlas->texture());
    EXPECT_EQ(body->sprite.rect, (PixelRect{10, 0, 30, 40}));
    // The attachment whose region is missing still exists in its skin and can be looked up; it
    // just cannot be drawn.
    EXPECT_FALSE(data->FindSkin("hat_red")->GetAttachment(data->FindSlotIndex("hat"), "hat")->drawable());
}

TEST_F(SkeletonWithAtlas, LoadReadsTheFileAndTheAtlasItNames) {
    // The process id keeps test processes running at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("cc-skeleton-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // The atlas picture and description next to the skeleton file.
    auto px = SkeletonTest::RigAtlasPixels();
    const auto png = EncodePng(SkeletonTest::ATLAS_W, SkeletonTest::ATLAS_H, 4, px);
    ASSERT_TRUE(png);
    // WriteFileAtomic's result converts to false on success, hence ASSERT_FALSE on the writes
    // here.
    ASSERT_FALSE(Platform::WriteFileAtomic(dir / "test_rig_atlas.png", *png));
    std::string atlasJson = R"({ "texture": "test_rig_atlas.png", "regions": {)";
    bool first = true;
    for (const auto& r : SkeletonTest::RigRegions()) {
        // The comma goes before each entry except the first, since JSON allows no trailing comma.
        atlasJson += (first ? "" : ",") + std::string("\"") + r.name + "\": { \"x\": " + std::to_string(r.rect.x) +
                     ", \"y\": " + std::to_string(r.rect.y) + ", \"w\": " + std::to_string(r.rect.w) +
                     ", \"h\": " + std::to_string(r.rect.h) + " }";
        first = false;
    }
    atlasJson += "} }";
    ASSERT_FALSE(Platform::WriteFileAtomic(dir / "test_rig_atlas.json", atlasJson));
    ASSERT_FALSE(Platform::WriteFileAtomic(dir / "test_rig.json", SkeletonTest::RigJson()));

    auto data = SkeletonData::Load(renderer, dir / "test_rig.json");
    ASSERT_TRUE(data);
    ASSERT_TRUE(data->atlas());
    const AttachmentPtr& head = data->defaultSkin()->GetAttachment(data->FindSlotIndex("head"), "head");
    ASSERT_TRUE(head->drawable());
    // The texture holds the untinted picture: the head slot's colour (255, 224, 208) is not baked
    // into it, so a pixel inside the region is plain white.
    EXPECT_EQ(head->sprite.texture->PixelAt(head->sprite.rect.x + 3, head->sprite.rect.y + 3), Color::White());

    // The same regions split over two pages, named as a list: every attachment is bound, from
    // the page that holds its region.
    const auto regions = SkeletonTest::RigRegions();
    std::string pages[2];
    for (int p = 0; p < 2; ++p) {
        pages[p] = R"({ "texture": "test_rig_atlas.png", "regions": {)";
        bool firstOnPage = true;
        for (size_t i = 0; i < regions.size(); ++i) {
            // Regions alternate between the pages: indices 0, 2, 4 go to page 0 and 1, 3, 5 to
            // page 1. Both pages name the same picture, so the rectangles stay valid unchanged.
            if (static_cast<int>(i % 2) != p) continue;
            const auto& r = regions[i];
            pages[p] += (firstOnPage ? "" : ",") + std::string("\"") + r.name + "\": { \"x\": " + std::to_string(r.rect.x) +
                        ", \"y\": " + std::to_string(r.rect.y) + ", \"w\": " + std::to_string(r.rect.w) +
                        ", \"h\": " + std::to_string(r.rect.h) + " }";
            firstOnPage = false;
        }
        pages[p] += "} }";
        ASSERT_FALSE(Platform::WriteFileAtomic(dir / ("page_" + std::to_string(p) + ".json"), pages[p]));
    }
    std::string paged = SkeletonTest::RigJson();
    const std::string single = R"("atlas": "test_rig_atlas.json")";
    ASSERT_NE(paged.find(single), std::string::npos);
    paged.replace(paged.find(single), single.size(), R"("atlas": ["page_0.json", "page_1.json"])");
    ASSERT_FALSE(Platform::WriteFileAtomic(dir / "paged_rig.json", paged));
    {
        Platform::LogCapture quiet;
        auto split = SkeletonData::Load(renderer, dir / "paged_rig.json");
        ASSERT_TRUE(split);
        EXPECT_EQ(split->atlases().size(), 2u);
        // A region absent from one page but present on the other must not be reported as missing.
        EXPECT_FALSE(quiet.Contains("no region")) << quiet.text();
        for (const char* slot : {"head", "body"}) {
            const AttachmentPtr& a = split->defaultSkin()->GetAttachment(split->FindSlotIndex(slot), slot);
            ASSERT_TRUE(a && a->drawable()) << slot;
        }
    }

    // Read ahead as a job (LoadAhead), a skeleton loads to the same bindings; a page that is
    // not an atlas is logged once and binds nothing; a missing file gives nullptr.
    {
        // Empties the asset cache so that pages loaded above cannot satisfy the loads below.
        renderer.assets().Clear();
        ASSERT_FALSE(Platform::WriteFileAtomic(dir / "page_bad.json", std::string("{ not json")));
        std::string partly = paged;
        const std::string list = R"(["page_0.json", "page_1.json"])";
        // The bad page sits between the good ones, so the pages before and after it must both
        // still be used.
        partly.replace(partly.find(list), list.size(), R"(["page_0.json", "page_bad.json", "page_1.json"])");
        ASSERT_FALSE(Platform::WriteFileAtomic(dir / "partly_rig.json", partly));
        // Capturing starts before LoadAhead, so a message from either the read-ahead or the Load
        // counts towards the logged-once check.
        Platform::LogCapture log;
        SkeletonData::LoadAhead(dir / "partly_rig.json");
        SkeletonData::LoadAhead(dir / "absent_rig.json");
        const auto ahead = SkeletonData::Load(renderer, dir / "partly_rig.json");
        ASSERT_TRUE(ahead);
        // The unreadable page keeps its place in the list, giving three entries rather than two.
        EXPECT_EQ(ahead->atlases().size(), 3u);
        const auto plain = SkeletonData::Load(renderer, dir / "paged_rig.json");
        ASSERT_TRUE(plain);
        for (const char* slot : {"head", "body"}) {
            const AttachmentPtr& a = ahead->defaultSkin()->GetAttachment(ahead->FindSlotIndex(slot), slot);
            const AttachmentPtr& b = plain->defaultSkin()->GetAttachment(plain->FindSlotIndex(slot), slot);
            ASSERT_TRUE(a && a->drawable() && b) << slot;
            EXPECT_EQ(a->sprite.rect, b->sprite.rect) << slot;
            EXPECT_EQ(a->sprite.texture, b->sprite.texture) << slot;   // the same cached page
        }
        const std::string text = log.text();
        EXPECT_NE(text.find("page_bad.json"), std::string::npos) << text;
        // Equal first and last positions mean a single occurrence. The check above is needed too,
        // because two npos results would also compare equal.
        EXPECT_EQ(text.find("page_bad.json"), text.rfind("page_bad.json")) << text;
        // This file was requested through LoadAhead earlier, so the failure is checked on the
        // read-ahead route; "missing.json" below covers a Load with no request before it.
        EXPECT_EQ(SkeletonData::Load(renderer, dir / "absent_rig.json"), nullptr);
        EXPECT_TRUE(log.Contains("absent_rig.json': cannot read the file")) << log.text();
        SkeletonData::LoadAhead(dir / "paged_rig.json");
        AssetLoader::Drop();   // not taken: dropped, and the jobs are done
    }

    Platform::LogCapture log;
    EXPECT_EQ(SkeletonData::Load(renderer, dir / "missing.json"), nullptr);
    EXPECT_TRUE(log.Contains("missing.json"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace Engine
