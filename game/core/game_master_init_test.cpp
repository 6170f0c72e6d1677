// The game's start-up: the frame-rate rule and the saved settings mirrored into the audio,
// vibration and advert layers.
#include "game/core/game_master_init.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/time.h"
#include "framework/audio/audio_manager.h"
#include "game/core/core_test_support.h"
#include "game/core/data_master.h"
#include "game/core/data_player.h"
#include "game/core/data_settings.h"
#include "game/core/game_state_manager.h"
#include "game/core/runtime_init.h"
#include "platform/device/vibration.h"
#include "sdk/ads/zintra_ads_sdk.h"

namespace Game {
namespace {

using Zintra::Framework::AudioManager;
using Zintra::Sdk::ZintraAdsSdk;

// A handheld gets the smaller of its refresh rate and 60, so 144 gives 60 and 50 stays 50. A rate
// of 0 or -1 tells nothing about the display and gives 60 as well. An empty result for a desktop
// means that no target is to be set, which is different from any number.
TEST(FrameRate, HandheldsRunAtTheirRefreshRateCappedAtSixtyAndDesktopsAreLeftAlone) {
    struct Case {
        bool isHandheld;
        int refreshRate;
        std::optional<int> target;
    };
    const std::vector<Case> cases = {
        {true, 144, 60}, {true, 120, 60}, {true, 90, 60}, {true, 60, 60}, {true, 50, 50}, {true, 30, 30},
        {true, 0, 60},   // the display does not say: the cap
        {true, -1, 60},
        {false, 144, std::nullopt}, {false, 30, std::nullopt}, {false, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameMasterInit::TargetFrameRate({c.isHandheld, c.refreshRate}), c.target)
            << (c.isHandheld ? "handheld " : "desktop ") << c.refreshRate << " Hz";
    }
}

TEST(FrameRate, OnlyAHandheldChangesTheEngineTarget) {
    // The engine's target is one value for the whole process, so it is kept here and put back at
    // the end for the tests that follow.
    const int original = Engine::Time::targetFrameRate();
    // -1 is a value that the rule does not produce, so a desktop call that wrote anything would
    // show in the first expectation.
    Engine::Time::setTargetFrameRate(-1);

    GameMasterInit::InitFrameRate({false, 144});
    EXPECT_EQ(Engine::Time::targetFrameRate(), -1);
    GameMasterInit::InitFrameRate({true, 144});
    EXPECT_EQ(Engine::Time::targetFrameRate(), 60);
    // Going from 60 down to 50 shows that a later call replaces the earlier target.
    GameMasterInit::InitFrameRate({true, 50});
    EXPECT_EQ(Engine::Time::targetFrameRate(), 50);

    EXPECT_FALSE(GameMasterInit::CurrentDisplay().isHandheld) << "these tests run on a desktop";
    Engine::Time::setTargetFrameRate(original);
}

// The audio, vibration and advert layers hold static state that outlives a test. The destructor
// puts back full volumes, vibration on and adverts on, the values that the next test starts from,
// and drops the EventHomeStart subscription that a start-up makes.
class SettingsBinding : public Testing::SaveDataTest {
protected:
    ~SettingsBinding() override {
        AudioManager::volumeMusic() = 1.0f;
        AudioManager::volumeSound() = 1.0f;
        Platform::Vibration::setEnabled(true);
        ZintraAdsSdk::SetRemoveAds(false);
        GameStateManager::ResetForTests();
    }
};

TEST_F(SettingsBinding, SavedVolumesAndVibrationReachTheirLayersAtStartUp) {
    // All three values differ from what the fixture leaves in the layers (1, 1 and true), so a
    // binding that did nothing would fail each expectation below.
    DataSettings::musicVolume() = 0.3f;
    DataSettings::soundVolume() = 0.0f;
    DataSettings::vibration() = false;
    DataSettings::Save();
    Restart();

    GameMasterInit::InitSettings();

    EXPECT_FLOAT_EQ(AudioManager::volumeMusic(), 0.3f);
    EXPECT_FLOAT_EQ(AudioManager::volumeSound(), 0.0f);
    EXPECT_FALSE(Platform::Vibration::enabled());
}

// InitSettings runs once, and each later write must reach its layer without another call, through
// the setting's change event.
TEST_F(SettingsBinding, ChangingASavedSettingChangesItsLayerAtOnce) {
    GameMasterInit::InitSettings();
    EXPECT_FLOAT_EQ(AudioManager::volumeMusic(), 1.0f);

    DataSettings::musicVolume() = 0.0f;
    EXPECT_FLOAT_EQ(AudioManager::volumeMusic(), 0.0f);
    // Coming back from 0 to 0.75 shows that a muted layer is not stuck at silence.
    DataSettings::musicVolume() = 0.75f;
    EXPECT_FLOAT_EQ(AudioManager::volumeMusic(), 0.75f);
    EXPECT_FLOAT_EQ(AudioManager::volumeSound(), 1.0f) << "the music setting leaves the sound volume alone";

    DataSettings::soundVolume() = 0.5f;
    EXPECT_FLOAT_EQ(AudioManager::volumeSound(), 0.5f);
    EXPECT_FLOAT_EQ(AudioManager::volumeMusic(), 0.75f);

    DataSettings::vibration() = false;
    EXPECT_FALSE(Platform::Vibration::enabled());
    DataSettings::vibration() = true;
    EXPECT_TRUE(Platform::Vibration::enabled());
}

TEST_F(SettingsBinding, ARepeatedStartUpSubscribesOnce) {
    // The counts are compared with those taken before the start-up, since other listeners may
    // already be present. Two calls must add one listener to each event, not two.
    const size_t music = DataSettings::musicVolume().eventValueChanged.Count();
    const size_t vibration = DataSettings::vibration().eventValueChanged.Count();
    const size_t ads = DataMaster::adInterSkip().eventValueChanged.Count();
    GameMasterInit::RuntimeInit();
    GameMasterInit::RuntimeInit();
    EXPECT_EQ(DataSettings::musicVolume().eventValueChanged.Count(), music + 1);
    EXPECT_EQ(DataSettings::vibration().eventValueChanged.Count(), vibration + 1);
    EXPECT_EQ(DataMaster::adInterSkip().eventValueChanged.Count(), ads + 1);
}

TEST_F(SettingsBinding, TheRemoveAdsFlagFollowsTheSavedInterstitialSkip) {
    DataMaster::adInterSkip() = true;
    DataMaster::Save();
    Restart();
    // The flag is forced to false after the restart, so the true expected below can only come from
    // InitRemoveAds reading the saved value.
    ZintraAdsSdk::SetRemoveAds(false);

    GameMasterInit::InitRemoveAds();
    EXPECT_TRUE(ZintraAdsSdk::isRemoveAds());
    // The flag must follow in both directions: clearing the skip brings the adverts back, even
    // after they were removed at start-up.
    DataMaster::adInterSkip() = false;
    EXPECT_FALSE(ZintraAdsSdk::isRemoveAds());
    DataMaster::adInterSkip() = true;
    EXPECT_TRUE(ZintraAdsSdk::isRemoveAds());
}

TEST_F(SettingsBinding, StartUpLoadsTheMasterBlockWithItsBattleTutorialDefault) {
    // Only the player block is saved here, with two wins. The tutorial flag is not set by this
    // test, so its true value has to be derived from the win count while the master block loads.
    DataPlayer::setMatchWinCount(2);
    DataPlayer::Save();
    Restart();

    // This is the start-up of the whole game, the free function in the Game namespace, not
    // GameMasterInit::RuntimeInit. The volume check at the end shows that it binds the settings
    // too.
    RuntimeInit();

    EXPECT_TRUE(DataMaster::tutorialPK()) << "a player who already fought has seen the battle tutorial";
    DataSettings::musicVolume() = 0.4f;
    EXPECT_FLOAT_EQ(AudioManager::volumeMusic(), 0.4f);
}

}  // namespace
}  // namespace Game
