/*
 * Tests the sound manager and its button helpers through their public calls, observing AudioSource
 * state, stored preferences and the vibration record. Build makes a manager with named child
 * Sounds, and waking it loads the switches and registers the names. Tests that change a switch
 * therefore do so after Build, or store the preference before it. The switches are static and
 * outlive a manager, so the fixture resets them around each test.
 */
#include "framework/audio/sound_manager.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_test_support.h"
#include "engine/ui/button.h"
#include "framework/audio/sound_buttons.h"
#include "framework/persistence/persistence_test_support.h"
#include "platform/core/log.h"
#include "platform/device/vibration.h"
#include "platform/prefs/pref_store.h"

namespace Zintra::Framework {
namespace {

// Gives each test a temporary data directory, switches that are on, an empty vibration record and
// a one-second clip shared by the sources it builds.
class SoundManagerTest : public Engine::Testing::AudioEngineTest {
protected:
    void SetUp() override {
        AudioEngineTest::SetUp();
        data = std::make_unique<Testing::TempDataDir>();
        SoundManager::ResetSwitchesForTests();
        Platform::Vibration::setEnabled(true);
        Platform::Vibration::ResetRecord();
        clip = Engine::AudioClip::LoadFromMemory(Engine::Testing::MakeWav(1.0, 22050), "tone");
    }
    void TearDown() override {
        AudioEngineTest::TearDown();
        SoundManager::ResetSwitchesForTests();
        Platform::Vibration::ResetRecord();
        data.reset();
    }
    // A manager object with the named sounds as children (music when the name starts "Bgm").
    Engine::GameObject& Build(std::initializer_list<const char*> names, float musicLevel = 0.6f) {
        auto root = Engine::GameObject::Create("SoundManager");
        for (const char* name : names) {
            Engine::GameObject& child = root->CreateChild(name);
            auto& source = child.AddComponent<Engine::AudioSource>();
            source.setClip(clip);
            const bool music = std::string_view(name).starts_with("Bgm");
            // Set before the Sound is added, so the Sound wakes with this level and keeps it as
            // its starting level.
            if (music) source.setVolume(musicLevel);
            child.AddComponent<Sound>().setIsMusic(music);
        }
        // Added after the children, so all of them are in place when the manager searches for
        // Sounds.
        root->AddComponent<SoundManager>();
        return scene().AddRoot(std::move(root));
    }
    Engine::AudioSource& SourceOf(const char* name) { return SoundManager::INSTANCE()->Find(name)->audioSound(); }

