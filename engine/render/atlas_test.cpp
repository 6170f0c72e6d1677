/*
 * Checks the atlas code at three levels: the parser on literal JSON, Atlas::Load on real files,
 * and AssetCache on top of both. The file tests share a fixture that writes a two-coloured PNG
 * into a temporary folder and draws its textures from a headless renderer. Failures are checked
 * from two sides, by the placeholder or default that comes back and by the text a LogCapture
 * collected while it was in scope.
 */
#include "engine/render/atlas.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/render/asset_cache.h"
#include "engine/render/png.h"
#include "engine/render/render_backend.h"
#include "platform/core/files.h"
#include "platform/core/log.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// The text names panel before coin, so reading them by index proves the sort. The four border
// values of panel all differ, so a swapped side would show, and coin leaves out both optional
// fields to show their defaults.
TEST(ParseAtlasDescription, ReadsRegionsWithDefaults) {
    const auto d = ParseAtlasDescription(R"({
        "texture": "ui.png", "pixelsPerUnit": 64,
        "regions": {
            "panel": {"x": 0, "y": 10, "w": 96, "h": 64, "pivot": [0, 1], "border": [24, 20, 22, 18]},
            "coin":  {"x": 100, "y": 0, "w": 32, "h": 32}
        } })", "ui.json");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->texture, "ui.png");
    EXPECT_EQ(d->pixelsPerUnit, 64);
    ASSERT_EQ(d->regions.size(), 2u);
    const AtlasRegion& coin = d->regions[0];   // sorted by name
    const AtlasRegion& panel = d->regions[1];
    EXPECT_EQ(coin.name, "coin");
    EXPECT_EQ(coin.rect, (PixelRect{100, 0, 32, 32}));
    EXPECT_EQ(coin.pivot, (Vec2{0.5f, 0.5f}));
    EXPECT_FALSE(coin.border.any());
    EXPECT_EQ(panel.rect, (PixelRect{0, 10, 96, 64}));
    EXPECT_EQ(panel.pivot, (Vec2{0, 1}));
    EXPECT_EQ(panel.border, (SpriteBorder{24, 20, 22, 18}));
}

// The cases follow the parser's checks in order: text that does not parse, valid JSON that is not
// an object, then an object whose "texture" is absent, a number or empty.
TEST(ParseAtlasDescription, RejectsDocumentsWithoutATextureWithALogLine) {
    struct Case {
        const char* json;
        const char* logged;
    };
    const Case cases[] = {
        {"", "not valid JSON"},
        {"{\"texture\": \"a.png\",", "not valid JSON"},
        {"[1, 2]", "not an object"},
        {"\"texture\"", "not an object"},
        {"{}", "missing \"texture\""},
        {"{\"texture\": 7}", "missing \"texture\""},
        {"{\"texture\": \"\"}", "missing \"texture\""},
    };
    for (const Case& c : cases) {
        Platform::LogCapture log;
        // The origin passed here must turn up in the log line, since it is what tells the reader
        // which file is at fault.
        EXPECT_FALSE(ParseAtlasDescription(c.json, "bad.json")) << c.json;
        EXPECT_TRUE(log.Contains("atlas 'bad.json'")) << c.json;
        EXPECT_TRUE(log.Contains(c.logged)) << c.json << " logged: " << log.text();
    }
}

