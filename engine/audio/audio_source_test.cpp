/*
 * Plays generated tones through the real AudioDevice and checks what AudioSource reports. Tests
 * with mixer timing sleep or pump in real time, while those on the engine's clock step frames of a
 * fixed length, so their times can be checked closely. The leased channel count serves throughout
 * as proof that channels are given back. The last two tests shut the device down and open it with
 * other options, then have to leave a usable device behind.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_test_support.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "platform/core/log.h"

namespace Engine {
namespace {

class AudioSourceTest : public Testing::AudioEngineTest {
protected:
    // Gives each source its own root object, so a test can move, disable or destroy one without
    // touching another.
    AudioSource& MakeSource(AudioClipPtr clip, const char* name = "Speaker") {
        auto& source = scene().CreateRoot(name).AddComponent<AudioSource>();
        source.setClip(std::move(clip));
        return source;
    }
    // The length is part of the clip's name, which tells the tones apart.
    static AudioClipPtr Tone(double seconds) {
        return AudioClip::LoadFromMemory(Testing::MakeWav(seconds), "tone " + std::to_string(seconds));
    }
};

TEST_F(AudioSourceTest, AClipPlaysOnAMixerChannelAndReportsItsEndOnTheMainThread) {
    // Short, so the real end arrives soon after Play.
    AudioSource& source = MakeSource(Tone(0.06));
    int finished = 0;
    std::thread::id finishedOn;
    source.eventFinished.AddListener(this, "finished", [&] {
        ++finished;
        finishedOn = std::this_thread::get_id();
    });

    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(source.onMixer());
    EXPECT_EQ(AudioDevice::leasedChannelCount(), 1);

    ASSERT_TRUE(PumpUntil([&] { return finished > 0; })) << "the mixer never reported the end";
    EXPECT_EQ(finished, 1);
    // The listener noted its thread; it must be the one that pumps here, not the audio thread.
    EXPECT_EQ(finishedOn, std::this_thread::get_id());
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
    EXPECT_EQ(AudioDevice::leasedChannelCount(), 0);
    // Further frames would bring out a second report of the same end.
    Frames(5);
    EXPECT_EQ(finished, 1);
}

TEST_F(AudioSourceTest, TheHaltReportOfAStoppedSoundDoesNotEndTheNextSoundOnItsChannel) {
    // Two seconds is far longer than the test runs, so any end counted below would be a false one.
    AudioSource& first = MakeSource(Tone(2.0), "First");
    AudioSource& second = MakeSource(Tone(2.0), "Second");
    int firstEnds = 0, secondEnds = 0;
    first.eventFinished.AddListener(this, "first", [&] { ++firstEnds; });
    second.eventFinished.AddListener(this, "second", [&] { ++secondEnds; });

    first.Play();
    const int channel = first.channel();
    first.Stop();          // the mixer reports the halted channel through the queue
    second.Play();         // and the same channel is leased again before that report arrives
    // The test is only meaningful if the channel is really reused, so that is checked first.
    EXPECT_EQ(second.channel(), channel);
    Frames(3);             // the stale report is delivered (and must be dropped)

    EXPECT_TRUE(second.isPlaying());
    EXPECT_EQ(firstEnds, 0);
    EXPECT_EQ(secondEnds, 0);
}

TEST_F(AudioSourceTest, PlayingAgainRestartsWithoutAnEndReport) {
    AudioSource& source = MakeSource(Tone(1.0));
    int finished = 0;
    source.eventFinished.AddListener(this, "finished", [&] { ++finished; });
    source.Play();
    // Lets about 0.12 s go by, so that the restart to nearly 0 can be told from simply playing on.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    const float before = source.time();
    source.Play();
    EXPECT_LT(source.time(), before);
    // Gives a report from the replaced playback the chance to arrive; it must not count.
    Frames(2);
    EXPECT_EQ(finished, 0);
    // The restarted sound still ends by itself, and that is the one event expected.
    ASSERT_TRUE(PumpUntil([&] { return finished > 0; }));
    EXPECT_EQ(finished, 1);
}

TEST_F(AudioSourceTest, ALoopingClipKeepsPlayingAndItsTimeWraps) {
    AudioSource& source = MakeSource(Tone(0.05));
    source.setLoop(true);
    int finished = 0;
    source.eventFinished.AddListener(this, "finished", [&] { ++finished; });
    source.Play();
    const auto start = std::chrono::steady_clock::now();
    // 300 ms is about six rounds of the 50 ms clip, enough for a wrongly reported end to show.
    PumpUntil([&] { return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(300); });
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(finished, 0);
    // The elapsed time is well past one clip length by now; time() takes the remainder, for
    // example 0.31 s becomes 0.01 s.
    EXPECT_LT(source.time(), 0.05f);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(AudioDevice::leasedChannelCount(), 0);
}

// The four cases reach Stop by different ways: directly, through OnDisable, or when the object is
// destroyed.
TEST_F(AudioSourceTest, StopDisableAndDestroyEndPlaybackWithoutAnEndReport) {
    struct Case { const char* how; std::function<void(AudioSource&)> end; };
    const Case cases[] = {
        {"stop", [](AudioSource& s) { s.Stop(); }},
        {"disable component", [](AudioSource& s) { s.setEnabled(false); }},
        {"deactivate object", [](AudioSource& s) { s.gameObject().SetActive(false); }},
        {"destroy", [](AudioSource& s) { DestroyImmediate(s.gameObject()); }},
    };
    for (const Case& c : cases) {
        AudioSource& source = MakeSource(Tone(0.05));
        int finished = 0;
        source.eventFinished.AddListener(this, "finished", [&] { ++finished; });
        source.Play();
        // Proves that a channel was held, so the 0 after the case means it was given back.
        ASSERT_EQ(AudioDevice::leasedChannelCount(), 1) << c.how;
        c.end(source);
        // From here on only the counters are read, because the last case has destroyed the source.
        EXPECT_EQ(AudioDevice::leasedChannelCount(), 0) << c.how;
        // Twice the clip's length, so an end that was still on its way would have come by now.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Frames(3);
        EXPECT_EQ(finished, 0) << c.how;
    }
}

TEST_F(AudioSourceTest, PausedTimeStandsStillUntilUnpaused) {
    AudioSource& source = MakeSource(Tone(1.0));
    source.Play();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    const float paused = source.time();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    // An exact match is possible because Elapsed() reads the stored pause moment instead of the
    // clock.
    EXPECT_FLOAT_EQ(source.time(), paused);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Time has to go on from the paused value; the 150 ms spent paused are taken off.
    EXPECT_GT(source.time(), paused);
    EXPECT_LT(source.time(), paused + 0.15f + 2.0f);   // generous: a loaded machine may oversleep
}

TEST_F(AudioSourceTest, TheApplicationPausePausesPlayingSources) {
    AudioSource& source = MakeSource(Tone(1.0));
    source.Play();
    // Sets the second pause flag, which freezes time() but is not looked at by isPlaying().
    app->Pause(true);
    const float paused = source.time();
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    EXPECT_FLOAT_EQ(source.time(), paused);
    EXPECT_TRUE(source.isPlaying());   // paused by the system, not by the game
    app->Pause(false);
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    EXPECT_GT(source.time(), paused);
}

// All cases use the limits 1 and 10. Linear covers both ends, the middle and beyond: at 5.5 it
// gives 1 - 4.5 / 9 = 0.5. Logarithmic halves with each doubling: 1 / 2, then 1 / 4.
TEST_F(AudioSourceTest, DistanceFactorsFollowTheRolloffMode) {
    struct Case { AudioRolloffMode mode; float distance, expect; };
    const Case cases[] = {
        {AudioRolloffMode::Linear, 0, 1},      {AudioRolloffMode::Linear, 1, 1},
        {AudioRolloffMode::Linear, 5.5f, 0.5f}, {AudioRolloffMode::Linear, 10, 0},
        {AudioRolloffMode::Linear, 50, 0},     {AudioRolloffMode::Logarithmic, 0.5f, 1},
        {AudioRolloffMode::Logarithmic, 2, 0.5f}, {AudioRolloffMode::Logarithmic, 4, 0.25f},
        {AudioRolloffMode::Logarithmic, 40, 0.1f},   // held at min/max beyond max
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AudioSource::DistanceFactor(c.distance, 1, 10, c.mode), c.expect, 1e-6)
            << static_cast<int>(c.mode) << " at " << c.distance;
}

TEST_F(AudioSourceTest, TheLevelCombinesVolumeMuteSpatialBlendDistanceAndTheMasterVolume) {
    AudioSource& source = MakeSource(Tone(1.0));
    source.setRolloffMode(AudioRolloffMode::Linear);
    source.setMinDistance(1);
    source.setMaxDistance(11);
    source.setVolume(0.8f);
    // The listener stands at x = 3, so the factor is 1 - (6 - 1) / (11 - 1) = 0.5.
    source.gameObject().transform().setLocalPosition({9, 0, 0});
    AudioListener::setPosition({3, 0});   // 6 units away: linear factor 0.5

    struct Case { float blend; bool mute; float master; float expect; };
    const Case cases[] = {
        {0, false, 1, 0.8f},        // flat: distance ignored
        {1, false, 1, 0.4f},        // fully spatial
        {0.5f, false, 1, 0.6f},     // half and half: 0.8 * (0.5 + 0.5 * 0.5)
        {1, false, 0.5f, 0.2f},
        {1, true, 1, 0.0f},
    };
    for (const Case& c : cases) {
        source.setSpatialBlend(c.blend);
        source.setMute(c.mute);
        // The master volume is static and outlives the source; the last case leaves it at 1.
        AudioListener::setVolume(c.master);
        // With full blend and half master volume the product is 0.8 x 0.5 x 0.5 = 0.2.
        EXPECT_NEAR(source.effectiveVolume(), c.expect, 1e-5) << c.blend << " " << c.mute << " " << c.master;
    }
}

TEST_F(AudioSourceTest, AListenerComponentCarriesItsObjectsPosition) {
    GameObject& camera = scene().CreateRoot("Camera");
    camera.transform().setLocalPosition({40, -30, 0});
    camera.AddComponent<AudioListener>();
    // No frame has run yet, so this value can only come from OnEnable.
    EXPECT_EQ(AudioListener::position().x, 40);
    camera.transform().setLocalPosition({5, 6, 0});
    // The move reaches the listener in LateUpdate, so one frame has to pass.
    Frames(1);
    EXPECT_EQ(AudioListener::position().x, 5);
    EXPECT_EQ(AudioListener::position().y, 6);
}

TEST_F(AudioSourceTest, AClonedSourceHasTheSettingsButIsNotPlaying) {
    AudioSource& source = MakeSource(Tone(1.0));
    source.setVolume(0.3f);
    source.setLoop(true);
    source.setSpatialBlend(1);
    source.Play();
    // Cloned while playing, because the copy must take the settings but not the lease or the
    // clock.
    GameObject& copy = Instantiate(source.gameObject());
    AudioSource* cloned = copy.GetComponent<AudioSource>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_FALSE(cloned->isPlaying());
    EXPECT_EQ(cloned->channel(), -1);
    // Both point to the same clip object; the samples are shared, not copied.
    EXPECT_EQ(cloned->clip(), source.clip());
    EXPECT_FLOAT_EQ(cloned->volume(), 0.3f);
    EXPECT_TRUE(cloned->loop());
    EXPECT_FLOAT_EQ(cloned->spatialBlend(), 1);
    EXPECT_TRUE(source.isPlaying());
    // Still one: a copied lease would have let two sources control one channel.
    EXPECT_EQ(AudioDevice::leasedChannelCount(), 1);
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrWhileDisabled) {
    // Three different refusals in Play(): a null clip, a clip without samples, and a component
    // that is not enabled.
    AudioSource& none = MakeSource(nullptr, "NoClip");
    none.Play();
    AudioSource& empty = MakeSource(AudioClip::Empty("empty"), "Empty");
    empty.Play();
    // This one has a good clip, so being disabled is the only thing that can hold it back.
    AudioSource& disabled = MakeSource(Tone(0.5), "Disabled");
    disabled.setEnabled(false);
    disabled.Play();
    for (AudioSource* s : {&none, &empty, &disabled}) EXPECT_FALSE(s->isPlaying()) << s->gameObject().name();
    EXPECT_EQ(AudioDevice::leasedChannelCount(), 0);
}

TEST_F(AudioSourceTest, MixerChannelsGrowOnDemandAndASourceBeyondTheLastPlaysSilentlyOnEngineTime) {
    AudioClipPtr clip = Tone(0.5);
    std::vector<AudioSource*> sources;
    // Takes every channel the device can give, so that the next source has to go without.
    for (int i = 0; i < AudioDevice::MAX_MIX_CHANNELS; ++i) {
        sources.push_back(&MakeSource(clip, "Crowd"));
        sources.back()->Play();
    }
    EXPECT_EQ(AudioDevice::mixChannelCount(), AudioDevice::MAX_MIX_CHANNELS);
    EXPECT_EQ(AudioDevice::leasedChannelCount(), AudioDevice::MAX_MIX_CHANNELS);

    Platform::LogCapture log;
    AudioSource& extra = MakeSource(clip, "Extra");
    int finished = 0;
    extra.eventFinished.AddListener(this, "finished", [&] { ++finished; });
    extra.Play();
    EXPECT_TRUE(log.Contains("busy"));
    // Counts as playing although no channel carries it, so game code waiting for the end still
    // gets it.
    EXPECT_TRUE(extra.isPlaying());
    EXPECT_FALSE(extra.onMixer());

    // Channels are free again, but the silent source stays silent: a lease is only asked for in
    // Play().
    for (AudioSource* s : sources) s->Stop();
    Frames(20, 0.02);     // 0.4 s of engine time
    EXPECT_NEAR(extra.time(), 0.4f, 1e-3);
    EXPECT_EQ(finished, 0);
    // Six more frames make 26 x 0.02 = 0.52 s, just past the clip's end, so LateUpdate finishes
    // it.
    Frames(6, 0.02);      // past 0.5 s
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(extra.isPlaying());
}

TEST_F(AudioSourceTest, OnTheEngineClockASourceEndsByEngineRealTimeNotByTheWallClock) {
    // Open keeps an already open device, so it must be shut down before other options can take
    // effect.
    AudioDevice::Shutdown();
    AudioDeviceOptions options;   // Auto in a headless application: the engine's clock
    ASSERT_TRUE(AudioDevice::Open(options));
    EXPECT_TRUE(AudioDevice::isDummy());
    EXPECT_TRUE(AudioDevice::engineClockTiming());

    AudioSource& source = MakeSource(Tone(0.5));
    int finished = 0;
    source.eventFinished.AddListener(this, "finished", [&] { ++finished; });
    source.Play();
    // It does hold a channel; only the timing is taken from the engine.
    EXPECT_TRUE(source.onMixer());
    std::this_thread::sleep_for(std::chrono::milliseconds(700));   // the mixer is long done
    Frames(4, 0.1);                                                // 0.4 s of engine time
    // If the mixer's end arrives in these frames, OnMixerFinished clears the lease but does not
    // finish the source.
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.4f, 1e-3);
    // Brings the engine's time to about 0.6 s, beyond the 0.5 s clip.
    Frames(2, 0.1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(AudioDevice::leasedChannelCount(), 0);

    AudioDevice::Shutdown();
    SetUpTestSuite();   // back to mixer timing for the tests after this one
    EXPECT_FALSE(AudioDevice::engineClockTiming());
}

TEST(AudioDeviceFallback, AnUnknownDriverFallsBackToTheDummyDriverWithOneWarning) {
    // The driver name is only tried on a fresh Open, so any device from earlier tests goes first.
    AudioDevice::Shutdown();
    Platform::LogCapture log;
    AudioDeviceOptions options;
    options.driver = "no-such-driver";
    EXPECT_TRUE(AudioDevice::Open(options));
    EXPECT_TRUE(AudioDevice::isDummy());
    EXPECT_TRUE(log.Contains("cannot open the sound device"));
    EXPECT_TRUE(AudioDevice::Open(options));   // once per process: no second attempt, no second line
    // First and last match at the same place means the text occurs once; the check above proved
    // that it is there.
    EXPECT_EQ(log.text().find("cannot open"), log.text().rfind("cannot open"));
    AudioDevice::Shutdown();
    // Shutdown allows a new attempt, and this one leaves an open device for whatever runs next.
    options.driver = "dummy";
    EXPECT_TRUE(AudioDevice::Open(options));
}

}  // namespace
}  // namespace Engine
