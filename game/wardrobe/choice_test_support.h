#pragma once
// Fixture of the costume-choice tests: the widget test scene (English texts, pop-up templates,
// a private data folder) with the rig tests' character and catalogue, the real screen built by
// BuildCostumeChoiceScreen, an advert layer whose rewarded answers the test chooses, and a
// stand-in for the loading cover that completes at once and counts its uses.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/ui/button.h"
#include "framework/popup/ui_popup_behaviour.h"
#include "game/catalogue/data_costume.h"
#include "game/core/game_state_manager.h"
#include "game/progression/widgets_test_support.h"
#include "game/rig/character_skin.h"
#include "game/rig/rig_test_support.h"
#include "game/wardrobe/choice_bus.h"
#include "game/wardrobe/costume_choice_character.h"
#include "game/wardrobe/costume_choice_item.h"
#include "game/wardrobe/costume_choice_item_manager.h"
#include "game/wardrobe/costume_choice_item_none.h"
#include "game/wardrobe/costume_choice_screen.h"
#include "game/wardrobe/costume_choice_tab.h"
#include "game/wardrobe/costume_choice_tab_item.h"
#include "game/wardrobe/costume_choice_unlock.h"
#include "sdk/ads/i_ads_manager.h"
#include "sdk/ads/zintra_ads_sdk.h"
#include "sdk/remoteconfig/remote_config.h"

namespace Game::ChoiceTesting {

using Engine::GameObject;

// Rewarded adverts answer `grant` at once; interstitials are never ready (none is due).
struct AdsScript {
    bool grant = true;
    int rewardedShown = 0;
};

enum class Mode { Wardrobe, Cosplay, PK };

class ScriptedAds final : public Zintra::Sdk::IAdsManager {
public:
    explicit ScriptedAds(std::shared_ptr<AdsScript> script) : _script(std::move(script)) {}
    void ConstructPaidCallback(std::function<void(int64_t, std::string)>) override {}
    void ConstructBannerLoadedCallback(std::function<void()>) override {}
    void ShowAppOpen(std::function<void()>) override {}
    void ShowInterstitial(std::function<void()> onClosed) override {
        if (onClosed) onClosed();
    }
    void ShowRewarded(std::function<void(bool)> onRewarded) override {
        ++_script->rewardedShown;
        if (onRewarded) onRewarded(_script->grant);
    }
    void SetBannerPosition(Zintra::Sdk::AdsBannerPosition) override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    bool IsRewardedReady() override { return true; }
    bool IsInterstitialReady() override { return false; }
    Engine::Vec2 GetBannerSize() override { return {0, 0}; }

private:
    std::shared_ptr<AdsScript> _script;
};

class ChoiceTest : public Game::Testing::WidgetTest {
protected:
    static constexpr int WEAPONS = 80;
    Engine::Connection _instantLoading;

    void SetUp() override { BeginChoice(false); }

    // `shipped`: the catalogue asset and the generated rig instead of the test ones (false
    // when the build has no generated art).
    bool BeginChoice(bool draw, Engine::PixelSize size = {540, 960}, bool shipped = false) {
        Begin(draw, size);
        GameStateManager::ResetForTests();
        Zintra::Sdk::RemoteConfig::SetConfig(Zintra::Sdk::RemoteConfig());
        Zintra::Sdk::ZintraAdsSdk::Reset();
        Zintra::Sdk::ZintraAdsSdk::SetAdsManager(std::make_unique<ScriptedAds>(ads));
        if (shipped) {
            CharacterRig::SetShared(nullptr);
            rig = CharacterRig::Shared();
            std::optional<CostumeCatalogue> catalogue = CostumeCatalogue::LoadAsset();
            if (!rig || !catalogue) return false;
            manager = std::make_unique<CostumeManager>(*catalogue);
        } else {
            CostumeCatalogue catalogue = RigTest::Catalogue();
            // Shoes that are not the default pair, so shoes and boots can exclude each other.
            catalogue.costumes.push_back(Testing::Entry("shoes/sandals", CostumeType::Shoes));
            // Face parts the battle requires.
            catalogue.costumes.push_back(Testing::Entry("eyes/round", CostumeType::Eyes));
            catalogue.costumes.push_back(Testing::Entry("mouth/smile", CostumeType::Mouth));
            // A long list: more rows than the list shows at once.
            for (int i = 0; i < WEAPONS; ++i)
                catalogue.costumes.push_back(Testing::Entry("weapon/wand_" + std::to_string(i), CostumeType::Weapon));
            manager = std::make_unique<CostumeManager>(catalogue);
            rig = RigTest::Rig();
        }
        _instantLoading = Zintra::Framework::StaticBus<EventLoadingStart>::Connect([this](const EventLoadingStart& e) {
            ++loadings;
            if (e.onLoadingComplete()) e.onLoadingComplete()();
        });
        CostumeChoiceScreen::RegisterTemplates();
        CostumeChoiceScreenOptions options;
        options.rig = rig;
        screen = &BuildCostumeChoiceScreen(*canvasObject, options);
        screen->SetAsFirstSibling();   // below the popup root
        return true;
    }

