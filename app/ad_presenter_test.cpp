// The advert overlay driven as a player would, through the automation driver's taps on a
// headless frame, over a real simulated advert network.
#include "app/ad_presenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/automation/driver.h"
#include "engine/automation/ui_commands.h"
#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/render_backend.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/ui_system.h"
#include "platform/ads/ad_network.h"
#include "platform/core/settings.h"

namespace App {
namespace {

using Platform::AdFormat;

// Each test gets a fresh headless application whose one scene holds a clickable button, with an
// advert network and the overlay presenter joined to it. Tests act through driver commands and
// read results back as JSON queries, recorded advert events and the button's click count. Time
// moves only as the driver advances frames.
class AdPresenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Settings::Clear();
        // These lengths fix the figures in the tests: an interstitial counts down from 5, and a
        // rewarded advert pays out after 6 seconds but not after 3. They are set before the
        // network and presenter are built.
        Platform::Settings::Set("ads.interstitialSeconds", "5");
        Platform::Settings::Set("ads.rewardedSeconds", "6");
        Engine::Time::Reset();
        Engine::Input::Reset();
        Engine::UI::EventSystem::Reset();
        Engine::SceneManager::UnloadAll();
        Engine::SceneManager::ClearRegistry();
        // A game screen under the overlay: one button that counts its clicks.
        Engine::SceneManager::Register("AdGame", 0, [this](Engine::Scene& s) {
            Engine::UI::UINode canvas(s.CreateRoot("Canvas"));
            canvas.Add<Engine::UI::Canvas>();
            Engine::UI::UINode btn = canvas.Child("BtnPlay").Size(600, 600);
            btn.AddImage({}, Engine::Color::FromBytes(255, 128, 170));
            btn.AddButton().onClick.AddListener(this, "play", [this] { ++gameClicks; });
        });
        Engine::SceneManager::LoadScene("AdGame");
        // The frame is 540 x 960 pixels while the canvas is 1080 x 1920 units, so one pixel spans
        // two units.
        app = std::make_unique<Engine::Application>(
            std::make_unique<Engine::HeadlessBackend>(Engine::HeadlessOptions{{540, 960}, 1.0 / 60.0}));
        Engine::UI::UISystem::Install();
        Engine::RegisterUICommands();
        driver = std::make_unique<Engine::Driver>(*app);

        network = std::make_unique<Platform::AdNetwork>();
        presenter = std::make_unique<AdOverlayPresenter>();
        network->SetPresenter(presenter.get());
        // The network gets its time from the engine, so advert loading follows the frames the
        // driver runs and not the wall clock. The owner and the "ads" key identify this listener
        // for removal in TearDown.
        Engine::Application::eventPoll.AddListener(this, "ads", [this] {
            network->Update(Engine::Time::unscaledTimeAsDouble());
        });
        // One set of callbacks serves the three formats, so the recorded text carries the format
        // name, except for a reward, which is plain "reward".
        Platform::AdListener l;
        l.onRewardReceived = [this](const Platform::AdInfo&) { events.push_back("reward"); };
        l.onHidden = [this](const Platform::AdInfo& i) { events.push_back(std::string(ToString(i.format)) + " hidden"); };
        l.onClicked = [this](const Platform::AdInfo& i) { events.push_back(std::string(ToString(i.format)) + " clicked"); };
        for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner}) network->AddListener(f, l);
        network->SetSdkKey(std::string(86, 'k'));
        network->Initialize();
        Run("wait 1");
    }
    void TearDown() override {
        // The event is static and outlives the fixture, so a listener left behind would call into
        // a destroyed test. The empty lambda is never run; the delegate is built to match the
        // registered one by owner and key.
        Engine::Application::eventPoll.Remove(Engine::Delegate<>::FromLambda(this, "ads", [] {}));
        // The network is destroyed with the fixture, later than the presenter, so it must let go
        // of its raw pointer before the presenter is reset.
        network->SetPresenter(nullptr);
        // The driver was built on the application, so it goes first.
        driver.reset();
        presenter.reset();
        Engine::SceneManager::UnloadAll();
        app.reset();
        Engine::TweenManager::KillAll();
        Platform::Settings::Clear();
    }

    // EXPECT is used because gtest's ASSERT macros cannot stand in a function that returns a
    // value. A failed command is therefore reported with its text and the test carries on.
    Engine::DriverResult Run(const std::string& line) {
        Engine::DriverResult r = driver->Execute(line);
        EXPECT_TRUE(r.ok) << line << ": " << r.error;
        return r;
    }
    nlohmann::json Query(const std::string& path) { return Run("query " + path).output; }

    // Loads, waits and shows one advert. A failed ASSERT leaves only this helper, not the calling
    // test. The frame after Show lets the overlay appear before the caller queries it.
    void ShowLoaded(AdFormat f) {
        network->Load(f, "unit");
        Run("wait 1.1");
        ASSERT_TRUE(network->IsReady(f, "unit"));
        network->Show(f, "unit", "test");
        Run("frames 1");
    }

    std::unique_ptr<Engine::Application> app;
    std::unique_ptr<Engine::Driver> driver;
    std::unique_ptr<Platform::AdNetwork> network;
    std::unique_ptr<AdOverlayPresenter> presenter;
    // Kept in arrival order and compared whole, so an extra, absent or misplaced event fails a
    // test.
    std::vector<std::string> events;
    int gameClicks = 0;
};

