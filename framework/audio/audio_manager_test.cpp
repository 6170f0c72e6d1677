/*
 * Checks the audio service from the outside: tests start sounds through AudioManager, step frames
 * of real time, then look at the player's source and at the pool's counts. The fixture gives each
 * test a fresh manager and both global volumes at 1, so expected levels follow from the config
 * alone unless a test changes a volume. Time moves only through RealSeconds, in steps of 0.05 s,
 * so the checks sit a few frames to either side of an expected stop. Many tests start a looping
 * sound to get a player that will not return to the pool by itself.
 */
#include "framework/audio/audio_manager.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/core/time.h"
#include "framework/audio/audio_test_support.h"

namespace Zintra::Framework {
namespace {

using Testing::AudioFixture;

class AudioManagerTest : public AudioFixture {};

// The template must stay inactive and must never be handed out itself: the player is another
// object, placed directly under the manager.
TEST_F(AudioManagerTest, TheManagerKeepsAHiddenTemplateAndItsPlayersUnderItsObject) {
    AudioManager* manager = AudioManager::instance();
    ASSERT_NE(manager, nullptr);
    Engine::GameObject* templateObject = manager->gameObject().Find("Zintra.Framework.AudioScript");
    ASSERT_NE(templateObject, nullptr);
    EXPECT_FALSE(templateObject->activeSelf());
    ASSERT_NE(templateObject->GetComponent<Engine::AudioSource>(), nullptr);
    EXPECT_EQ(templateObject->GetComponent<Engine::AudioSource>()->rolloffMode(), Engine::AudioRolloffMode::Linear);

    Engine::Ref<AudioScript> player = AudioManager::Play(Config(1.0));
    ASSERT_TRUE(player);
    EXPECT_NE(&player->gameObject(), templateObject);
    EXPECT_EQ(player->gameObject().parent(), &manager->gameObject());
    EXPECT_TRUE(player->gameObject().activeInHierarchy());
    EXPECT_TRUE(player->audioSource().isPlaying());
}

// Covers a null config, a config with a null clip and a clip without samples, through both Play
// overloads. A total count of 0 shows that the refusal comes before the pool makes a player, not
// after one was taken and given back.
TEST_F(AudioManagerTest, AConfigWithoutSomethingToPlayPlaysNothing) {
    const AudioConfigPtr cases[] = {
        nullptr,
        std::make_shared<AudioConfig>(nullptr),
        std::make_shared<AudioConfig>(Engine::AudioClip::Empty("missing.wav")),
    };
    for (const AudioConfigPtr& config : cases) {
        EXPECT_FALSE(AudioManager::Play(config));
        EXPECT_FALSE(AudioManager::Play(config, Engine::Vec3{3, 4, 0}, true));
    }
    EXPECT_EQ(Pool().countAll(), 0);
    EXPECT_EQ(Engine::AudioDevice::leasedChannelCount(), 0);
}

// In the first three rows the other type's volume would give a different result, so picking the
// wrong one shows: row one expects 0.5 x 0.8 = 0.4, while the sound volume would give 0.5. The
// sounds are flat, so the effective volume equals the computed level.
TEST_F(AudioManagerTest, LevelsAreTheVolumeScaleTimesTheGlobalVolumeOfTheConfigsType) {
    struct Case { AudioType type; float scale, music, sound, expect; };
    const Case cases[] = {
        {AudioType::Music, 0.5f, 0.8f, 1.0f, 0.4f},
        {AudioType::Music, 1.0f, 0.3f, 0.9f, 0.3f},
        {AudioType::Sound, 0.5f, 0.1f, 0.6f, 0.3f},
        {AudioType::Sound, 1.0f, 1.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        AudioManager::volumeMusic() = c.music;
        AudioManager::volumeSound() = c.sound;
        Engine::Ref<AudioScript> player = AudioManager::Play(Config(1.0, c.type, c.scale), true);
        ASSERT_TRUE(player);
        EXPECT_FLOAT_EQ(player->GetVolume(), c.expect);
        EXPECT_FLOAT_EQ(player->audioSource().effectiveVolume(), c.expect);
        player->Stop();
    }
}

// The checks run without stepping a frame, so the change has to reach the sources inside the
// assignment itself. The music level becomes 0.5 x 0.8 = 0.4, and the player of the other type
// must keep its level.
TEST_F(AudioManagerTest, ChangingAGlobalVolumeChangesThePlayingPlayersOfThatTypeAtOnce) {
    Engine::Ref<AudioScript> music = AudioManager::Play(Config(5.0, AudioType::Music, 0.5f), true);
    Engine::Ref<AudioScript> effect = AudioManager::Play(Config(5.0, AudioType::Sound, 1.0f), true);
    ASSERT_TRUE(music && effect);

    AudioManager::volumeMusic() = 0.8f;   // no frame in between
    EXPECT_FLOAT_EQ(music->audioSource().effectiveVolume(), 0.4f);
    EXPECT_FLOAT_EQ(effect->audioSource().effectiveVolume(), 1.0f);

    AudioManager::volumeSound() = 0.25f;
    EXPECT_FLOAT_EQ(music->audioSource().effectiveVolume(), 0.4f);
    EXPECT_FLOAT_EQ(effect->audioSource().effectiveVolume(), 0.25f);
}

TEST_F(AudioManagerTest, SoundVolumeZeroMutesNewAndIdlePlayersAndRaisingItUnmutesThemAll) {
    // Three players that went back to the pool; the next play takes one of them.
    AudioManager::Play(Config(0.1, AudioType::Sound, 0.5f));
    // The plays overlap, so each needs its own player; the wait of 0.3 s then outlasts the 0.1 s
    // clips and leaves three idle.
    AudioManager::Play(Config(0.1, AudioType::Sound, 1.0f));
    AudioManager::Play(Config(0.1, AudioType::Sound, 0.25f));
    RealSeconds(0.3);
    ASSERT_EQ(Pool().countInactive(), 3);

    AudioManager::volumeSound() = 0.0f;
    Engine::Ref<AudioScript> fresh = AudioManager::Play(Config(5.0, AudioType::Sound, 0.8f), true);
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->audioSource().mute());
    EXPECT_EQ(fresh->audioSource().volume(), 0.0f);
    EXPECT_EQ(fresh->audioSource().effectiveVolume(), 0.0f);

    AudioManager::volumeSound() = 0.5f;
    std::vector<AudioScript*> players;
    // The last argument includes inactive objects; without it the idle players would be missed.
    AudioManager::instance()->gameObject().GetComponentsInChildren<AudioScript>(players, true);
    int configured = 0, idle = 0;
    for (AudioScript* p : players) {
        if (!p->config()) continue;   // the template
        ++configured;
        idle += p->inPool() ? 1 : 0;
        EXPECT_FALSE(p->audioSource().mute());
        // Each player is compared with its own last config: the fresh one expects 0.5 x 0.8 = 0.4,
        // and an idle one that last played at scale 0.25 expects 0.125.
        EXPECT_FLOAT_EQ(p->audioSource().volume(), 0.5f * p->config()->volumeScale());
    }
    // Still three, because the fresh play reused an idle player; that leaves two idle.
    EXPECT_EQ(configured, 3);
    EXPECT_EQ(idle, 2);
}

// With the time scale at 0 a stop counted in game time would never come. The 2 s clip is still out
// of the pool at 1.9 s and back at 2.05 s.
TEST_F(AudioManagerTest, AOneShotReturnsToThePoolAfterItsLengthInRealTimeEvenAtTimeScaleZero) {
    Engine::Time::setTimeScale(0);
    Engine::Ref<AudioScript> player = AudioManager::Play(Config(2.0));
    ASSERT_TRUE(player);
    RealSeconds(1.9);
    EXPECT_FALSE(player->inPool());
    EXPECT_EQ(Pool().countActive(), 1);
    RealSeconds(0.15);
    EXPECT_TRUE(player->inPool());
    EXPECT_FALSE(player->gameObject().activeSelf());
    EXPECT_FALSE(player->audioSource().isPlaying());
    EXPECT_EQ(Pool().countInactive(), 1);
    EXPECT_EQ(Engine::Time::time(), 0.0f);   // game time never moved
    Engine::Time::setTimeScale(1);
}

TEST_F(AudioManagerTest, ALoopingPlayerStaysOutOfThePoolUntilStopped) {
    Engine::Ref<AudioScript> player = AudioManager::Play(Config(0.2), true);
    // Fifteen times the clip's length, so a stop scheduled by mistake would have fired long
    // before.
    RealSeconds(3);
    EXPECT_FALSE(player->inPool());
    EXPECT_TRUE(player->audioSource().isPlaying());
    player->Stop();
    EXPECT_TRUE(player->inPool());
    EXPECT_EQ(Pool().countInactive(), 1);
}

// Twelve plays overlap, two more than the initial capacity. The set holds twelve pointers only if
// no busy player was handed out twice, and the unchanged total at the end shows that the later
// play made no new one.
TEST_F(AudioManagerTest, ThePoolGrowsWhenEveryPlayerIsBusyAndReusesIdleOnes) {
    std::set<AudioScript*> distinct;
    for (int i = 0; i < AudioManager::POOL_CAPACITY + 2; ++i) {
        Engine::Ref<AudioScript> p = AudioManager::Play(Config(0.5));
        ASSERT_TRUE(p);
        distinct.insert(p.Get());
    }
    EXPECT_EQ(distinct.size(), static_cast<size_t>(AudioManager::POOL_CAPACITY + 2));
    EXPECT_EQ(Pool().countAll(), AudioManager::POOL_CAPACITY + 2);
    EXPECT_EQ(Pool().countActive(), AudioManager::POOL_CAPACITY + 2);

    RealSeconds(0.7);
    EXPECT_EQ(Pool().countInactive(), AudioManager::POOL_CAPACITY + 2);
    Engine::Ref<AudioScript> again = AudioManager::Play(Config(0.5));
    EXPECT_TRUE(distinct.contains(again.Get()));
    EXPECT_EQ(Pool().countAll(), AudioManager::POOL_CAPACITY + 2);
}

// If a repeated return put the player into the idle list twice, the next two plays would get the
// same player; a and b must differ.
TEST_F(AudioManagerTest, StoppingTwiceGivesThePlayerBackOnlyOnce) {
    Engine::Ref<AudioScript> player = AudioManager::Play(Config(1.0), true);
    player->Stop();
    player->Stop();
    AudioManager::ReturnPool(*player);
    EXPECT_EQ(Pool().countInactive(), 1);
    Engine::Ref<AudioScript> a = AudioManager::Play(Config(1.0), true);
    Engine::Ref<AudioScript> b = AudioManager::Play(Config(1.0), true);
    EXPECT_NE(a.Get(), b.Get());
}

// Between 1 and 10 the expected level is (10 - distance) / 9: at 5.5 it is 0.5, and at (3, 4),
// distance 5, it is 5/9 = 0.5556. Up to 1 it stays full, and from 10 on it is 0. Flat configs
// ignore the distance but still pass it to the source.
TEST_F(AudioManagerTest, ThreeDimensionalConfigsFallOffLinearlyBetweenTheirDistances) {
    Engine::AudioListener::setPosition({0, 0});
    struct Case { bool is3D; Engine::Vec3 at; float expect; };
    const Case cases[] = {
        {true, {0, 0, 0}, 1.0f},   {true, {1, 0, 0}, 1.0f},  {true, {0, 5.5f, 0}, 0.5f},
        {true, {3, 4, 0}, 0.5556f}, {true, {10, 0, 0}, 0.0f}, {true, {30, 0, 0}, 0.0f},
        {false, {30, 0, 0}, 1.0f}, {false, {5.5f, 0, 0}, 1.0f},
    };
    for (const Case& c : cases) {
        Engine::Ref<AudioScript> p = AudioManager::Play(Config(1.0, AudioType::Sound, 1, c.is3D, {1, 10}), c.at, true);
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->audioSource().effectiveVolume(), c.expect, 1e-3)
            << (c.is3D ? "3-D" : "flat") << " at (" << c.at.x << ", " << c.at.y << ")";
        EXPECT_FLOAT_EQ(p->audioSource().minDistance(), 1);
        EXPECT_FLOAT_EQ(p->audioSource().maxDistance(), 10);
        p->Stop();
    }
}

TEST_F(AudioManagerTest, AFadeLongerThanTheClipFadesOverTheClipAndStopsRightAfter) {
    Engine::Ref<AudioScript> player = AudioManager::Play(Config(3.0, AudioType::Sound, 0.8f), true);
    ASSERT_TRUE(player);
    // The fade is cut to the clip's 3 s, so at 1.5 s it is half done: 0.8 x 0.5 = 0.4. An uncut 5
    // s fade would be at 0.24. No time is left after the fade, so the stop follows at 3 s, between
    // the checks at 2.9 s and 3.05 s.
    player->PlayFadeIn(Config(3.0, AudioType::Sound, 0.8f), 5.0f, false);
    EXPECT_FLOAT_EQ(player->audioSource().volume(), 0.0f);
    Engine::Time::setTimeScale(0);   // fades run in real time
    RealSeconds(1.5);
    EXPECT_NEAR(player->audioSource().volume(), 0.4f, 0.03f);
    RealSeconds(1.4);
    EXPECT_FALSE(player->inPool());
    RealSeconds(0.15);
    EXPECT_TRUE(player->inPool());
    Engine::Time::setTimeScale(1);
}

// After the 0.5 s fade, 1.5 s of the clip remain, so the stop is due at 2 s; the checks at 1.9 s
// and 2.1 s enclose it. Counting the whole clip from the fade's end would stop only at 2.5 s.
TEST_F(AudioManagerTest, AShortFadeInReachesTheLevelAndTheOneShotStillStopsAtTheClipsEnd) {
    Engine::Ref<AudioScript> player = AudioManager::Play(Config(2.0), true);
    player->PlayFadeIn(Config(2.0, AudioType::Music, 0.5f), 0.5f, false);
    RealSeconds(0.6);
    EXPECT_FLOAT_EQ(player->audioSource().volume(), 0.5f);
    RealSeconds(1.3);
    EXPECT_FALSE(player->inPool());
    RealSeconds(0.2);
    EXPECT_TRUE(player->inPool());
}

// Halfway through the 2 s fade the level is 0.5 x 1 x 0.5 = 0.25. Lowering the global volume to
// 0.4 gives 0.5 x 0.4 x 0.5 = 0.1 at once, and 0.2 when the fade is done. A fade towards a level
// fixed at its start would end at 0.5 instead.
TEST_F(AudioManagerTest, AMusicVolumeChangeDuringAFadeDecidesTheLevelDuringAndAfterIt) {
    Engine::Ref<AudioScript> player = AudioManager::Play(Config(10.0, AudioType::Music, 0.5f), true);
    player->PlayFadeIn(Config(10.0, AudioType::Music, 0.5f), 2.0f, true);
    RealSeconds(1.0);
    EXPECT_NEAR(player->audioSource().volume(), 0.25f, 0.02f);
    AudioManager::volumeMusic() = 0.4f;   // halfway through the fade
    EXPECT_NEAR(player->audioSource().volume(), 0.1f, 0.02f);
    RealSeconds(1.5);
    EXPECT_FLOAT_EQ(player->audioSource().volume(), 0.2f);
    AudioManager::volumeMusic() = 0.0f;
    EXPECT_TRUE(player->audioSource().mute());
    AudioManager::volumeMusic() = 1.0f;
    EXPECT_FLOAT_EQ(player->audioSource().volume(), 0.5f);
}

TEST_F(AudioManagerTest, FadeOutLowersTheLevelToZeroThenReturnsThePlayer) {
    Engine::Ref<AudioScript> player = AudioManager::Play(Config(10.0, AudioType::Music, 1.0f), true);
    player->FadeOut(1.0f);
    RealSeconds(0.5);
    // The tolerance of 0.06 leaves room for one frame, which moves this 1 s fade by 0.05.
    EXPECT_NEAR(player->audioSource().volume(), 0.5f, 0.06f);
    EXPECT_FALSE(player->inPool());
    RealSeconds(0.6);
    EXPECT_TRUE(player->inPool());
    EXPECT_FALSE(player->audioSource().isPlaying());
}

// The first play's stop was due at 0.5 s. The check at 1 s lies after that and before the second
// clip's end at 2 s.
TEST_F(AudioManagerTest, ANewPlayCancelsThePendingStopOfTheLastOne) {
    Engine::Ref<AudioScript> player = AudioManager::Play(Config(0.5));
    player->Play(Config(2.0), false);
    RealSeconds(1.0);   // past the first clip's end
    EXPECT_FALSE(player->inPool());
    EXPECT_TRUE(player->audioSource().isPlaying());
}

TEST_F(AudioManagerTest, AfterTheApplicationQuitNothingPlaysAndStopIsIgnored) {
    Engine::Ref<AudioScript> player = AudioManager::Play(Config(1.0), true);
    ASSERT_TRUE(player);
    app->Quit();
    EXPECT_FALSE(AudioManager::Play(Config(1.0)));
    // The reference may have emptied when the application quit, so it is tested before use. The
    // last check shows that neither Play nor Stop brought a manager back.
    if (player) player->Stop();   // no crash, no new manager
    EXPECT_FALSE(AudioManager::hasInstance());
}

}  // namespace
}  // namespace Zintra::Framework
