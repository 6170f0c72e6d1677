// Runs the sound generator into a temporary folder and checks the files it writes with a WAV
// reader of its own: valid headers, the designed lengths, the peak level, and clean edges
// (no click at the ends of effects, seamless joins of the music loops).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/sfxgen/synth.h"

namespace {
namespace fs = std::filesystem;

// The table is typed by hand and not read from the generator's catalogue, so a change to a sound's
// length or channels must be made in both places. `loop` chooses which edge and loudness checks
// apply.
struct Expected {
    const char* file;
    double seconds;
    int channels;
    bool loop;
};

// The designed sounds (see ART.md, "Sound").
const Expected EXPECTED[] = {
    {"button_pop.wav", 0.12, 1, false},     {"button_click.wav", 0.07, 1, false},
    {"coin_tick.wav", 0.16, 1, false},      {"point_step.wav", 0.12, 1, false},
    {"unlock_sparkle.wav", 1.1, 1, false},  {"reward_sparkle.wav", 1.4, 1, false},
    {"win_jingle.wav", 2.0, 1, false},      {"lose_jingle.wav", 2.0, 1, false},
    {"bgm_hub.wav", 38.4, 2, true},         {"bgm_battle.wav", 64 * 60.0 / 140, 2, true},
};

// Samples are split by channel, so `samples[1][f]` is the right side of frame f in a stereo file.
// ReadWav gives all channels the same length, which is why frames() may ask only the first.
struct Wav {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<std::vector<float>> samples;   // per channel, -1..1
    size_t frames() const { return samples.empty() ? 0 : samples[0].size(); }
};

// WAV numbers are little-endian. The bytes are widened before shifting so that the top one cannot
// land in the sign bit of an int. There is no bounds check: the caller must know that at + 3 is
// inside the buffer.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

// Reads a PCM WAV file; reports what is wrong with it through gtest and answers nothing.
std::optional<Wav> ReadWav(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 44 bytes is the smallest plain layout: 12 for the RIFF header, 24 for the format chunk and 8
    // for the data chunk's header. The size test comes first because the tag comparisons read up
    // to byte 12.
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        ADD_FAILURE() << path << ": not a RIFF/WAVE file";
        return std::nullopt;
    }
    // The RIFF size leaves out the tag and the size field themselves, hence the 8.
    EXPECT_EQ(U32(b, 4), b.size() - 8) << path << ": RIFF size";
    Wav wav;
    bool haveFormat = false;
    size_t at = 12;
    // Walks the chunks by their own sizes, so unknown ones before the data are skipped. At least 8
    // bytes must remain for an id and a size to be read.
    while (at + 8 <= b.size()) {
        const std::string id(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + 4));
        const uint32_t size = U32(b, at + 4);
        const size_t body = at + 8;
        if (body + size > b.size()) {
            ADD_FAILURE() << path << ": chunk " << id << " runs past the end";
            return std::nullopt;
        }
        if (id == "fmt ") {
            EXPECT_EQ(U16(b, body), 1) << path << ": not PCM";
            wav.channels = U16(b, body + 2);
            wav.rate = static_cast<int>(U32(b, body + 4));
            const uint32_t byteRate = U32(b, body + 8);
            const uint16_t blockAlign = U16(b, body + 12);
            wav.bits = U16(b, body + 14);
            // One frame takes channels times bytes per sample: 2 * 16 / 8 = 4 for stereo, which
            // makes the byte rate 44100 * 4 = 176400.
            EXPECT_EQ(blockAlign, wav.channels * wav.bits / 8) << path;
            EXPECT_EQ(byteRate, static_cast<uint32_t>(wav.rate) * blockAlign) << path;
            haveFormat = true;
        } else if (id == "data") {
            // The decoding below reads two bytes a sample and divides by the channel count, so
            // another depth or zero channels has to stop here.
            if (!haveFormat || wav.bits != 16 || wav.channels < 1) {
                ADD_FAILURE() << path << ": data before a 16-bit format chunk";
                return std::nullopt;
            }
            EXPECT_EQ(size % (2u * static_cast<uint32_t>(wav.channels)), 0u) << path << ": partial frame";
            const size_t frames = size / (2u * static_cast<uint32_t>(wav.channels));
            wav.samples.assign(static_cast<size_t>(wav.channels), std::vector<float>(frames));
            for (size_t f = 0; f < frames; ++f)
                for (int c = 0; c < wav.channels; ++c) {
                    // Channels are interleaved: frame 3, channel 1 of a stereo file lies 2 * (3 *
                    // 2 + 1) = 14 bytes into the data. The cast to int16_t brings the sign back,
                    // so 0xFFFF reads as -1.
                    const auto v = static_cast<int16_t>(U16(b, body + 2 * (f * static_cast<size_t>(wav.channels) + static_cast<size_t>(c))));
                    wav.samples[static_cast<size_t>(c)][f] = static_cast<float>(v) / 32768.0f;
                }
            return wav;
        }
        // RIFF pads a chunk of odd size with one byte that its size does not count: a body of 5
        // bytes moves on by 6.
        at = body + size + (size & 1);
    }
    ADD_FAILURE() << path << ": no data chunk";
    return std::nullopt;
}

