/*
 * Runs leases, playback and end reports against a real SDL device on the dummy driver. Sounds end
 * on the audio thread, but holders hear of it only when the main-thread queue is drained, so the
 * tests drain it in a loop while real time passes. Each test starts with a freshly opened device
 * and shuts it down at the end, which also drops leases left over.
 */
#include "engine/audio/audio_device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_test_support.h"
#include "platform/core/log.h"
#include "platform/core/main_thread_queue.h"

namespace Engine {
namespace {

// The device on the dummy driver, driven through its lease API with the main-thread queue
// drained by hand (no application).
class AudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override { Open(44100, 2); }
    void TearDown() override { AudioDevice::Shutdown(); }

    static void Open(int frequency, int channels) {
        // Open only answers the current state once it has been attempted, so new options take
        // effect only after a Shutdown.
        AudioDevice::Shutdown();
        AudioDeviceOptions options;
        options.driver = "dummy";
        options.timing = AudioTiming::Mixer;
        options.frequency = frequency;
        options.outputChannels = channels;
        ASSERT_TRUE(AudioDevice::Open(options));
    }
    // Drains the queue every few milliseconds until `done` or two seconds passed.
    static bool DrainUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Platform::MainThreadQueue::Main().Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
        return true;
    }
    // Keeps draining for the whole span, so that an unwanted late or repeated report has the
    // chance to arrive.
    static void DrainFor(std::chrono::milliseconds span) {
        const auto until = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < until) {
            Platform::MainThreadQueue::Main().Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
    }
};

TEST_F(AudioDeviceTest, TheEndOfEachSoundReachesItsHolderOnceAndAReleasedLeaseHearsNothing) {
    // 0.04 s is about 1764 frames at 44100 Hz, so the sound runs out in its second buffer of 1024
    // frames.
    AudioClipPtr shortClip = AudioClip::LoadFromMemory(Testing::MakeWav(0.04), "short");
    int endsA = 0, endsB = 0, endsReleased = 0;
    AudioChannelLease a = AudioDevice::Lease([&] { ++endsA; });
    AudioChannelLease b = AudioDevice::Lease([&] { ++endsB; });
    AudioChannelLease released = AudioDevice::Lease([&] { ++endsReleased; });
    ASSERT_TRUE(a && b && released);
    EXPECT_NE(a.channel, b.channel);
    ASSERT_TRUE(AudioDevice::Play(a, *shortClip, false));
    ASSERT_TRUE(AudioDevice::Play(b, *shortClip, false));
    ASSERT_TRUE(AudioDevice::Play(released, *shortClip, false));
    // Release drops the callback and halts the channel; an end already noted would find no lease
    // and be discarded.
    AudioDevice::Release(released);

    ASSERT_TRUE(DrainUntil([&] { return endsA > 0 && endsB > 0; }));
    DrainFor(std::chrono::milliseconds(100));
    EXPECT_EQ(endsA, 1);
    EXPECT_EQ(endsB, 1);
    EXPECT_EQ(endsReleased, 0);
    // Delivering an end gives the lease back before the callback runs, so the holder has nothing
    // to release.
    EXPECT_FALSE(AudioDevice::IsCurrent(a));
    EXPECT_EQ(AudioDevice::leasedChannelCount(), 0);
}

TEST_F(AudioDeviceTest, AClipDestroyedWhilePlayingEndsItsChannelAndTellsTheHolder) {
    AudioClipPtr clip = AudioClip::LoadFromMemory(Testing::MakeWav(5.0), "long");
    int ends = 0;
    AudioChannelLease lease = AudioDevice::Lease([&] { ++ends; });
    // Looping means the sound cannot end by itself, so a report can only come from the clip's
    // destruction.
    ASSERT_TRUE(AudioDevice::Play(lease, *clip, true));
    clip.reset();   // the mixer must not read the freed samples
    ASSERT_TRUE(DrainUntil([&] { return ends > 0; }));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(AudioDevice::leasedChannelCount(), 0);
}

TEST_F(AudioDeviceTest, AClipDecodedForAnotherDeviceFormatIsRefusedWithALogLine) {
    AudioClipPtr stereo = AudioClip::LoadFromMemory(Testing::MakeWav(0.2), "stereo.wav");
    ASSERT_EQ(stereo->channels(), 2);
    // Reopening leaves the existing clip's samples in the old layout, 44100 Hz stereo, which no
    // longer matches the device.
    Open(22050, 1);
    AudioChannelLease lease = AudioDevice::Lease([] {});
    Platform::LogCapture log;
    EXPECT_FALSE(AudioDevice::Play(lease, *stereo, false));
    EXPECT_TRUE(log.Contains("stereo.wav")) << log.text();
    AudioClipPtr mono = AudioClip::LoadFromMemory(Testing::MakeWav(0.2), "mono.wav");
    EXPECT_EQ(mono->channels(), 1);
    EXPECT_EQ(mono->frequency(), 22050);
    EXPECT_NEAR(mono->length(), 0.2, 0.002);
    // A refused Play leaves the lease in force, so the same one serves for the matching clip.
    EXPECT_TRUE(AudioDevice::Play(lease, *mono, false));
    AudioDevice::Release(lease);
}

}  // namespace
}  // namespace Engine
