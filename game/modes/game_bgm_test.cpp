#include "game/modes/game_bgm.h"

#include <gtest/gtest.h>

#include "framework/audio/audio_test_support.h"
#include "game/core/game_state_manager.h"

namespace Game {
namespace {

using Zintra::Framework::AudioScript;
using Zintra::Framework::AudioType;
using Zintra::Framework::StaticBus;

class GameBGMTest : public Zintra::Framework::Testing::AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        GameStateManager::ResetForTests();
        auto object = Engine::GameObject::Create("Music");
        bgm = &object->AddComponent<GameBGM>();
        bgm->setBgmMain(Config(4, AudioType::Music));
        bgm->setBgmPK(Config(3, AudioType::Music));
        music = &scene().AddRoot(std::move(object));
    }
    void TearDown() override {
        GameStateManager::ResetForTests();
        AudioFixture::TearDown();
    }
    bool Playing(const Zintra::Framework::AudioConfigPtr& config) const {
        AudioScript* s = bgm->asBGM();
        return s && !s->inPool() && s->config() == config && s->audioSource().isPlaying();
    }
    GameBGM* bgm = nullptr;
    Engine::GameObject* music = nullptr;
};

TEST_F(GameBGMTest, HubTuneOnEntriesWithChecksBattleTuneOnBattleConfirmSilenceAfterResult) {
    StaticBus<EventHomeStart>::Post(EventHomeStart(false));
    EXPECT_EQ(bgm->asBGM(), nullptr);
    StaticBus<EventHomeStart>::Post(EventHomeStart(true));
    ASSERT_TRUE(Playing(bgm->bgmMain()));
    AudioScript* hub = bgm->asBGM();
    RealSeconds(1);
    // The same tune again keeps the player going rather than restarting it.
    StaticBus<EventHomeStart>::Post(EventHomeStart(true));
    EXPECT_EQ(bgm->asBGM(), hub);

    // A confirm outside a battle changes nothing; in a battle the battle tune takes over.
    StaticBus<EventCostumeChoiceConfirm>::Post(EventCostumeChoiceConfirm());
    EXPECT_TRUE(Playing(bgm->bgmMain()));
    GameStateManager::PlayPK();
    StaticBus<EventCostumeChoiceConfirm>::Post(EventCostumeChoiceConfirm());
    EXPECT_TRUE(Playing(bgm->bgmPK()));
    // One tune at a time: the hub tune's player was stopped (the pool may hand it out again).
    if (hub != bgm->asBGM()) {
        EXPECT_TRUE(hub->inPool());
    }

    StaticBus<EventResultStart>::Post(EventResultStart(true));
    EXPECT_EQ(bgm->asBGM(), nullptr);
    StaticBus<EventHomeStart>::Post(EventHomeStart(false));
    EXPECT_EQ(bgm->asBGM(), nullptr);   // silent until the next entry with checks
    StaticBus<EventHomeStart>::Post(EventHomeStart(true));
    EXPECT_TRUE(Playing(bgm->bgmMain()));

    AudioScript* last = bgm->asBGM();
    Engine::DestroyImmediate(*music);
    EXPECT_TRUE(last->inPool());
}

}  // namespace
}  // namespace Game
