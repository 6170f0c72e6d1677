/*
 * Checks the costume picture store at two levels. The index tests feed JSON text straight to the
 * parser and the set chooser, with no files or renderer. The file tests write small atlas pages
 * and an index into a temporary folder, then ask for sprites through a renderer and watch how long
 * pages stay in memory, which drawing size is picked and what gets logged. The fixture ties these
 * together: pages and index must be on disk, and the renderer started, before the picture object
 * is built.
 */
#include "game/rig/costume_pictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/render/asset_cache.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_test_support.h"
#include "platform/core/log.h"

namespace Game {
namespace {

namespace fs = std::filesystem;

struct IndexCase {
    const char* name;
    const char* json;
    bool accepted;
    // Also fixes the expected order, since the whole vector is compared; empty when no set is
    // expected.
    std::vector<int> cells;   // of the sets, in order
    size_t firstSetPages, firstSetItems;
    const char* logged;       // "" : nothing in particular
};

TEST(CostumePicturesIndex, ReadsSetsOrTheSingleSetFormAndSkipsWhatIsWrong) {
    // In the first case the 7 is no page path, yet three pages are expected: the bad entry keeps
    // its place so that hat/b still means page 2. The four items dropped are hat/c (points at the
    // 7), hat/d (3 is past the end), hat/e (negative) and hat/f (a string), leaving two.
    const IndexCase cases[] = {
        {"single set", R"({"cell": 252, "pages": ["items_0.json", 7, "items_2.json"],
            "items": {"hat/a": 0, "hat/b": 2, "hat/c": 1, "hat/d": 3, "hat/e": -1, "hat/f": "0"}})",
         true, {252}, 3, 2, "4 item(s) name no valid page"},
        {"sets, smallest first", R"({"sets": [{"cell": 192, "pages": ["f.json"], "items": {"hat/a": 0}},
            {"cell": 96, "pages": ["h.json"], "items": {"hat/a": 0, "hat/b": 0}}]})",
         true, {96, 192}, 1, 2, ""},
        {"bad sets skipped", R"({"sets": [3, {"pages": {}}, {"cell": "big", "pages": ["p.json"], "items": {"x": 0}}]})",
         true, {0}, 1, 1, "not a pixel size"},
        {"no sets at all", R"({"sets": []})", true, {}, 0, 0, ""},
        {"not an object", "[]", false, {}, 0, 0, "not a JSON object"},
        {"not JSON", "{\"sets\": [", false, {}, 0, 0, "not a JSON object"},
        {"pages not a list", R"({"pages": {}})", false, {}, 0, 0, "needs a \"pages\" list"},
        {"sets not a list", R"({"sets": {}})", false, {}, 0, 0, "\"sets\" is not a list"},
    };
    for (const IndexCase& c : cases) {
        Platform::LogCapture log;
        const auto index = CostumePictures::ParseIndex(c.json, "index");
        ASSERT_EQ(index.has_value(), c.accepted) << c.name;
        EXPECT_TRUE(log.Contains(c.logged)) << c.name << ": " << log.text();
        // A refused index has nothing more to compare; the accepted flag and the log line were its
        // whole check.
        if (!index) continue;
        std::vector<int> cells;
        for (const auto& set : index->sets) cells.push_back(set.cell);
        EXPECT_EQ(cells, c.cells) << c.name;
        // An accepted index may hold no sets, and sets[0] below would then be out of bounds.
        if (index->sets.empty()) continue;
        EXPECT_EQ(index->sets[0].pages.size(), c.firstSetPages) << c.name;
        EXPECT_EQ(index->sets[0].items.size(), c.firstSetItems) << c.name;
    }
}

TEST(CostumePicturesIndex, ChoosesTheSmallestSetThatCoversTheDrawnSize) {
    // The larger set comes first in the text, so the choice can't lean on the order in the file.
    const auto index = CostumePictures::ParseIndex(R"({"sets": [
        {"cell": 192, "pages": ["f.json"], "items": {"a": 0, "c": 0}},
        {"cell": 96, "pages": ["h.json"], "items": {"a": 0, "b": 0}}]})", "index");
    ASSERT_TRUE(index);
    // The limit for the 96 set is 96 * 1.15 = 110.4 pixels: 110 / 1.15 is about 95.7 and fits, 111
    // / 1.15 is about 96.5 and moves on to 192.
    struct Case {
        const char* skin;
        float pixels;
        int cell;   // 0: none
    } cases[] = {
        {"a", 0, 192},     // no size: the largest
        {"a", 96, 96},     // exact
        {"a", 110, 96},    // a slight upscale is allowed
        {"a", 111, 192},
        {"a", 400, 192},   // larger than every set: the largest
        {"b", 400, 96},    // only one set holds it
        {"c", 50, 192},
        {"z", 50, 0},
    };
    for (const Case& c : cases) {
        const CostumePictures::Set* set = CostumePictures::ChooseSet(*index, c.skin, c.pixels);
        EXPECT_EQ(set ? set->cell : 0, c.cell) << c.skin << " at " << c.pixels << " px";
    }
}