// Separates the two kinds of damage. A bad x, y, w or h drops the whole region, while a bad pivot
// or border costs only that field. "huge" is a finite number and fails on the upper limit alone;
// "zero" fails because a width must be at least 1.
TEST(ParseAtlasDescription, SkipsBadRegionsAndKeepsTheRest) {
    Platform::LogCapture log;
    const auto d = ParseAtlasDescription(R"({ "texture": "t.png", "regions": {
        "good":      {"x": 1, "y": 2, "w": 3, "h": 4},
        "noWidth":   {"x": 1, "y": 2, "h": 4},
        "negative":  {"x": -1, "y": 2, "w": 3, "h": 4},
        "zero":      {"x": 1, "y": 2, "w": 0, "h": 4},
        "text":      {"x": "1", "y": 2, "w": 3, "h": 4},
        "huge":      {"x": 1e300, "y": 2, "w": 3, "h": 4},
        "array":     [1, 2, 3, 4],
        "badPivot":  {"x": 0, "y": 0, "w": 8, "h": 8, "pivot": [0.5]},
        "badBorder": {"x": 0, "y": 0, "w": 8, "h": 8, "border": [1, 2, -3, 4]}
    } })", "t.json");
    ASSERT_TRUE(d);
    std::vector<std::string> names;
    for (const auto& r : d->regions) names.push_back(r.name);
    // Names compare byte by byte, so badBorder comes before badPivot; the index checks below rely
    // on this order.
    EXPECT_EQ(names, (std::vector<std::string>{"badBorder", "badPivot", "good"}));
    for (const char* skipped : {"'noWidth'", "'negative'", "'zero'", "'text'", "'huge'", "'array'"})
        EXPECT_TRUE(log.Contains(skipped)) << skipped;
    EXPECT_TRUE(log.Contains("'badPivot' has a bad pivot"));
    EXPECT_TRUE(log.Contains("'badBorder' has a bad border"));
    EXPECT_EQ(d->regions[1].pivot, (Vec2{0.5f, 0.5f}));
    EXPECT_FALSE(d->regions[0].border.any());
}

// An absent "regions" is a valid atlas without sprites. An array in its place is logged, yet the
// description with its texture is still returned.
TEST(ParseAtlasDescription, RegionsMayBeAbsentButNotOfTheWrongKind) {
    EXPECT_TRUE(ParseAtlasDescription(R"({"texture": "t.png"})", "t")->regions.empty());
    Platform::LogCapture log;
    const auto d = ParseAtlasDescription(R"({"texture": "t.png", "regions": []})", "t");
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->regions.empty());
    EXPECT_TRUE(log.Contains("\"regions\" is not an object"));
}

// A folder with a 64x32 PNG (left half pink, right half teal) and atlas files beside it.
class AtlasFiles : public ::testing::Test {
protected:
    // The process id keeps test programs that run at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("cc_atlas_test_" + std::to_string(::getpid()));
    HeadlessBackend backend{HeadlessOptions{{64, 64}}};
    // Must stay below `backend`: members are initialised in the order they are declared, and this
    // reference comes from the backend.
    Renderer& r = backend.renderer();

    void SetUp() override {
        fs::create_directories(dir);
        std::vector<uint8_t> px(64 * 32 * 4);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) {
                // Rows run from the top, four bytes to a pixel: x = 33, y = 1 starts at byte (64 +
                // 33) * 4 = 388.
                uint8_t* p = px.data() + (y * 64 + x) * 4;
                const bool left = x < 32;
                p[0] = left ? 255 : 64, p[1] = left ? 128 : 200, p[2] = left ? 170 : 210, p[3] = 255;
            }
        const auto png = EncodePng(64, 32, 4, px);
        ASSERT_TRUE(png);
        // A true result here means the write failed.
        ASSERT_FALSE(Platform::WriteFileAtomic(dir / "sheet.png", *png));
    }
    void TearDown() override { fs::remove_all(dir); }
    // The temporary stream is destroyed at the end of its statement, which flushes and closes the
    // file before a test reads it.
    fs::path Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return dir / name;
    }
};

