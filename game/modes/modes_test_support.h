#pragma once
// Fixture of the hub tests: the widget fixture (UI scene, popup root, data folder, English
// texts, tweens) plus a hub and a loading cover built like the game scene builds them, without
// characters, and counters of the posted navigation events.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_node.h"
#include "framework/events/static_bus.h"
#include "framework/popup/ui_popup_behaviour.h"
#include "game/catalogue/events.h"
#include "game/core/game_state_manager.h"
#include "game/modes/home.h"
#include "game/modes/home_character.h"
#include "game/modes/home_start.h"
#include "game/modes/loading.h"
#include "game/modes/rating.h"
#include "game/progression/widgets_test_support.h"
#include "game/ui/ui_group.h"

namespace Game::Testing {

class HubTest : public WidgetTest {
protected:
    static constexpr float LOADING_SECONDS = 0.5f;
    static constexpr const char* DAILY_POPUP = "TestDailyRewardPopup";

    void SetUp() override {
        WidgetTest::SetUp();
        GameStateManager::ResetForTests();
        HomeStart::ResetDailyRewardCheck();
        Rating::RegisterTemplate();
        Rating::SetLinkOpener([this](const std::string& url) { openedLinks.push_back(url); });
        Engine::Template::Register(DAILY_POPUP, [](Engine::GameObject& root) {
            Engine::UI::UINode(root).Stretch();
            auto& popup = root.AddComponent<Zintra::Framework::UIPopupBehaviour>();
            popup.setOpenDuration(0);
            popup.setCloseDuration(0);
        });
        using Zintra::Framework::StaticBus;
        counters += StaticBus<EventLoadingStart>::Connect(LoadingCounter());
        counters += StaticBus<EventCostumeChoiceStart>::Connect(ChoiceCounter());
    }
    void TearDown() override {
        counters.Reset();
        Rating::SetLinkOpener({});
        HomeStart::ResetDailyRewardCheck();
        GameStateManager::ResetForTests();
        WidgetTest::TearDown();
    }

    // The loading cover and the hub (buttons BtnPK, BtnCosplay, BtnDollMaker, BtnGacha in a
    // row at the bottom), attached and awake; the hub's first frame has not run yet.
    void BuildHub() {
        auto loadingObject = Engine::GameObject::Create("Loading");
        Engine::UI::UINode cover(*loadingObject);
        cover.Stretch().AddGroup();
        auto& loadingGroup = cover.Add<UIGroup>();
        Engine::UI::Image& bar = cover.Child("ImgProgress").Size(800, 60).AddImage();
        bar.setType(Engine::UI::Image::Type::Filled);
        auto& loadingScreen = cover.Add<Loading>();
        loadingScreen.setUiGroup(&loadingGroup);
        loadingScreen.setImgProgress(&bar);
        loadingScreen.setDuration(LOADING_SECONDS);

        auto homeObject = Engine::GameObject::Create("Home");
        Engine::UI::UINode hub(*homeObject);
        hub.Stretch().AddGroup();
        auto& group = hub.Add<UIGroup>();
        hub.Add<HomeStart>().setRatingPopup(Rating::TEMPLATE);
        hub.Add<HomeCharacter>();
        auto& screen = hub.Add<Home>();
        screen.setUiGroup(&group);
        auto button = [&](const char* name, float x) -> Engine::UI::Button& {
            Engine::UI::UINode node = hub.Child(name).Anchor({0.5f, 0}).Size(200, 200).Pos(x, 200);
            node.AddImage();
            return node.AddButton();
        };
        screen.setBtnPK(&button("BtnPK", -330));
        screen.setBtnCosplay(&button("BtnCosplay", -110));
        screen.setBtnDollMaker(&button("BtnDollMaker", 110));
        screen.setBtnGacha(&button("BtnGacha", 330));

        // The cover draws over the hub and under the popups.
        home = &canvasObject->AddChild(std::move(homeObject), 0);
        loading = &canvasObject->AddChild(std::move(loadingObject), 1);
    }

    // Runs the hub's first frame and the loading pass (and the popup animations).
    void FinishEntry() { Advance(LOADING_SECONDS + 0.6f); }

    bool HubShown() const { return home->activeInHierarchy() && home->GetComponent<UIGroup>()->canvasGroup().interactable(); }
    Engine::GameObject& Child(const char* name) const { return *home->Find(name); }

    Engine::GameObject* home = nullptr;
    Engine::GameObject* loading = nullptr;
    std::vector<std::string> openedLinks;
    int loadingPosts = 0;
    int choicePosts = 0;
    bool lastChoiceSkipLoading = true;

private:
    Engine::Connections counters;
    Engine::Delegate<const EventLoadingStart&> LoadingCounter() {
        static const char key = 0;
        return Engine::Delegate<const EventLoadingStart&>::FromLambda(this, &key, [this](const EventLoadingStart&) { ++loadingPosts; });
    }
    Engine::Delegate<const EventCostumeChoiceStart&> ChoiceCounter() {
        static const char key = 0;
        return Engine::Delegate<const EventCostumeChoiceStart&>::FromLambda(this, &key, [this](const EventCostumeChoiceStart& e) {
            ++choicePosts;
            lastChoiceSkipLoading = e.isSkipLoading();
        });
    }
};

}  // namespace Game::Testing