// Pages written the way the art generator writes them, read through a headless renderer.
class CostumePictureFiles : public Engine::UI::Testing::UITest {
protected:
    void SetUp() override {
        Start(true, {540, 960});
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        dir = fs::path(::testing::TempDir()) / ("costume_pictures_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        WritePage("items_hat_0", {"hat/a", "hat/b"}, 16);
        WritePage("items_hat_0_half", {"hat/a", "hat/b"}, 8);
        WritePage("items_dress_0", {"dress/a"}, 16);
        // A page whose picture file is missing.
        Write(dir / "items_cape_0.json", R"({"texture": "items_cape_0.png", "regions": {"cape/a": {"x": 0, "y": 0, "w": 4, "h": 4}}})");
        // items_gone_0.json is listed but never written, so gone/a fails on the page file itself,
        // while cape/a fails on the picture its page names. Only the hat has a half-size drawing.
        Write(dir / "items_index.json", R"({"sets": [
            {"cell": 16, "pages": ["items_hat_0.json", "items_dress_0.json", "items_gone_0.json", "items_cape_0.json"],
             "items": {"hat/a": 0, "hat/b": 0, "dress/a": 1, "gone/a": 2, "cape/a": 3}},
            {"cell": 8, "pages": ["items_hat_0_half.json"], "items": {"hat/a": 0, "hat/b": 0}}]})");
        pictures = std::make_unique<CostumePictures>(*Engine::Renderer::Current(), dir / "items_index.json", fs::path{});
    }
    // The picture object keeps a plain pointer to the renderer, so it goes before the base fixture
    // is torn down.
    void TearDown() override {
        pictures.reset();
        UITest::TearDown();
        fs::remove_all(dir);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything reads it.
    static void Write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }
    // Regions of `cell` pixels side by side, 2 pixels apart.
    void WritePage(const std::string& stem, const std::vector<std::string>& skins, int cell) {
        nlohmann::json regions = nlohmann::json::object();
        for (size_t i = 0; i < skins.size(); ++i)
            regions[skins[i]] = {{"x", 2 + static_cast<int>(i) * (cell + 2)}, {"y", 2}, {"w", cell}, {"h", cell}};
        Write(dir / (stem + ".json"), nlohmann::json{{"texture", stem + ".png"}, {"regions", regions}}.dump());
        Engine::Image img;
        // Two 16-pixel regions start at x = 2 and x = 20, in an image 2 + 2 * 18 = 38 wide and 20
        // high, which leaves a 2-pixel margin on every side.
        img.w = 2 + static_cast<int>(skins.size()) * (cell + 2), img.h = cell + 4;
        img.rgb.assign(static_cast<size_t>(img.w) * img.h * 3, 200);
        ASSERT_TRUE(Engine::WritePng(img, dir / (stem + ".png")));
    }

    fs::path dir;
    std::unique_ptr<CostumePictures> pictures;
};

TEST_F(CostumePictureFiles, APageLivesAsLongAsItsSpritesAndIsReadAgainWhenAskedAfter) {
    Engine::AssetCache& cache = Engine::Renderer::Current()->assets();
    // Taken as a baseline, because the scene may already have textures in the cache.
    const size_t cached = cache.textureCount();
    EXPECT_EQ(pictures->loadedPageCount(), 0u) << "nothing is read before it is asked for";

    auto a = pictures->ItemPicture("hat/a", 16);
    auto b = pictures->ItemPicture("hat/b", 16);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->texture.get(), b->texture.get()) << "one page, read once";
    EXPECT_EQ(a->rect.w, 16);
    EXPECT_EQ(pictures->loadedPageCount(), 1u) << "only the slot's own page";
    EXPECT_EQ(cache.textureCount(), cached) << "the asset cache keeps no page";
    // A weak pointer watches the texture without keeping it alive; a shared one would defeat the
    // checks below.
    const std::weak_ptr<const Engine::Texture> texture = a->texture;

    a.reset();
    EXPECT_FALSE(texture.expired()) << "hat/b still shows";
    b.reset();
    EXPECT_TRUE(texture.expired()) << "the last sprite gone, the page is freed";
    EXPECT_EQ(pictures->loadedPageCount(), 0u);

    auto again = pictures->ItemPicture("hat/a", 16);
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->isPlaceholder());
    auto dress = pictures->ItemPicture("dress/a", 16);
    ASSERT_TRUE(dress);
    EXPECT_NE(dress->texture.get(), again->texture.get());
    EXPECT_EQ(pictures->loadedPageCount(), 2u);
}

TEST_F(CostumePictureFiles, TheDrawnSizePicksTheSet) {
    // With the 8-pixel set, 9 / 1.15 is about 7.8 and still fits, but 12 / 1.15 is about 10.4 and
    // needs the 16-pixel one. The dress exists only at 16, so asking for 8 still gives 16.
    struct Case {
        const char* skin;
        float pixels;
        int width;
    } cases[] = {{"hat/a", 8, 8}, {"hat/a", 9, 8}, {"hat/a", 12, 16}, {"hat/a", 0, 16}, {"dress/a", 8, 16}};
    for (const Case& c : cases) {
        auto sprite = pictures->ItemPicture(c.skin, c.pixels);
        ASSERT_TRUE(sprite) << c.skin;
        EXPECT_EQ(sprite->rect.w, c.width) << c.skin << " at " << c.pixels << " px";
    }
    EXPECT_FALSE(pictures->ItemPicture("hat/none", 8));
}

TEST_F(CostumePictureFiles, AnUnreadablePageIsLoggedOnceAndNotReadAgain) {
    for (const char* skin : {"gone/a", "cape/a"}) {
        // A fresh capture for each skin, spanning both requests, so a second log line from the
        // repeated request would be counted.
        Platform::LogCapture log;
        EXPECT_FALSE(pictures->ItemPicture(skin)) << skin;
        EXPECT_FALSE(pictures->ItemPicture(skin)) << skin;
        const std::string page = std::string("items_") + std::string(skin).substr(0, 4);
        size_t lines = 0;
        // Counts occurrences of the page's stem rather than whole lines, so a message naming both
        // the .json and the .png would count twice.
        for (size_t at = log.text().find(page); at != std::string::npos; at = log.text().find(page, at + 1)) ++lines;
        EXPECT_EQ(lines, 1u) << log.text();
    }
    EXPECT_TRUE(pictures->ItemPicture("hat/a")) << "the other pages still read";
}

}  // namespace
}  // namespace Game
