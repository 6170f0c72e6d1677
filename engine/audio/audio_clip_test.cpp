/*
 * Checks clip decoding and the path cache against WAV files generated into a temporary folder. The
 * cache and its search folders are shared by the whole process, so the fixture empties the cache
 * around each test and puts the folders back afterwards. Pointer equality shows that a clip came
 * from the cache, and captured log text shows whether a failure was reported.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/audio_test_support.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"

namespace Engine {
namespace {
namespace fs = std::filesystem;

// The base fixture is set up first and torn down last, so the cache is cleared while whatever the
// base provides is still in place.
class AudioClipTest : public Testing::AudioEngineTest {
protected:
    void SetUp() override {
        AudioEngineTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "cc-audio-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters, so it needs the string's own
        // writable buffer, and dir is set only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // Asking for the folders also fills in the defaults if nothing has set them yet, so the
        // restore in TearDown puts back a complete list.
        savedFolders = AudioClips::searchPaths();
        AudioClips::Clear();
    }
    void TearDown() override {
        AudioClips::SetSearchPaths(savedFolders);
        AudioClips::Clear();
        std::error_code ec;
        fs::remove_all(dir, ec);
        AudioEngineTest::TearDown();
    }
    void Write(const fs::path& path, const std::vector<uint8_t>& bytes) {
        fs::create_directories(path.parent_path());
        // The write reports an error as a true value, hence ASSERT_FALSE. A failed assertion here
        // leaves only this helper, not the test that called it.
        ASSERT_FALSE(Platform::WriteFileAtomic(path, bytes));
    }

    fs::path dir;
    std::vector<fs::path> savedFolders;
};

// The sources differ in rate, channels and sample size, yet each clip must take the device's
// layout. The length may be off by 2 ms, which leaves room for resampling and for rounding to
// whole frames: 0.3 s at 11,025 Hz would be 3,307.5 frames.
TEST_F(AudioClipTest, WavClipsOfEveryCommonFormatKeepTheirLengthAfterConversion) {
    struct Case { double seconds; int rate, channels, bits; };
    const Case cases[] = {
        {0.25, 44100, 1, 16}, {0.5, 22050, 1, 16}, {1.0, 48000, 2, 16}, {0.3, 11025, 1, 8}, {2.0, 44100, 2, 16},
    };
    for (const Case& c : cases) {
        AudioClipPtr clip = AudioClip::LoadFromMemory(Testing::MakeWav(c.seconds, c.rate, c.channels, c.bits), "tone");
        ASSERT_TRUE(clip);
        EXPECT_TRUE(clip->playable()) << c.rate << " Hz " << c.channels << " ch " << c.bits << " bit";
        EXPECT_NEAR(clip->length(), c.seconds, 0.002) << c.rate << " Hz " << c.channels << " ch " << c.bits << " bit";
        EXPECT_EQ(clip->frequency(), AudioDevice::frequency());
        EXPECT_EQ(clip->channels(), AudioDevice::outputChannels());
    }
}

TEST_F(AudioClipTest, BytesThatAreNoSoundGiveAnEmptyClipAndALogLine) {
    std::vector<uint8_t> wav = Testing::MakeWav(0.2);
    // A RIFF header takes 12 bytes and a chunk header 8, so 20 bytes end before the first chunk's
    // contents.
    std::vector<uint8_t> truncatedHeader(wav.begin(), wav.begin() + 20);
    std::vector<uint8_t> text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'};
    for (const auto& bytes : {truncatedHeader, text, std::vector<uint8_t>{}}) {
        // A new capture for each input, so a line logged for an earlier one cannot satisfy the
        // check.
        Platform::LogCapture log;
        AudioClipPtr clip = AudioClip::LoadFromMemory(bytes, "broken.wav");
        ASSERT_TRUE(clip);
        EXPECT_TRUE(clip->empty());
        EXPECT_FALSE(clip->playable());
        EXPECT_EQ(clip->length(), 0.0f);
        EXPECT_TRUE(log.Contains("broken.wav")) << log.text();
    }
}

TEST_F(AudioClipTest, TheCacheLoadsEachPathOnceAndRemembersAMissingOne) {
    AudioClips::SetSearchPaths({dir});
    Write(dir / "audio" / "pop.wav", Testing::MakeWav(0.1));

    AudioClipPtr first = AudioClips::Load("audio/pop.wav");
    EXPECT_FALSE(first->empty());
    EXPECT_EQ(AudioClips::Load("audio/pop.wav"), first);

    Platform::LogCapture log;
    AudioClipPtr missing = AudioClips::Load("audio/nothing.wav");
    EXPECT_TRUE(missing->empty());
    EXPECT_TRUE(log.Contains("audio/nothing.wav"));
    log.Clear();
    // The same pointer comes back, so the empty clip itself was cached and the folders were not
    // searched again.
    EXPECT_EQ(AudioClips::Load("audio/nothing.wav"), missing);
    EXPECT_EQ(log.text(), "");   // logged once per run
    // One for the clip that loaded and one for the missing path.
    EXPECT_EQ(AudioClips::count(), 2u);

    // After Clear a file that appeared meanwhile is found.
    Write(dir / "audio" / "nothing.wav", Testing::MakeWav(0.1));
    AudioClips::Clear();
    EXPECT_FALSE(AudioClips::Load("audio/nothing.wav")->empty());
}

TEST_F(AudioClipTest, AClipLoadedAheadIsTheOneLoadAnswersDecodedOnce) {
    AudioClips::SetSearchPaths({dir});
    Write(dir / "audio" / "music.wav", Testing::MakeWav(1.5, 22050, 1, 16));
    AudioClips::LoadAhead("audio/music.wav");
    AudioClips::LoadAhead("audio/music.wav");   // already on its way: nothing more
    // The pending decode already counts as one, and it stays one below when Load moves it to the
    // finished clips.
    EXPECT_EQ(AudioClips::count(), 1u);
    const AudioClipPtr clip = AudioClips::Load("audio/music.wav");
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->empty());
    EXPECT_NEAR(clip->length(), 1.5, 0.01);
    EXPECT_EQ(AudioClips::Load("audio/music.wav"), clip);
    EXPECT_EQ(AudioClips::count(), 1u);

    // A missing file is not loaded ahead; Load reports it as before.
    AudioClips::LoadAhead("audio/none.wav");
    // Still only the music clip: a path that does not resolve gets no pending entry, so Load goes
    // through its own search and logs the failure.
    EXPECT_EQ(AudioClips::count(), 1u);
    Platform::LogCapture log;
    EXPECT_TRUE(AudioClips::Load("audio/none.wav")->empty());
    EXPECT_TRUE(log.Contains("audio/none.wav"));

    // Clear waits for a decode still running.
    AudioClips::LoadAhead("audio/music.wav");   // cached: nothing
    // Empties the cache so that the next LoadAhead really starts a decode, which the second Clear
    // then has to collect.
    AudioClips::Clear();
    AudioClips::LoadAhead("audio/music.wav");
    AudioClips::Clear();
    EXPECT_EQ(AudioClips::count(), 0u);
}

TEST_F(AudioClipTest, RelativePathsTakeTheFirstSearchFolderThatHasTheFileAbsoluteOnesAreUsedAsGiven) {
    const fs::path a = dir / "a", b = dir / "b";
    Write(a / "only_a.wav", Testing::MakeWav(0.1));
    Write(b / "only_b.wav", Testing::MakeWav(0.1));
    Write(a / "both.wav", Testing::MakeWav(0.1));
    // Longer than the file of the same name in a, so the length of the loaded clip tells which
    // folder it came from.
    Write(b / "both.wav", Testing::MakeWav(0.4));
    AudioClips::SetSearchPaths({a, b});

    EXPECT_EQ(AudioClips::Resolve("only_a.wav"), a / "only_a.wav");
    EXPECT_EQ(AudioClips::Resolve("only_b.wav"), b / "only_b.wav");
    EXPECT_EQ(AudioClips::Resolve("both.wav"), a / "both.wav");
    EXPECT_NEAR(AudioClips::Load("both.wav")->length(), 0.1, 0.002);
    // The absolute path picks the file in b although a comes first in the search order.
    EXPECT_EQ(AudioClips::Resolve(b / "both.wav"), b / "both.wav");
    EXPECT_EQ(AudioClips::Resolve("nowhere.wav"), fs::path());
}

TEST_F(AudioClipTest, TheDefaultSearchFoldersAreTheAssetsThenTheGeneratedAssets) {
    // An empty list that was set on purpose must stay empty rather than be replaced by the
    // defaults.
    AudioClips::SetSearchPaths({});
    std::vector<fs::path> folders = AudioClips::searchPaths();
    EXPECT_TRUE(folders.empty());
    AudioClips::SetSearchPaths(savedFolders);
    ASSERT_GE(savedFolders.size(), 1u);
    EXPECT_EQ(savedFolders.front(), Platform::Paths::AssetsDir());
    if (!AudioClips::GeneratedAssetsDir().empty()) {
        // The second folder is expected only if the build names one; otherwise the assets folder
        // stands alone.
        ASSERT_EQ(savedFolders.size(), 2u);
        EXPECT_EQ(savedFolders.back(), AudioClips::GeneratedAssetsDir());
    }
}

}  // namespace
}  // namespace Engine