// The floor turns pure silence into -180 dB instead of minus infinity, so a failed level check
// still prints a number.
double Db(double v) { return 20 * std::log10(std::max(v, 1e-9)); }

// The generator runs once for the whole suite and the tests read its output from `all`. They
// assert s_exit first, so a failed run is reported as such and not as a series of unreadable
// files.
class SfxgenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // mkdtemp writes the final name over the X's in place, so it needs a writable string. If
        // it fails, the ASSERT returns early and s_exit stays -1, which stops the tests that
        // depend on it.
        std::string pattern = (fs::temp_directory_path() / "cc-sfxgen-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        s_dir = pattern;
        s_exit = Run(s_dir / "all");
    }
    static void TearDownTestSuite() {
        // The error_code form does not throw, so a failed clean-up cannot upset the test results.
        std::error_code ec;
        fs::remove_all(s_dir, ec);
    }
    // Starts the real program through the shell and returns its exit code, or -1 if it did not
    // exit normally. Both output streams go to report.txt, which the next run overwrites. That
    // file lies beside the output folders, so listings of them do not count it.
    static int Run(const fs::path& out, const std::string& only = "") {
        std::string command = std::string("'") + SFXGEN_EXE + "' '" + out.string() + "'";
        if (!only.empty()) command += " '" + only + "'";
        command += " > '" + (s_dir / "report.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static std::string Report() {
        std::ifstream in(s_dir / "report.txt");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    static inline fs::path s_dir;
    static inline int s_exit = -1;
};

TEST_F(SfxgenTest, WritesExactlyTheDesignedFilesAndTheBuildListsTheSame) {
    ASSERT_EQ(s_exit, 0);
    std::set<std::string> written, designed, listed;
    for (const auto& entry : fs::directory_iterator(s_dir / "all")) written.insert(entry.path().filename().string());
    for (const Expected& e : EXPECTED) designed.insert(e.file);
    // The build passes its own list as one comma-separated string. Comparing sets ignores order
    // but catches a missing or extra name on either side.
    std::stringstream cmakeList(SFX_CMAKE_FILES);
    for (std::string name; std::getline(cmakeList, name, ',');) listed.insert(name);
    EXPECT_EQ(written, designed);
    EXPECT_EQ(listed, designed);
}

TEST_F(SfxgenTest, EveryFileIsValid16BitPcmOfTheDesignedLengthAndChannels) {
    ASSERT_EQ(s_exit, 0);
    for (const Expected& e : EXPECTED) {
        auto wav = ReadWav(s_dir / "all" / e.file);
        ASSERT_TRUE(wav) << e.file;
        EXPECT_EQ(wav->rate, 44100) << e.file;
        EXPECT_EQ(wav->bits, 16) << e.file;
        EXPECT_EQ(wav->channels, e.channels) << e.file;
        // The tolerance of 1 ms is about 44 frames, enough for rounding a length to whole frames.
        EXPECT_NEAR(static_cast<double>(wav->frames()) / wav->rate, e.seconds, 0.001) << e.file;
        if (e.loop) {
            EXPECT_GE(e.seconds, 20.0) << e.file;
            EXPECT_LE(e.seconds, 40.0) << e.file;
        }
    }
}

TEST_F(SfxgenTest, LevelsPeakAtMinusThreeDecibelsWithoutOffsetOrSilence) {
    ASSERT_EQ(s_exit, 0);
    for (const Expected& e : EXPECTED) {
        auto wav = ReadWav(s_dir / "all" / e.file);
        ASSERT_TRUE(wav) << e.file;
        double peak = 0, sum = 0, squares = 0;
        size_t n = 0;
        for (const auto& channel : wav->samples)
            for (float v : channel) {
                peak = std::max(peak, static_cast<double>(std::fabs(v)));
                sum += v;
                squares += static_cast<double>(v) * v;
                ++n;
            }
        // -3 dB is a peak of about 0.708, and the tolerance lets through roughly 0.700 to 0.716.
        // The peak is taken over both channels together, so one side of a stereo file may be
        // quieter.
        EXPECT_NEAR(Db(peak), -3.0, 0.1) << e.file;
        EXPECT_LT(std::fabs(sum / static_cast<double>(n)), 0.01) << e.file << ": DC offset";
        // The RMS floor is about 0.05 for music and 0.01 for effects, whose average is pulled down
        // by their long decays.
        EXPECT_GT(Db(std::sqrt(squares / static_cast<double>(n))), e.loop ? -26.0 : -40.0) << e.file << ": too quiet";
    }
}

TEST_F(SfxgenTest, EffectsStartAndEndInSilenceAndLoopsJoinWithoutAStep) {
    ASSERT_EQ(s_exit, 0);
    for (const Expected& e : EXPECTED) {
        auto wav = ReadWav(s_dir / "all" / e.file);
        ASSERT_TRUE(wav) << e.file;
        for (const auto& s : wav->samples) {
            const size_t n = s.size();
            ASSERT_GT(n, 100u);
            if (!e.loop) {
                EXPECT_LT(std::fabs(s.front()), 0.002) << e.file << ": first sample";
                EXPECT_LT(std::fabs(s.back()), 0.002) << e.file << ": last sample";
                // The sound rises from silence over a few milliseconds (a fade, not a click):
                // its first millisecond stays below half the peak and moves in small steps.
                const auto louder = [](float a, float b) { return std::fabs(a) < std::fabs(b); };
                const float peak = std::fabs(*std::max_element(s.begin(), s.end(), louder));
                // 44 samples are about 1 ms at 44100 Hz. The length check above keeps this range
                // inside the sound.
                const float firstMs = std::fabs(*std::max_element(s.begin(), s.begin() + 44, louder));
                EXPECT_LT(firstMs, 0.5f * peak) << e.file;
                for (size_t i = 1; i < 22; ++i) EXPECT_LT(std::fabs(s[i] - s[i - 1]), 0.05f) << e.file << " at " << i;
                continue;
            }
            // A loop: the step from its last sample back to its first is no larger than the
            // ordinary steps inside the music, and the loop starts near a zero crossing.
            std::vector<float> steps;
            steps.reserve(n);
            for (size_t i = 1; i < n; ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
            // nth_element puts the 99th percentile in its place without sorting well over a
            // million steps. About one step in a hundred is larger than it.
            std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 99 / 100), steps.end());
            const float typical = steps[steps.size() * 99 / 100];
            // The join may be as large as that percentile. The 0.004 floor keeps the limit from
            // becoming too strict where the music moves very little.
            EXPECT_LE(std::fabs(s.front() - s.back()), std::max(typical, 0.004f)) << e.file << ": loop join";
            EXPECT_LT(std::fabs(s.front()), 0.02) << e.file << ": loop start";
        }
    }
}