// The JSON names its texture without a folder, so a real, non-placeholder texture shows that the
// name was taken from the JSON file's own folder.
TEST_F(AtlasFiles, LoadsTheTextureBesideTheJsonAndMakesSprites) {
    const auto path = Write("sheet.json", R"({"texture": "sheet.png", "regions": {
        "pink": {"x": 0, "y": 0, "w": 32, "h": 32, "border": [4, 4, 4, 4]},
        "teal": {"x": 32, "y": 0, "w": 32, "h": 32, "pivot": [0.5, 0]} }})");
    const AtlasPtr atlas = Atlas::Load(r, path);
    ASSERT_EQ(atlas->size(), 2u);
    EXPECT_FALSE(atlas->texture()->isPlaceholder());
    EXPECT_EQ(atlas->texture()->size(), (PixelSize{64, 32}));
    const Sprite teal = atlas->Get("teal");
    EXPECT_EQ(teal.rect, (PixelRect{32, 0, 32, 32}));
    EXPECT_EQ(teal.pivot, (Vec2{0.5f, 0}));
    EXPECT_EQ(teal.size(), (Vec2{32, 32}));
    // Samples the sheet at x = 33, just inside the right half, so the rect is checked against real
    // pixels and not only against the numbers in the JSON.
    EXPECT_EQ(teal.texture->PixelAt(teal.rect.x + 1, 1), Color::FromBytes(64, 200, 210));
    EXPECT_EQ(atlas->Get("pink").border, (SpriteBorder{4, 4, 4, 4}));
    EXPECT_EQ(atlas->names(), (std::vector<std::string>{"pink", "teal"}));
}

// "wide" would end at 48 + 32 = 80 on a sheet 64 pixels wide, so 16 columns remain. "gone" starts
// beyond both edges and has nothing left to draw.
TEST_F(AtlasFiles, RegionsOutsideTheTextureAreClippedOrDropped) {
    Platform::LogCapture log;
    const auto path = Write("clip.json", R"({"texture": "sheet.png", "regions": {
        "wide": {"x": 48, "y": 0, "w": 32, "h": 32},
        "gone": {"x": 100, "y": 100, "w": 8, "h": 8} }})");
    const AtlasPtr atlas = Atlas::Load(r, path);
    EXPECT_EQ(atlas->Find("wide")->rect, (PixelRect{48, 0, 16, 32}));
    EXPECT_FALSE(atlas->Find("gone"));
    EXPECT_TRUE(log.Contains("'wide' reaches outside the texture"));
}

TEST_F(AtlasFiles, FailuresGivePlaceholdersAndALogLine) {
    struct Case {
        const char* file;
        const char* json;   // nullptr: the file is not written
        const char* logged;
        size_t regions;
    };
    // The first two files give no usable description, so the atlas has no regions. The third
    // parses and lacks only its PNG, so its one region survives on the placeholder.
    const Case cases[] = {
        {"missing.json", nullptr, "cannot read the file", 0},
        {"broken.json", "{\"texture\": ", "not valid JSON", 0},
        {"nopng.json", R"({"texture": "nothere.png", "regions": {"a": {"x":0,"y":0,"w":8,"h":8}}})", "nothere.png", 1},
    };
    for (const Case& c : cases) {
        Platform::LogCapture log;
        const fs::path path = c.json ? Write(c.file, c.json) : dir / c.file;
        const AtlasPtr atlas = Atlas::Load(r, path);
        ASSERT_TRUE(atlas) << c.file;
        EXPECT_TRUE(atlas->texture()->isPlaceholder()) << c.file;
        EXPECT_EQ(atlas->size(), c.regions) << c.file;
        EXPECT_TRUE(log.Contains(c.logged)) << c.file << ": " << log.text();
        const Sprite s = atlas->Get("a");
        ASSERT_TRUE(s) << c.file;
        EXPECT_TRUE(s.isPlaceholder());
        EXPECT_EQ(s.texture->PixelAt(0, 0), Color::FromBytes(255, 0, 255));
    }
}

// Get remembers reported names for the life of the process, so no earlier test may ask this file
// for the same name, or the expected line would be absent.
TEST_F(AtlasFiles, MissingRegionIsLoggedOnceAndDrawsMagenta) {
    const AtlasPtr atlas = Atlas::Load(r, Write("one.json", R"({"texture": "sheet.png", "regions": {}})"));
    Platform::LogCapture log;
    const Sprite s = atlas->Get("btn_unknown");
    atlas->Get("btn_unknown");
    EXPECT_TRUE(s.isPlaceholder());
    EXPECT_EQ(s.name, "btn_unknown");
    const std::string& text = log.text();
    // Equal first and last positions mean at most one occurrence. They are also equal when the
    // text is absent, so the check after this one has to prove that it is there.
    EXPECT_EQ(text.find("btn_unknown"), text.rfind("btn_unknown"));
    EXPECT_NE(text.find("no region named 'btn_unknown'"), std::string::npos);
}