TEST_F(AdPresenterTest, TheOverlayCoversTheGameAndTakesItsTouches) {
    // This first tap proves the button can be reached, so the unchanged count further down is the
    // overlay's doing.
    Run("tap Canvas/BtnPlay");
    EXPECT_EQ(gameClicks, 1);

    ShowLoaded(AdFormat::Interstitial);
    EXPECT_EQ(Query("AdOverlay/Fullscreen")["active"], true);
    EXPECT_EQ(Query("AdOverlay/Fullscreen/Card/Title")["text"], "Advertisement");
    EXPECT_EQ(Query("AdOverlay/Fullscreen/Card/Countdown")["text"], "5");
    // Drawn on top: the corner is dimmed, the card's title band is white.
    auto corner = Run("pixel 4 4").output;
    EXPECT_LT(corner["r"].get<int>(), 60) << corner;
    auto card = Run("pixel 270 170").output;
    // Green tells the card from the game: the button behind has a green value of 128, the white
    // card one near 255.
    EXPECT_GT(card["g"].get<int>(), 240) << card;
    auto hit = Run("tap Canvas/BtnPlay").output;
    EXPECT_EQ(gameClicks, 1);
    // A search with rfind limited to position 0 is a "starts with" test: the path that took the
    // tap must lie under the overlay.
    EXPECT_NE(hit["hit"].get<std::string>().rfind("AdOverlay/", 0), std::string::npos) << hit;
}

TEST_F(AdPresenterTest, AnInterstitialClosesOnlyAfterItsCountdown) {
    ShowLoaded(AdFormat::Interstitial);
    EXPECT_EQ(Query("AdOverlay/Fullscreen/Card/BtnClose")["interactable"], false);
    Run("wait 2");
    // Two of the five seconds have passed, so the label reads 3.
    EXPECT_EQ(Query("AdOverlay/Fullscreen/Card/Countdown")["text"], "3");
    // The button is not interactable yet, so this tap must neither close the advert nor record an
    // event.
    Run("tap AdOverlay/Fullscreen/Card/BtnClose");
    Run("frames 2");
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(presenter->isShowing());

    // With the earlier 2 seconds this makes 5, the full countdown.
    Run("wait 3");
    EXPECT_EQ(Query("AdOverlay/Fullscreen/Card/Countdown")["active"], false);
    EXPECT_EQ(Query("AdOverlay/Fullscreen/Card/BtnClose")["interactable"], true);
    Run("tap AdOverlay/Fullscreen/Card/BtnClose");
    Run("frames 2");
    EXPECT_EQ(events, std::vector<std::string>{"Interstitial hidden"});
    EXPECT_EQ(Query("AdOverlay/Fullscreen")["active"], false);
    // The game takes touches again.
    Run("tap Canvas/BtnPlay");
    // The count starts at 0 for each test and this is the first tap on the game here, so 1 means
    // it got through.
    EXPECT_EQ(gameClicks, 1);
}

