/*
 * Checks the rig config in two stages. The plain tests feed JSON text to Parse and look at the
 * fields, the typed views and the log. The fixture tests write a small skeleton, atlas and picture
 * index to a temporary folder and load them through CharacterRig, by way of the shared slot or by
 * calling Load directly. The last test instead reads the generated art and is skipped when there
 * is none.
 */
#include "game/rig/character_rig_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/render/asset_cache.h"
#include "engine/render/atlas.h"
#include "engine/render/image.h"
#include "engine/skeleton/skeleton_data.h"
#include "game/rig/character_rig.h"
#include "game/rig/costume_pictures.h"
#include "game/rig/rig_fixture.h"
#include "engine/core/resources.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"

namespace Game {
namespace {

namespace fs = std::filesystem;

// The box is authored as a centre and read as a corner: x = 0 - 40 / 2 = -20 and y = 50 - 100 / 2
// = 0. The unknown key must not make Parse refuse the asset, and the upper box, left out here,
// must read as not authored.
TEST(CharacterRigConfig, MissingKeysKeepTheirDefaultsAndGivenOnesAreRead) {
    const CharacterRigConfig defaults;
    const CharacterRigConfig c = CharacterRigConfig::Parse(R"({"_skeleton": "rigs/other.json", "_animPose": ["jump"],
        "_boundsBody": [0, 50, 40, 100], "_fitEase": "OutBack", "_unknown": 3})");
    EXPECT_EQ(c._skeleton, "rigs/other.json");
    EXPECT_EQ(c._animPose, std::vector<std::string>{"jump"});
    EXPECT_EQ(c._skinBase, defaults._skinBase);
    EXPECT_EQ(c._bodySlots, defaults._bodySlots);
    ASSERT_TRUE(c.boundsBody());
    EXPECT_EQ(*c.boundsBody(), (Engine::Rect{-20, 0, 40, 100}));
    EXPECT_FALSE(c.boundsBodyUpper());
    EXPECT_EQ(c.fitEase(), Engine::Ease::OutBack);
}

// One asset text that Parse must refuse as a whole; the name labels the failure output.
struct BadCase {
    const char* name;
    const char* text;
};

// The last case starts its list with a good "wave" before the wrong element, so a partly read list
// must not survive into the result.
TEST(CharacterRigConfig, AMalformedAssetGivesTheDefaultsWithALogLine) {
    const std::vector<BadCase> cases{
        {"not JSON", "{"},
        {"not an object", "[1, 2]"},
        {"a wrong type", R"({"_skeleton": 5})"},
        {"a wrong element type", R"({"_animPose": ["wave", 3]})"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so that a log line from an earlier case cannot satisfy the
        // check.
        Platform::LogCapture log;
        const CharacterRigConfig config = CharacterRigConfig::Parse(c.text, "test asset");
        EXPECT_EQ(config._skeleton, CharacterRigConfig{}._skeleton);
        EXPECT_EQ(config._animPose, CharacterRigConfig{}._animPose);
        EXPECT_TRUE(log.Contains("test asset")) << log.text();
    }
}

// Each bad value fails for its own reason: a box with three numbers, a box with width -1, a colour
// channel of 2, a colour with two channels, an unknown ease and a negative duration. Unlike a
// wrong type, none of them may cost the asset its good values.
TEST(CharacterRigConfig, ValuesOfTheWrongShapeAreDroppedOneByOne) {
    Platform::LogCapture log;
    const CharacterRigConfig c = CharacterRigConfig::Parse(
        R"({"_boundsBody": [1, 2, 3], "_boundsBodyUpper": [0, 0, -1, 4], "_filterColors": [[1, 0, 0], [2, 0, 0], [0, 1]],
            "_fitEase": "Wobbly", "_fitDuration": -1, "_animIdle": "breathe"})");
    EXPECT_FALSE(c.boundsBody());
    EXPECT_FALSE(c.boundsBodyUpper());
    const auto colours = c.filterColors();
    // All three entries must still be there: the bad ones turn transparent in place, and the
    // three-number colour gains alpha 1.
    ASSERT_EQ(colours.size(), 3u);
    EXPECT_EQ(colours[0], Engine::Color(1, 0, 0, 1));
    EXPECT_EQ(colours[1], Engine::Color::Clear());
    EXPECT_EQ(colours[2], Engine::Color::Clear());
    EXPECT_EQ(c.fitEase(), Engine::Ease::OutSine);
    EXPECT_EQ(c._fitDuration, 0.3f);
    EXPECT_EQ(c._animIdle, "breathe") << "the good values stay";
    EXPECT_TRUE(log.Contains("_boundsBody")) << log.text();
}

// A rig and its pictures written to a folder the way the art generator writes them.
class CharacterRigFiles : public RigTest::RigFixture {
protected:
    void SetUp() override {
        Begin(true, {64, 64});
        // The process id keeps test processes that run at the same time out of each other's
        // folder; removing the folder first clears what an earlier process with the same id may
        // have left.
        dir = fs::path(::testing::TempDir()) / ("rig_files_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "skeleton");
        fs::create_directories(dir / "items");
        // The skeleton names its atlas by bare file name, and the atlas is written beside it in
        // the same folder.
        Write(dir / "skeleton" / "rig.json", RigWithAtlas("rig_atlas.json"));
        WriteAtlas(dir / "skeleton", "rig_atlas", Engine::SkeletonTest::RigAtlasDescription());
        Engine::AtlasDescription items;
        items.texture = "items_0.png";
        items.regions.push_back({"hat/beret_red", {0, 0, 16, 16}, {0.5f, 0.5f}, {}});
        WriteAtlas(dir / "items", "items_0", items);
        // The index must agree with the atlas above: page 0 is items_0.json, and the skin key is
        // also the region's name.
        Write(dir / "items" / "items_index.json", R"({"cell": 16, "pages": ["items_0.json"], "items": {"hat/beret_red": 0}})");
    }
    // The settings and the shared rig outlive a single test, so both are reset here. The rig is
    // let go before the base fixture is torn down, because its textures belong to the renderer.
    void TearDown() override {
        Platform::Settings::Clear();
        CharacterRig::SetShared(nullptr);
        RigFixture::TearDown();
        fs::remove_all(dir);
    }
    static void Write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }
    // Sets the "atlas" key of the common test rig, so that the skeleton can point at a file of
    // this fixture.
    static std::string RigWithAtlas(const std::string& atlas) {
        nlohmann::json j = nlohmann::json::parse(RigTest::RigJson());
        j["atlas"] = atlas;
        return j.dump();
    }
    // Writes a JSON and PNG pair, both named after the stem; the description's own texture name is
    // not used. The image is just large enough to hold every region and at least 1 x 1: the single
    // beret region at (0, 0) with size 16 x 16 gives a 16 x 16 image.
    static void WriteAtlas(const fs::path& folder, const std::string& stem, const Engine::AtlasDescription& d) {
        nlohmann::json regions = nlohmann::json::object();
        int w = 1, h = 1;
        for (const auto& r : d.regions) {
            regions[r.name] = {{"x", r.rect.x}, {"y", r.rect.y}, {"w", r.rect.w}, {"h", r.rect.h}};
            w = std::max(w, r.rect.x + r.rect.w), h = std::max(h, r.rect.y + r.rect.h);
        }
        Write(folder / (stem + ".json"), nlohmann::json{{"texture", stem + ".png"}, {"regions", regions}}.dump());
        Engine::Image img;
        img.w = w, img.h = h;
        // Three bytes for each pixel, all 200, as the tests look at regions and not at pixels. The
        // cast comes first so that the product is computed in size_t.
        img.rgb.assign(static_cast<size_t>(w) * h * 3, 200);
        // A fatal assertion leaves only this helper, not the calling SetUp or test, and it needs a
        // function that returns void.
        ASSERT_TRUE(Engine::WritePng(img, folder / (stem + ".png")));
    }
    fs::path dir;
};

// Covers the whole path from setting to rig: Shared() loads the config, the setting replaces its
// skeleton path, and the relative path is found in the folder put first in the search list.
TEST_F(CharacterRigFiles, TheSkeletonSettingPointsTheSharedRigAtAnotherFile) {
    // First, ahead of any generated art of this build.
    Engine::AssetCache& assets = Engine::Renderer::Current()->assets();
    std::vector<fs::path> folders = assets.searchPaths();
    folders.insert(folders.begin(), dir);
    assets.setSearchPaths(folders);
    Platform::Settings::Set(CharacterRigConfig::SETTING_SKELETON, "skeleton/rig.json");
    // Settings are read only while loading, so the slot is emptied after the setting is made; a
    // rig or failure kept from before would otherwise be returned.
    CharacterRig::SetShared(nullptr);
    auto shared = CharacterRig::Shared();
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->data()->name(), "test_rig");
    ASSERT_TRUE(shared->data()->FindSkin("hat/beret_red"));
    EXPECT_TRUE(shared->data()->atlas()) << "bound to the atlas the skeleton names";
    // Comparing the pointers shows that the second call returned the stored rig and did not build
    // an equal one.
    EXPECT_EQ(CharacterRig::Shared(), shared) << "loaded once";
    // The pictures were found next to it.
    auto picture = shared->pictures()->ItemPicture("hat/beret_red");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->rect.w, 16);
    EXPECT_FALSE(shared->pictures()->ItemPicture("hat/other"));
    // Measured boxes: the upper body is the top part of the body box.
    EXPECT_GT(shared->boundsBody().height, 0);
    EXPECT_FLOAT_EQ(shared->boundsBodyUpper().y + shared->boundsBodyUpper().height,
                    shared->boundsBody().y + shared->boundsBody().height);
}

