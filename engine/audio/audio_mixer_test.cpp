/*
 * Checks the mixer without any audio device: each test configures its own AudioMixer, starts
 * constant or counting samples, pulls frames by hand and compares the output. Since time moves
 * only when Mix is called, the frame counts decide exactly where a sound ends, wraps or pauses.
 * Ends are read back through TakeEnded and endCount.
 */
#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine {
namespace {

// Mixes `frames` stereo frames into a fresh buffer.
std::vector<int16_t> Mixed(AudioMixer& mixer, int frames) {
    // Prefilled with a value no test expects, so a sample that Mix leaves unwritten shows up.
    std::vector<int16_t> out(static_cast<size_t>(frames) * static_cast<size_t>(mixer.outputChannels()), 12345);
    mixer.Mix(out.data(), frames);
    return out;
}

std::vector<int16_t> Constant(int16_t value, size_t samples) { return std::vector<int16_t>(samples, value); }

TEST(AudioMixer, ChannelsAreSummedAtTheirLevelsAndSaturatedToSixteenBits) {
    struct Case {
        int16_t a; int volumeA;
        int16_t b; int volumeB;
        int16_t expect;
    };
    const Case cases[] = {
        {1000, 128, 2000, 128, 3000},        // full levels add
        {1000, 64, 2000, 32, 1000},          // 500 + 500
        {20000, 128, 20000, 128, 32767},     // clipped high
        {-20000, 128, -20000, 128, -32768},  // clipped low
        {30000, 128, -30000, 128, 0},        // summed before clipping, not clipped one by one
        {32767, 0, -100, 128, -100},         // level 0 is silent
        {8000, 300, 0, -5, 8000},            // levels are clamped to 0..MAX_VOLUME
    };
    for (const Case& c : cases) {
        AudioMixer mixer;
        mixer.Configure(2, 16);
        // 64 samples are 32 stereo frames, well beyond the 8 mixed, so neither sound ends during
        // the check.
        const std::vector<int16_t> a = Constant(c.a, 64), b = Constant(c.b, 64);
        mixer.Start(0, a, false, 1);
        mixer.Start(5, b, false, 2);
        // Levels are set after Start, which keeps whatever level the channel already had.
        mixer.SetVolume(0, c.volumeA);
        mixer.SetVolume(5, c.volumeB);
        const std::vector<int16_t> out = Mixed(mixer, 8);
        for (int16_t s : out) ASSERT_EQ(s, c.expect) << c.a << "@" << c.volumeA << " + " << c.b << "@" << c.volumeB;
    }
}

TEST(AudioMixer, SilenceWhenNothingPlaysAndAfterTheLastSampleOfASound) {
    AudioMixer mixer;
    mixer.Configure(2, 8);
    for (int16_t s : Mixed(mixer, 4)) EXPECT_EQ(s, 0);

    const std::vector<int16_t> clip = {1, 2, 3, 4, 5, 6};   // three stereo frames
    mixer.Start(3, clip, false, 7);
    // Two frames more than the clip holds, so the tail has to be zeros.
    const std::vector<int16_t> out = Mixed(mixer, 5);
    EXPECT_EQ(out, (std::vector<int16_t>{1, 2, 3, 4, 5, 6, 0, 0, 0, 0}));
    EXPECT_FALSE(mixer.busy(3));
}

TEST(AudioMixer, ALoopingSoundWrapsAcrossPassesAndNeverEnds) {
    AudioMixer mixer;
    mixer.Configure(1, 4);   // passes of four frames: the wrap falls inside and across passes
    const std::vector<int16_t> clip = {10, 20, 30};
    mixer.Start(0, clip, true, 1);
    const std::vector<int16_t> out = Mixed(mixer, 11);
    EXPECT_EQ(out, (std::vector<int16_t>{10, 20, 30, 10, 20, 30, 10, 20, 30, 10, 20}));
    EXPECT_TRUE(mixer.busy(0));
    // 11 frames of a 3-frame loop leave the cursor at 11 - 9 = 2.
    EXPECT_EQ(mixer.position(0), 2);
    uint32_t tag = 0;
    EXPECT_FALSE(mixer.TakeEnded(0, tag));
    EXPECT_EQ(mixer.endCount(), 0u);
}

TEST(AudioMixer, ANaturalEndIsReportedOnceWithItsTagAndAHaltIsNotReported) {
    AudioMixer mixer;
    mixer.Configure(2, 32);
    const std::vector<int16_t> clip = Constant(100, 20);   // ten frames
    mixer.Start(1, clip, false, 41);
    mixer.Start(2, clip, false, 42);
    // Plays 4 of the 10 frames, so both channels are still in the middle of their clip.
    Mixed(mixer, 4);
    uint32_t tag = 0;
    EXPECT_FALSE(mixer.TakeEnded(1, tag));   // still playing
    mixer.Halt(2);
    Mixed(mixer, 8);   // channel 1 ends inside this pass

    EXPECT_EQ(mixer.endCount(), 1u);
    EXPECT_TRUE(mixer.TakeEnded(1, tag));
    EXPECT_EQ(tag, 41u);
    EXPECT_FALSE(mixer.TakeEnded(1, tag));   // consumed
    EXPECT_FALSE(mixer.TakeEnded(2, tag));   // halted: no report
    Mixed(mixer, 8);
    EXPECT_EQ(mixer.endCount(), 1u);

    // A restart clears an end that was not read yet; the next end carries the new tag.
    mixer.Start(1, clip, false, 50);
    // 20 frames outlast the 10-frame clip, so an end is waiting, unread, when the next Start
    // comes.
    Mixed(mixer, 20);
    mixer.Start(1, clip, false, 51);
    EXPECT_FALSE(mixer.TakeEnded(1, tag));
    Mixed(mixer, 20);
    EXPECT_TRUE(mixer.TakeEnded(1, tag));
    EXPECT_EQ(tag, 51u);
}

TEST(AudioMixer, APausedChannelIsSilentAndResumesWhereItStopped) {
    AudioMixer mixer;
    mixer.Configure(1, 16);
    const std::vector<int16_t> clip = {1, 2, 3, 4, 5, 6};
    mixer.Start(0, clip, false, 1);
    // Stops two samples in; after the pause the output has to go on with 3, not 1 or 6.
    EXPECT_EQ(Mixed(mixer, 2), (std::vector<int16_t>{1, 2}));
    mixer.SetPaused(0, true);
    EXPECT_TRUE(mixer.paused(0));
    EXPECT_EQ(Mixed(mixer, 3), (std::vector<int16_t>{0, 0, 0}));
    EXPECT_TRUE(mixer.busy(0));
    mixer.SetPaused(0, false);
    // Four samples remain, so the fifth is silence and the sound ends within this call.
    EXPECT_EQ(Mixed(mixer, 5), (std::vector<int16_t>{3, 4, 5, 6, 0}));
    uint32_t tag = 0;
    EXPECT_TRUE(mixer.TakeEnded(0, tag));
}

TEST(AudioMixer, EndingASoundsSamplesStopsEveryChannelPlayingThemWithAReport) {
    AudioMixer mixer;
    mixer.Configure(1, 16);
    const std::vector<int16_t> doomed = Constant(7, 100), other = Constant(1, 100);
    // Looping and non-looping channels share these samples, and both must be ended; a loop would
    // not end by itself.
    mixer.Start(0, doomed, true, 10);
    mixer.Start(1, other, true, 11);
    mixer.Start(2, doomed, false, 12);
    EXPECT_EQ(mixer.EndSamples(doomed.data()), 2);
    EXPECT_FALSE(mixer.busy(0));
    EXPECT_TRUE(mixer.busy(1));
    EXPECT_FALSE(mixer.busy(2));
    uint32_t tag = 0;
    EXPECT_TRUE(mixer.TakeEnded(0, tag));
    EXPECT_EQ(tag, 10u);
    EXPECT_TRUE(mixer.TakeEnded(2, tag));
    EXPECT_EQ(tag, 12u);
    // Only the surviving channel is left, at full level, so its constant 1 comes through
    // unchanged.
    for (int16_t s : Mixed(mixer, 4)) EXPECT_EQ(s, 1);
}

// The largest sum is 256 x 32768 x 128 = 1073741824, about half of what a signed 32-bit integer
// holds. Both signs are tried because the negative limit is one larger in size.
TEST(AudioMixer, EveryChannelAtFullScaleStillSaturatesWithoutOverflow) {
    AudioMixer mixer;
    mixer.Configure(1, 8);
    const std::vector<int16_t> high = Constant(32767, 8), low = Constant(-32768, 8);
    for (int c = 0; c < AudioMixer::MAX_CHANNELS; ++c) mixer.Start(c, high, false, 0);
    for (int16_t s : Mixed(mixer, 8)) EXPECT_EQ(s, 32767);
    // The first clips were exactly 8 samples long, so all channels have ended and can be started
    // afresh.
    for (int c = 0; c < AudioMixer::MAX_CHANNELS; ++c) mixer.Start(c, low, false, 0);
    for (int16_t s : Mixed(mixer, 8)) EXPECT_EQ(s, -32768);
}

}  // namespace
}  // namespace Engine