    // The stand-in loading cover stops answering (tests that drive the cover themselves).
    void RemoveInstantLoading() { _instantLoading.Reset(); }

    void TearDown() override {
        RemoveInstantLoading();
        Engine::SceneManager::UnloadAll();
        Zintra::Sdk::ZintraAdsSdk::Reset();
        manager.reset();
        CharacterRig::SetShared(nullptr);
        GameStateManager::ResetForTests();
        WidgetTest::TearDown();
    }

    // Opens the screen in `mode` as the hub does, and lets it settle.
    void Open(Mode mode = Mode::Wardrobe) {
        switch (mode) {
            case Mode::Wardrobe: GameStateManager::PlayWardrobe(); break;
            case Mode::Cosplay: GameStateManager::PlayCosplay(nullptr); break;
            case Mode::PK: GameStateManager::PlayPK(); break;
        }
        ChoiceBus::Post(EventCostumeChoiceStart(false));
        Frames(3);
    }

    const Costume* C(const std::string& key) const {
        const Costume* c = manager->GetCostume(key);
        EXPECT_TRUE(c) << key;
        return c;
    }
    void SetPrice(const std::string& key, CostumePrice price) { DataCostume::Get(key).setPrice(price); }
    void Own(const std::string& key) { SetPrice(key, CostumePrice::free()); }
    // Every item of the catalogue owned.
    void OwnAll() {
        for (const Costume* c : manager->costumes()) Own(c->skin());
    }

    CostumeChoiceItemManager& Items() const { return *screen->GetComponent<CostumeChoiceItemManager>(); }
    CostumeChoiceUnlock& Unlock() const { return *screen->GetComponent<CostumeChoiceUnlock>(); }
    CharacterSkin& Skin() const { return *screen->GetComponent<CostumeChoiceCharacter>()->skin(); }
    // The entry showing the item; only cells in view of the shown tab have one (a missing one
    // fails the test).
    CostumeChoiceItem& Entry(const std::string& key) const {
        CostumeChoiceItem* item = Items().FindItem(manager->GetCostume(key));
        if (!item) throw std::runtime_error("no entry in view shows " + key);
        return *item;
    }
    // Whether the list holds the item as selected, whether or not its cell is in view.
    bool Selected(const std::string& key) const { return Items().IsSelected(C(key)); }
    CostumeChoiceItemNone* None(CostumeType type) const { return Items().FindNone(type); }
    // The skin key worn in `type`, or "".
    std::string Worn(CostumeType type) const {
        const Costume* c = Skin().GetCostumeConfig(type);
        return c ? c->skin() : "";
    }
    GameObject& At(const std::string& path) const {
        GameObject* go = screen->Find(path);
        EXPECT_TRUE(go) << path;
        return *go;
    }
    // A press as a player's, through the object's button.
    void Press(GameObject& object) {
        auto* b = object.GetComponent<Engine::UI::Button>();
        ASSERT_TRUE(b) << object.name();
        b->Press();
    }
    void Press(const std::string& path) { Press(At(path)); }
    void PressItem(const std::string& key) {
        ChoiceBus::Post(EventCostumeChoiceTabItem(C(key)->type()));
        Press(Entry(key).gameObject());
    }
    void ShowTab(CostumeType type) { Press("Dressing/Panel/Tabs/Viewport/Content/Tab_" + std::string(CostumeTypeHelper::Name(type))); }
    bool ScreenShown() const { return screen->activeSelf(); }

    std::shared_ptr<AdsScript> ads = std::make_shared<AdsScript>();
    std::unique_ptr<CostumeManager> manager;
    std::shared_ptr<const CharacterRig> rig;
    GameObject* screen = nullptr;
    int loadings = 0;
};

}  // namespace Game::ChoiceTesting