// Absolute paths skip the folder search, so the search list can stay as it is. Both atlases hold
// the same regions, so only the origin of the loaded atlas tells which one was used.
TEST_F(CharacterRigFiles, AnAtlasSettingReplacesTheSkeletonsOwnAtlas) {
    fs::create_directories(dir / "other");
    WriteAtlas(dir / "other", "alt", Engine::SkeletonTest::RigAtlasDescription());
    CharacterRigConfig config = RigTest::RigConfig();
    config._skeleton = (dir / "skeleton" / "rig.json").string();
    config._atlas = (dir / "other" / "alt.json").string();
    auto rig = CharacterRig::Load(*Engine::Renderer::Current(), config);
    ASSERT_TRUE(rig);
    ASSERT_TRUE(rig->data()->atlas());
    EXPECT_NE(rig->data()->atlas()->origin().find("alt"), std::string::npos) << rig->data()->atlas()->origin();
}

// Load is called directly, which leaves the shared slot untouched. The log must name the path as
// authored.
TEST_F(CharacterRigFiles, AMissingSkeletonGivesNoRigAndALogLine) {
    Platform::LogCapture log;
    CharacterRigConfig config;
    config._skeleton = "skeleton/nowhere.json";
    EXPECT_FALSE(CharacterRig::Load(*Engine::Renderer::Current(), config));
    EXPECT_TRUE(log.Contains("skeleton/nowhere.json")) << log.text();
}