TEST_F(SfxgenTest, OneNamedSoundCanBeWrittenAloneAndTheOutputRepeatsExactly) {
    ASSERT_EQ(s_exit, 0);
    ASSERT_EQ(Run(s_dir / "one", "reward_sparkle.wav"), 0) << Report();
    // Report() must be read before the next Run, which replaces the text.
    EXPECT_NE(Report().find("reward_sparkle.wav"), std::string::npos);
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(s_dir / "one")) files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    auto bytes = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(bytes(files[0]), bytes(s_dir / "all" / "reward_sparkle.wav"));   // seeded noise: same bytes

    EXPECT_NE(Run(s_dir / "none", "no_such_sound.wav"), 0);
    EXPECT_NE(Report().find("no sound named"), std::string::npos);
}

// Numbers follow 12 * (octave + 1) + semitone: F#5 is 12 * 6 + 6 = 78. Negative octaves, unknown
// letters and a missing octave give -1, while E10 shows that there is no cap at 127.
TEST(SfxNotes, NoteNamesGiveMidiNumbers) {
    struct Case { const char* name; int midi; };
    const Case cases[] = {{"C4", 60}, {"A4", 69}, {"F#5", 78}, {"Bb3", 58}, {"G#5", 80}, {"C-1", -1},
                          {"H2", -1}, {"C", -1},   {"D#", -1},  {"E10", 136}};
    for (const Case& c : cases) EXPECT_EQ(Sfx::NoteNumber(c.name), c.midi) << c.name;
    EXPECT_NEAR(Sfx::MidiToHz(69), 440.0, 1e-9);
    EXPECT_NEAR(Sfx::MidiToHz(81), 880.0, 1e-9);
}

}  // namespace
