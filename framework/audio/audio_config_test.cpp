/*
 * Checks reading of sound settings at three levels: JSON text given straight to Parse, assets
 * loaded by name from a temporary folder, and the configs shipped with the game. The Parse cases
 * are tables of text and expected outcome. The asset tests redirect the global assets folder and
 * clip search folders, so their fixture must drop cached configs and clips on both sides of every
 * test. The last test reads the real folders and adapts to what it finds there.
 */
#include "framework/audio/audio_config.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/audio/audio_test_support.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"

namespace Zintra::Framework {
namespace {
namespace fs = std::filesystem;

// Each row lists the full expected state, so a field that changes by accident shows up too. The
// last row proves that null counts as left out and that an unknown key does no harm.
TEST(AudioConfigParse, AuthoredFieldsAreReadAndLeftOutOnesKeepTheirDefaults) {
    struct Case { const char* json; const char* clip; AudioType type; bool is3D; float dx, dy, scale; };
    const Case cases[] = {
        {"{}", "", AudioType::Sound, false, 1, 10, 1},
        {R"({"_clip":"audio/a.wav"})", "audio/a.wav", AudioType::Sound, false, 1, 10, 1},
        {R"({"_clip":"audio/m.wav","_type":"Music","_volumeScale":0.5})", "audio/m.wav", AudioType::Music, false, 1, 10, 0.5f},
        {R"({"_type":1,"_is3D":true,"_distance":[2,20]})", "", AudioType::Music, true, 2, 20, 1},
        {R"({"_type":0,"_distance":{"x":0,"y":0.5}})", "", AudioType::Sound, false, 0, 0.5f, 1},
        {R"({"_clip":null,"_type":null,"_unknown":[1,2,3],"_volumeScale":2})", "", AudioType::Sound, false, 1, 10, 2},
    };
    for (const Case& c : cases) {
        // Streaming the JSON text into each check tells which row failed, as the loop itself
        // leaves no trace.
        auto config = AudioConfig::Parse(c.json, "test");
        ASSERT_TRUE(config) << c.json;
        EXPECT_EQ(config->clipPath(), c.clip) << c.json;
        EXPECT_EQ(config->type(), c.type) << c.json;
        EXPECT_EQ(config->is3D(), c.is3D) << c.json;
        EXPECT_FLOAT_EQ(config->distance().x, c.dx) << c.json;
        EXPECT_FLOAT_EQ(config->distance().y, c.dy) << c.json;
        EXPECT_FLOAT_EQ(config->volumeScale(), c.scale) << c.json;
    }
}

// Every row must give null plus a log line holding both the origin and the quoted fragment. The
// fragments are as narrow as the fault allows: [1,"far"] has to blame "_distance[1]", while [10,1]
// has two valid numbers and fails only on their order. 1e300 is a finite double, so it tests the
// upper limit rather than the finiteness check.
TEST(AudioConfigParse, MalformedConfigsAreRefusedWithALineNamingTheField) {
    struct Case { const char* json; const char* mentions; };
    const Case cases[] = {
        {"not json", "not a JSON object"},
        {"[1,2]", "not a JSON object"},
        {R"({"_clip":3})", "_clip"},
        {R"({"_type":"Loud"})", "_type"},
        {R"({"_type":2})", "_type"},
        {R"({"_is3D":"yes"})", "_is3D"},
        {R"({"_distance":[1]})", "_distance"},
        {R"({"_distance":[1,"far"]})", "_distance[1]"},
        {R"({"_distance":[10,1]})", "_distance x"},
        {R"({"_distance":{"x":-1,"y":3}})", "_distance.x"},
        {R"({"_volumeScale":-0.5})", "_volumeScale"},
        {R"({"_volumeScale":1e300})", "_volumeScale"},
    };
    for (const Case& c : cases) {
        // A fresh capture per row, so a line logged for an earlier row cannot satisfy this one.
        Platform::LogCapture log;
        EXPECT_EQ(AudioConfig::Parse(c.json, "config/audio/bad"), nullptr) << c.json;
        EXPECT_TRUE(log.Contains("config/audio/bad")) << log.text();
        EXPECT_TRUE(log.Contains(c.mentions)) << c.json << " -> " << log.text();
    }
}

class AudioConfigAssets : public Engine::Testing::AudioEngineTest {
protected:
    // The base fixture goes first, then the current folders are saved before being replaced.
    // Clearing both caches comes last, so nothing loaded from the earlier folders can answer for a
    // name used in a test.
    void SetUp() override {
        AudioEngineTest::SetUp();
        // mkdtemp overwrites the six X characters in place, so the string must be writable and
        // afterwards holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "cc-audiocfg-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        savedAssets = Platform::Paths::AssetsDir();
        savedFolders = Engine::AudioClips::searchPaths();
        Platform::Paths::SetAssetsDir(dir);
        Engine::AudioClips::SetSearchPaths({dir});
        Engine::AudioClips::Clear();
        AudioConfig::ClearCache();
    }
    // Undoes SetUp in reverse: cached objects go first, then the folders are restored, and the
    // base fixture closes last.
    void TearDown() override {
        AudioConfig::ClearCache();
        Engine::AudioClips::Clear();
        Engine::AudioClips::SetSearchPaths(savedFolders);
        Platform::Paths::SetAssetsDir(savedAssets);
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dir, ec);
        AudioEngineTest::TearDown();
    }
    void Write(const fs::path& relative, std::string_view text) {
        fs::create_directories((dir / relative).parent_path());
        // WriteFileAtomic returns something that tests false on success, hence ASSERT_FALSE.
        ASSERT_FALSE(Platform::WriteFileAtomic(dir / relative, text));
    }