// The generated art, when this build has made it: every catalogue item has its skin, and
// every authored name of the rig exists in it.
TEST_F(CharacterRigFiles, TheGeneratedRigHasASkinForEveryCatalogueItem) {
    const fs::path generated = CharacterRig::GeneratedAssetsDir();
    const CharacterRigConfig config;
    if (generated.empty() || !fs::exists(generated / config._skeleton)) GTEST_SKIP() << "no generated art in this build";
    auto rig = CharacterRig::Load(*Engine::Renderer::Current(), config);
    ASSERT_TRUE(rig);
    for (const std::string& s : config._skinBase) EXPECT_TRUE(rig->data()->FindSkin(s)) << s;
    for (const std::string& s : config._bodySlots) EXPECT_TRUE(rig->data()->FindSlot(s)) << s;
    EXPECT_TRUE(rig->data()->FindAnimation(config._animIdle));
    for (const std::string& a : config._animPose) EXPECT_TRUE(rig->data()->FindAnimation(a)) << a;
    auto text = Platform::ReadFileText(generated / "config" / "CostumeCatalogue.json");
    // The generated catalogue is preferred, since it lies with the art under test; the resource is
    // the fallback.
    if (!text) text = Engine::Resources::LoadText(CostumeCatalogue::ASSET_PATH);
    if (!text) GTEST_SKIP() << "no catalogue asset";
    const CostumeCatalogue catalogue = CostumeCatalogue::Parse(*text);
    // The callback lets the catalogue look up skins in the loaded rig. Each issue is then reported
    // as a failure of its own, so one run lists them all.
    const auto issues = catalogue.Validate([&](std::string_view skin) { return rig->data()->FindSkin(skin) != nullptr; });
    for (const CatalogueIssue& i : issues) ADD_FAILURE() << i.message;
}

}  // namespace
}  // namespace Game