    std::unique_ptr<Testing::TempDataDir> data;
    Engine::AudioClipPtr clip;
};

TEST_F(SoundManagerTest, SwitchesAreReadFromThePreferenceStoreWhereOnlyAStoredOneMeansOn) {
    struct Case { std::optional<int64_t> stored; bool on; };
    // The values 2 and -1 show that the test is for exactly 1, not for non-zero; the empty case
    // covers a missing key, which means on.
    const Case cases[] = {{std::nullopt, true}, {1, true}, {0, false}, {2, false}, {-1, false}};
    for (const Case& c : cases) {
        auto& prefs = Platform::PrefStore::Main();
        for (const char* key : {"onSound", "onMusic", "onVibration"}) {
            if (c.stored) prefs.SetInt(key, *c.stored);
            else prefs.DeleteKey(key);
        }
        Engine::GameObject& manager = Build({"Click"});
        EXPECT_EQ(SoundManager::onSound(), c.on);
        EXPECT_EQ(SoundManager::onMusic(), c.on);
        EXPECT_EQ(SoundManager::onVibration(), c.on);
        // Each case needs a new manager, because the preferences are read only when one wakes.
        Engine::DestroyImmediate(manager);
    }
}

TEST_F(SoundManagerTest, SwitchingStoresOneOrZeroAndSurvivesARestart) {
    Engine::GameObject& manager = Build({"Click"});
    SoundManager::OnSound(false);
    SoundManager::OnMusic(false);
    SoundManager::OnVibration(true);
    auto& prefs = Platform::PrefStore::Main();
    // The default -9 tells a stored 0 apart from a missing key.
    EXPECT_EQ(prefs.GetInt("onSound", -9), 0);
    EXPECT_EQ(prefs.GetInt("onMusic", -9), 0);
    EXPECT_EQ(prefs.GetInt("onVibration", -9), 1);

    Engine::DestroyImmediate(manager);
    // Puts all switches back on in memory, so the two false values below can only come from the
    // preference store.
    SoundManager::ResetSwitchesForTests();
    Build({"Click"});
    EXPECT_FALSE(SoundManager::onSound());
    EXPECT_FALSE(SoundManager::onMusic());
    EXPECT_TRUE(SoundManager::onVibration());
}

TEST_F(SoundManagerTest, SoundsAreRegisteredByNameAndADuplicateEndsTheRegistration) {
    Platform::LogCapture log;
    // The first Click and BgmHub are registered, the second Click ends the loop, and Win is never
    // reached: two sounds, one of them music.
    Build({"Click", "BgmHub", "Click", "Win"});
    SoundManager* manager = SoundManager::INSTANCE();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(log.Contains("Sound exist: Click"));
    EXPECT_EQ(manager->soundCount(), 2u);
    EXPECT_NE(manager->Find("BgmHub"), nullptr);
    EXPECT_EQ(manager->Find("Win"), nullptr);   // after the duplicate: not registered
    EXPECT_EQ(manager->listMusic().size(), 1u);
}

TEST_F(SoundManagerTest, EffectsPlayOnlyWhileTheSoundSwitchIsOnAndUnknownNamesAreIgnored) {
    Build({"Click"});
    // Switched off after Build, since waking the manager reads the switch from the store again.
    SoundManager::OnSound(false);
    SoundManager::Play("Click");
    EXPECT_FALSE(SourceOf("Click").isPlaying());
    SoundManager::OnSound(true);
    SoundManager::Play("Click");
    EXPECT_TRUE(SourceOf("Click").isPlaying());
    SoundManager::Stop("Click");
    EXPECT_FALSE(SourceOf("Click").isPlaying());
    SoundManager::Play("Nobody");   // nothing happens
}

TEST_F(SoundManagerTest, MusicPlaysAtLevelZeroWhileOffAndGetsItsStartingLevelBack) {
    Build({"BgmHub"}, 0.6f);
    SoundManager::OnMusic(false);
    SoundManager::Play("BgmHub");
    // The source runs although music is off; only its level is 0.
    EXPECT_TRUE(SourceOf("BgmHub").isPlaying());
    EXPECT_FLOAT_EQ(SourceOf("BgmHub").volume(), 0.0f);
    SoundManager::OnMusic(true);
    // Back to the 0.6 the source had when its Sound woke, with no second Play call.
    EXPECT_FLOAT_EQ(SourceOf("BgmHub").volume(), 0.6f);
    SoundManager::OnMusic(false);
    EXPECT_FLOAT_EQ(SourceOf("BgmHub").volume(), 0.0f);
}

TEST_F(SoundManagerTest, VibrationsGoThroughTheDeviceOnlyWhileTheSwitchIsOn) {
    Build({"Click"});
    SoundManager::Vibrate();
    SoundManager::VibrateMedium();
    EXPECT_EQ(Platform::Vibration::count(), 2);
    // VibrateMedium was the later of the two calls, so its length is the one on record.
    EXPECT_EQ(Platform::Vibration::lastDurationMs(), Platform::Vibration::MEDIUM_MS);
    SoundManager::OnVibration(false);
    SoundManager::Vibrate();
    // Still 2: the call made with the switch off never reached the device.
    EXPECT_EQ(Platform::Vibration::count(), 2);
}

TEST_F(SoundManagerTest, ButtonHelpersPlayVibrateAndToggleTheSwitchTheyShow) {
    Build({"Click"});
    Engine::GameObject& panel = scene().CreateRoot("Panel");

    Engine::GameObject& play = panel.CreateChild("BtnPlay");
    auto& playButton = play.AddComponent<Engine::UI::Button>();
    // The sound name is left at its default, "Click", which is the name registered above.
    play.AddComponent<BtnSound>();
    play.AddComponent<BtnVibration>();

    Engine::GameObject& toggle = panel.CreateChild("BtnMusic");
    auto& toggleButton = toggle.AddComponent<Engine::UI::Button>();
    Engine::GameObject& on = toggle.CreateChild("On");
    Engine::GameObject& off = toggle.CreateChild("Off");
    auto& onOff = toggle.AddComponent<BtnOnOffSound>();
    // Only the music flag is set, so the clicks below must leave the sound switch alone.
    onOff.SetFlags(false, true, false);
    onOff.SetBodies(&on, &off);
    Frames(1);   // Start subscribes

    Engine::UI::PointerEventData press;
    playButton.OnPointerDown(press);
    EXPECT_TRUE(SourceOf("Click").isPlaying());
    // One press drives both helpers on the same button: the sound plays and one vibration is
    // recorded.
    EXPECT_EQ(Platform::Vibration::count(), 1);

    // Start already refreshed the bodies, so the music state shows before the first click.
    EXPECT_TRUE(on.activeSelf());
    EXPECT_FALSE(off.activeSelf());
    toggleButton.Press();
    EXPECT_FALSE(SoundManager::onMusic());
    EXPECT_TRUE(SoundManager::onSound());
    EXPECT_FALSE(on.activeSelf());
    EXPECT_TRUE(off.activeSelf());
    toggleButton.Press();
    EXPECT_TRUE(SoundManager::onMusic());
    EXPECT_TRUE(on.activeSelf());
}

TEST_F(SoundManagerTest, AToggleWithSeveralFlagsShowsVibrationBeforeMusicBeforeSound) {
    Build({"Click"});
    Engine::GameObject& toggle = scene().CreateRoot("BtnAll");
    toggle.AddComponent<Engine::UI::Button>();
    auto& onOff = toggle.AddComponent<BtnOnOffSound>();
    SoundManager::OnSound(false);
    SoundManager::OnMusic(true);
    SoundManager::OnVibration(false);
    struct Case { bool sound, music, vibration, shown; };
    // With sound off, music on and vibration off, all three flags show vibration (off), dropping
    // vibration shows music (on), and sound alone shows sound (off).
    for (Case c : {Case{true, true, true, false}, Case{true, true, false, true}, Case{true, false, false, false}}) {
        // No frame or click is needed here, because IsOn works from the flags and the static
        // switches alone.
        onOff.SetFlags(c.sound, c.music, c.vibration);
        EXPECT_EQ(onOff.IsOn(), c.shown) << c.sound << c.music << c.vibration;
    }
}

}  // namespace
}  // namespace Zintra::Framework