    // The temporary root, and the global settings TearDown has to put back.
    fs::path dir, savedAssets;
    std::vector<fs::path> savedFolders;
};

// Follows one asset through its life: Load leaves the clip count at 0, hasClip() triggers the clip
// load, and a second Load gives the same pointer, which shows that it came from the cache.
TEST_F(AudioConfigAssets, ANamedConfigIsReadOnceAndItsClipLoadsOnFirstUse) {
    Write("config/audio/pop.json", R"({"_clip":"audio/pop.wav","_volumeScale":0.7})");
    const auto wav = Engine::Testing::MakeWav(0.25);
    fs::create_directories(dir / "audio");
    ASSERT_FALSE(Platform::WriteFileAtomic(dir / "audio" / "pop.wav", wav));

    AudioConfigPtr config = AudioConfig::Load("pop");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->name(), "pop");
    EXPECT_EQ(Engine::AudioClips::count(), 0u);   // not loaded yet
    ASSERT_TRUE(config->hasClip());
    // The tolerance of 2 ms leaves room for rounding to whole samples.
    EXPECT_NEAR(config->clip()->length(), 0.25f, 0.002f);
    EXPECT_EQ(AudioConfig::Load("pop"), config);
}

// The two names take different routes to null: "nothing" has no file, while "broken" is read and
// then refused by Parse. Both log the same form of path.
TEST_F(AudioConfigAssets, MissingAndMalformedAssetsGiveNullWithALogLine) {
    Write("config/audio/broken.json", R"({"_volumeScale":"loud"})");
    for (const char* name : {"nothing", "broken"}) {
        Platform::LogCapture log;
        EXPECT_EQ(AudioConfig::Load(name), nullptr);
        EXPECT_TRUE(log.Contains(std::string("config/audio/") + name)) << log.text();
    }
}

// A missing clip does not invalidate its config: Load succeeds and only hasClip() says no. The
// capture opens before both calls because the clip's error is logged at the lazy load, not in
// Load.
TEST_F(AudioConfigAssets, AConfigWhoseClipFileIsMissingHasNothingToPlay) {
    Write("config/audio/ghost.json", R"({"_clip":"audio/ghost.wav"})");
    Platform::LogCapture log;
    AudioConfigPtr config = AudioConfig::Load("ghost");
    ASSERT_TRUE(config);
    EXPECT_FALSE(config->hasClip());
    EXPECT_TRUE(log.Contains("audio/ghost.wav"));
}

// The game's authored configs: each reads, and names a clip the sound generator makes that
// loads through the default search folders.
class AudioConfigContent : public Engine::Testing::AudioEngineTest {};

// Guards authored data rather than code. Without a config folder the test is skipped; without
// generated sounds it still checks that each config parses and names a clip, but not that the clip
// loads. Music must last at least 20 seconds and effects at most 3, which catches a config given
// the wrong type.
TEST_F(AudioConfigContent, EveryAuthoredConfigReadsAndItsGeneratedClipLoads) {
    const char* source = std::getenv("CC_SOURCE_DIR");
    // The environment variable points at a source tree; otherwise the assets folder in current use
    // is read.
    const fs::path assets = source ? fs::path(source) / "assets" : Platform::Paths::AssetsDir();
    const fs::path folder = assets / "config" / "audio";
    if (!fs::is_directory(folder)) GTEST_SKIP() << "no " << folder;
    const fs::path generated = Engine::AudioClips::GeneratedAssetsDir();
    const bool haveSounds = !generated.empty() && fs::is_directory(generated / "audio");
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        auto text = Platform::ReadFileText(entry.path());
        ASSERT_TRUE(text) << entry.path();
        auto config = AudioConfig::Parse(*text, entry.path().string());
        ASSERT_TRUE(config) << entry.path();
        ASSERT_FALSE(config->clipPath().empty()) << entry.path();
        ++checked;
        if (!haveSounds) continue;
        ASSERT_TRUE(config->hasClip()) << config->clipPath();
        if (config->type() == AudioType::Music) {
            EXPECT_GE(config->clip()->length(), 20.0f) << config->clipPath();
        } else {
            EXPECT_LE(config->clip()->length(), 3.0f) << config->clipPath();
        }
    }
    // An existing folder without any JSON file would otherwise pass with nothing checked.
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace Zintra::Framework