TEST_F(AdPresenterTest, ARewardedAdvertRewardsOnlyWhenWatchedToTheEnd) {
    // Closing at 3 of 6 seconds gives no reward; at 6 seconds the reward must arrive before the
    // hidden event.
    struct Case {
        double watchSeconds;
        std::vector<std::string> expected;
    } cases[] = {
        {3, {"Rewarded hidden"}},
        {6, {"reward", "Rewarded hidden"}},
    };
    // Both cases share one network and presenter, so the second also shows that an advert can be
    // loaded and shown again after a close.
    for (const auto& c : cases) {
        events.clear();
        ShowLoaded(AdFormat::Rewarded);
        // Unlike the interstitial, a rewarded advert can be closed from the start, at the cost of
        // the reward.
        EXPECT_EQ(Query("AdOverlay/Fullscreen/Card/BtnClose")["interactable"], true);
        Run("wait " + std::to_string(c.watchSeconds));
        Run("tap AdOverlay/Fullscreen/Card/BtnClose");
        Run("frames 2");
        EXPECT_EQ(events, c.expected) << c.watchSeconds;
        EXPECT_FALSE(presenter->isShowing());
    }
}

TEST_F(AdPresenterTest, TappingTheAdvertItselfIsItsClick) {
    ShowLoaded(AdFormat::Rewarded);
    Run("tap AdOverlay/Fullscreen/Card/Creative");
    Run("frames 1");
    EXPECT_EQ(events, std::vector<std::string>{"Rewarded clicked"});
    EXPECT_TRUE(presenter->isShowing());
}

TEST_F(AdPresenterTest, BannersSitAtTheirEdgeInTheirColoursAndHide) {
    network->CreateBanner("bottom", Platform::AdBannerPosition::BottomCenter);
    // Colours go in as fractions and come back from the query as bytes: alpha 0 stays 0, and 1
    // reads as 255.
    network->SetBannerBackgroundColor("bottom", {0, 0, 0, 0});
    network->CreateBanner("top", Platform::AdBannerPosition::TopCenter);
    network->SetBannerBackgroundColor("top", {1, 1, 1, 1});
    network->ShowBanner("bottom");
    network->ShowBanner("top");
    Run("wait 1.1");

    auto bottom = Query("AdBanners/Banner_bottom");
    auto top = Query("AdBanners/Banner_top");
    ASSERT_EQ(bottom["active"], true) << bottom;
    // Rects are in canvas units; the canvas is 1080 x 1920.
    EXPECT_NEAR(bottom["rect"]["y"].get<double>(), 0, 0.5) << bottom;
    EXPECT_NEAR(bottom["rect"]["height"].get<double>(), 150, 0.5) << bottom;
    // Canvas y grows upwards, so the bottom banner starts at 0 and the top one's y plus height
    // reaches 1920.
    EXPECT_NEAR(top["rect"]["y"].get<double>() + top["rect"]["height"].get<double>(), 1920, 0.5) << top;
    EXPECT_EQ(bottom["colour"][3], 0);
    EXPECT_EQ(top["colour"], (nlohmann::json{255, 255, 255, 255}));
    auto creative = Query("AdBanners/Banner_bottom/Creative");
    EXPECT_NEAR(creative["rect"]["width"].get<double>(), 960, 0.5) << creative;
    EXPECT_EQ(Query("AdBanners/Banner_bottom/Creative/Badge")["text"], "Ad");

    Run("tap AdBanners/Banner_bottom/Creative");
    Run("frames 1");
    EXPECT_EQ(events, std::vector<std::string>{"Banner clicked"});

    network->HideBanner("bottom");
    // No frame is run after HideBanner, so the change must show at once, and only on the named
    // banner.
    EXPECT_EQ(Query("AdBanners/Banner_bottom")["active"], false);
    EXPECT_EQ(Query("AdBanners/Banner_top")["active"], true);
}

}  // namespace
}  // namespace App