TEST_F(AtlasFiles, CacheLoadsEachFileOnceThroughItsSearchFolders) {
    Write("a.json", R"({"texture": "sheet.png", "regions": {"pink": {"x":0,"y":0,"w":32,"h":32}}})");
    AssetCache& cache = r.assets();
    // The first folder does not exist, so a hit proves that the search moves on to the next one.
    cache.setSearchPaths({dir / "nowhere", dir});
    const TexturePtr t1 = cache.LoadTexture("sheet.png");
    const TexturePtr t2 = cache.LoadTexture(dir / "sheet.png");
    // A relative and an absolute spelling of one file must share an entry; "./a.json" below checks
    // the same for atlases.
    EXPECT_EQ(t1, t2);
    EXPECT_FALSE(t1->isPlaceholder());
    const AtlasPtr a1 = cache.LoadAtlas("a.json");
    EXPECT_EQ(a1, cache.LoadAtlas("./a.json"));
    EXPECT_EQ(a1->texture(), t1);   // the atlas shares the cached texture
    EXPECT_EQ(cache.LoadSprite("a.json", "pink").rect, (PixelRect{0, 0, 32, 32}));

    Platform::LogCapture log;
    const TexturePtr missing = cache.LoadTexture("absent.png");
    cache.LoadTexture("absent.png");
    EXPECT_TRUE(missing->isPlaceholder());
    const std::string& text = log.text();
    EXPECT_NE(text.find("cannot load"), std::string::npos);
    EXPECT_EQ(text.find("cannot load"), text.rfind("cannot load"));   // tried once
    cache.Clear();
    EXPECT_EQ(cache.textureCount(), 0u);
}

TEST_F(AtlasFiles, PreloadFillsTheCacheSoLaterLoadsFindEverythingMade) {
    Write("pre.json", R"({"texture": "sheet.png", "regions": {"teal": {"x":32,"y":0,"w":32,"h":32}}})");
    Write("bad.json", "{\"texture\": ");
    AssetCache& cache = r.assets();
    cache.setSearchPaths({dir});
    // Starts before Preload and lasts to the end of the test, so the capture covers both the
    // preload and the later loads.
    Platform::LogCapture log;
    const std::vector<fs::path> paths{"pre.json", "sheet.png", "absent.png", "bad.json", "absent.png"};
    cache.Preload(paths);
    EXPECT_EQ(cache.textureCount(), 2u);   // sheet.png once, absent.png once (as a placeholder)
    const std::string& text = log.text();
    EXPECT_NE(text.find("absent.png"), std::string::npos);
    EXPECT_EQ(text.find("cannot load"), text.rfind("cannot load"));
    EXPECT_NE(text.find("not valid JSON"), std::string::npos);

    const TexturePtr sheet = cache.LoadTexture("sheet.png");
    EXPECT_FALSE(sheet->isPlaceholder());
    EXPECT_TRUE(cache.LoadTexture("absent.png")->isPlaceholder());
    const AtlasPtr atlas = cache.LoadAtlas("pre.json");
    // Compares pointers: the atlas and the direct load must hold the same texture, not two decoded
    // copies.
    EXPECT_EQ(atlas->texture(), sheet);
    EXPECT_EQ(atlas->origin(), (dir / "pre.json").string());
    EXPECT_EQ(atlas->Get("teal").texture->PixelAt(33, 1), Color::FromBytes(64, 200, 210));
    EXPECT_EQ(cache.textureCount(), 2u);
    // The broken atlas was cached as an empty one, so asking again must neither read the file nor
    // log a second time.
    EXPECT_TRUE(cache.LoadAtlas("bad.json")->texture()->isPlaceholder());
    EXPECT_EQ(text.find("cannot load"), text.rfind("cannot load"));   // nothing was read again
    EXPECT_EQ(text.find("not valid JSON"), text.rfind("not valid JSON"));
}

}  // namespace
}  // namespace Engine
