/*
 * Runs the SDK from its first scene as the game would and checks what start-up, splash and log
 * client do as seen from outside: log lines, stored preferences, requests reaching a loopback
 * server, and drawn pixels. The SdkRun fixture owns the services and swaps them into process-wide
 * managers; Launch() begins a run, Step() and its wrappers move engine time forward, and End()
 * closes the run so that another can follow over the same data folder. Wall-clock time is virtual
 * and stands still unless a test advances it, while engine time moves a twentieth of a second per
 * frame. Settings, asset folders and managers are global state, so what a test changes has to be
 * put back before the next one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/asset_cache.h"
#include "engine/render/font.h"
#include "engine/render/render_backend.h"
#include "engine/render/renderer.h"
#include "engine/render/image.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/persistence/data_base.h"
#include "framework/persistence/persistence_test_support.h"
#include "platform/attribution/attribution.h"
#include "platform/core/clock.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/log.h"
#include "platform/core/main_thread_queue.h"
#include "platform/core/settings.h"
#include "platform/http/http_client.h"
#include "platform/prefs/pref_store.h"
#include "platform/remoteconfig/remote_config.h"
#include "sdk/config/app_utils.h"
#include "sdk/config/config_test_support.h"
#include "sdk/config/zintra_config.h"
#include "sdk/core/sdk_scene_manager.h"
#include "sdk/core/sdk_scenes.h"
#include "sdk/core/splash_logo.h"
#include "sdk/core/splash_scene.h"
#include "sdk/core/zintra_sdk.h"
#include "sdk/core/zintra_sdk_log.h"
#include "sdk/log/log_test_support.h"
#include "sdk/log/zintra_log.h"
#include "sdk/prefs/encrypt_utils.h"
#include "sdk/prefs/encrypted_prefs.h"
#include "sdk/remoteconfig/adjust_manager.h"
#include "sdk/remoteconfig/firebase_manager.h"

namespace Zintra::Sdk {
namespace {

using Testing::IsSession;
using Testing::LogServer;
using Testing::Reply;
using Testing::SessionOk;

// Holds all that a successful start-up needs here. Leaving out the adjustEvent lines makes the
// attribution step fail, and appending a second appToken line gives the repeated-key error.
constexpr const char* SERVICE_FILE =
    "appToken=demo\n"
    "adjustAppToken=app0token000\n"
    "adjustEventShowInterstitial=evtint\n"
    "adjustEventShowRewarded=evtrew\n"
    "adjustEventCompleteRewarded=evtcom\n";

// The virtual wall clock starts here, which lets the recorded first-open time be compared exactly.
constexpr int64_t START_SECONDS = 1714560000;

// One run of the game from its first scene: a fresh engine, the SDK's scenes and start-up hook
// installed as the app installs them, a loopback log server, and the platform services writing
// into a temporary data folder. A second Launch() over the same folder is the next run.
class SdkRun : public ::testing::Test {
protected:
    // Settings are cleared first and then filled, because start-up reads them during Launch(). The
    // base URL points at the loopback server, so requests from the log client stay on this
    // machine.
    void SetUp() override {
        Platform::Settings::Clear();
        Platform::Settings::Set(ZintraLog::BASE_URL_SETTING, server.BaseUrl());
        Platform::Settings::Set(EncryptUtils::KEY_SETTING, "AbCdEf0123456789GhIj");
        Platform::Clock::SetVirtual(Platform::Clock::TimePoint(std::chrono::seconds(START_SECONDS)));
        // Session requests get a successful session; other requests get a default reply.
        server.Respond([](const std::string& target) { return IsSession(target) ? SessionOk() : Reply{}; });
        assets.WriteServiceFile(SERVICE_FILE);
        AppUtils::setVersionText("1.1");
        // The callback captures the fixture and counts how often start-up reaches the adverts.
        // TearDown() replaces it with null before the fixture goes away.
        ZintraSdk::SetAdsInitializer([this] { ++adsStarted; });
    }
    // Undoes the global changes of a test in dependency order. The UI system goes first if a test
    // left it installed, then the run ends while the server can still answer pending requests, and
    // then the server stops. The managers drop their pointers to the services before the fixture
    // destroys those services.
    void TearDown() override {
        if (Engine::UI::UISystem::installed()) Engine::UI::UISystem::Remove();
        End();
        server.Release();
        server.Stop();
        ZintraSdk::SetAdsInitializer(nullptr);
        AdjustManager::UseService(nullptr);
        FirebaseManager::UseServices(nullptr, nullptr);
        FirebaseManager::ResetForTests();
        Framework::SetProtectedPrefs(nullptr);
        ZintraConfig::SetConfig(ZintraConfig());
        ZintraSdk::ResetForTests();
        Platform::Settings::Clear();
        Platform::Clock::Reset();
    }

    // Starts a run whose first scene is `first`; `beforeStart` runs once the process state is
    // fresh, before the first scene loads.
    void Launch(const std::string& first = SPLASH_SCENE, bool draw = false, const std::function<void()>& beforeStart = {}) {
        // Ending the previous run here is what makes a second Launch() act as a restart: memory
        // state is rebuilt, while the preferences in the data folder remain.
        End();
        ZintraSdk::ResetForTests();
        // Comes after the reset and before the scene load, so a value set here, such as an A/B
        // test id, is in place when start-up runs.
        if (beforeStart) beforeStart();
        FirebaseManager::ResetForTests();
        Engine::Time::Reset();
        Engine::SceneManager::ClearRegistry();
        // The fixture owns the service and the manager gets a plain pointer. Assigning a new
        // object destroys the one of the last run, so the manager must be given the new pointer
        // before anything uses it.
        attribution = std::make_unique<Platform::Attribution>();
        AdjustManager::UseService(attribution.get());
        remote = std::make_unique<Platform::RemoteConfig>(Platform::HttpClient::Main(), Platform::PrefStore::Main());
        FirebaseManager::UseServices(nullptr, remote.get());
        std::unique_ptr<Engine::Backend> backend;
        // A test that reads pixels or textures needs the headless backend with its 540 by 960
        // frame; the others take the null backend. Both use the same twentieth of a second per
        // frame, so timing does not depend on the choice.
        if (draw) backend = std::make_unique<Engine::HeadlessBackend>(Engine::HeadlessOptions{{540, 960}, 1.0 / 20.0});
        else backend = std::make_unique<Engine::NullBackend>(1.0 / 20.0);
        app = std::make_unique<Engine::Application>(std::move(backend));
        // An empty scene that is not the splash, for runs in which the services must stay off.
        Engine::SceneManager::Register("Other", 5, [](Engine::Scene&) {});
        RegisterScenes();
        // The hook has to be installed before the first LoadScene(), which triggers it. Start-up
        // has finished or failed by the time Launch() returns, and tests check its result straight
        // away.
        InstallRuntimeInit();
        Engine::SceneManager::LoadScene(first);
    }
    // Tears the run down from the top: application, scenes, queued main-thread work, then HTTP.
    // The polling stops after 200 rounds, so a request that never completes cannot hang the test.
    // The preference store closes last, after anything the remaining work may still write.
    void End() {
        app.reset();
        Engine::SceneManager::UnloadAll();
        Platform::MainThreadQueue::Main().Drain();
        for (int i = 0; i < 200 && Platform::HttpClient::Main().pendingCount() > 0; ++i) Platform::HttpClient::Main().Poll(5);
        Platform::PrefStore::Main().Close();
    }
    // Advances one frame and then waits for the requests it caused, so that a reply belongs to a
    // known frame instead of depending on network speed.
    void Step() {
        app->Frame(1.0 / 20.0);
        auto& http = Platform::HttpClient::Main();
        // The limit uses the real steady clock, because the virtual clock does not move by itself
        // and would never end the wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (http.pendingCount() > 0 && std::chrono::steady_clock::now() < deadline) http.Poll(5);
        // Passes on the engine time once the frame's requests have been handled.
        server.Stamp(Engine::Time::time());
    }
    // Tests the condition before each frame, so nothing runs if it already holds. The limit is in
    // engine seconds: 2 allows about 40 frames. The condition is evaluated once more for the
    // result, so one with side effects must tolerate an extra call.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        const float end = Engine::Time::time() + seconds;
        while (!done() && Engine::Time::time() < end) Step();
        return done();
    }
    // The condition is never true, so the full time passes; 0.3 seconds is about six frames.
    void RunFor(float seconds) {
        RunUntil([] { return false; }, seconds);
    }
    // False while there is no log client and also while the client has no session id yet, so it
    // can be polled from the first frame.
    bool Sessioned() { return ZintraLog::Instance() && ZintraLog::Instance()->sessionId(); }

    // Members are destroyed in reverse order: the application goes before the services it uses,
    // and those go before the server and the temporary folders.
    Framework::Testing::TempDataDir data;
    Testing::TempAssetsDir assets;
    LogServer server;
    std::unique_ptr<Platform::Attribution> attribution;
    std::unique_ptr<Platform::RemoteConfig> remote;
    std::unique_ptr<Engine::Application> app;
    int adsStarted = 0;
};

// Start-up is synchronous up to the initialised flag, but the session needs a server reply and
// therefore some frames.
TEST_F(SdkRun, StartUpRunsEveryServiceInOrderAndMarksTheSdkInitialised) {
    Platform::LogCapture log;
    Launch();
    EXPECT_TRUE(ZintraSdk::isInitialized());
    EXPECT_EQ(adsStarted, 1);
    const std::string& text = log.text();
    size_t at = 0;
    for (const char* line : {"Zintra SDK RuntimeInit", "ZintraConfig Init", "ZintraLog Init", "AdjustManager Init",
                             "FirebaseManager Init"}) {
        // Each search begins at the previous match, so a line that is present but logged too early
        // fails as well.
        at = text.find(line, at);
        ASSERT_NE(at, std::string::npos) << line;
    }
    EXPECT_TRUE(attribution->isStarted());
    // Start-up must have replaced the framework's protected preferences with the encrypting ones.
    EXPECT_NE(dynamic_cast<EncryptedProtectedPrefs*>(&Framework::ProtectedPrefs()), nullptr);
    ASSERT_TRUE(RunUntil([&] { return Sessioned(); }, 2));
    EXPECT_EQ(ZintraLog::Instance()->appToken(), "demo");
}

// Uses the real asset folder in place of the temporary one, to catch a shipped file that start-up
// would reject.
TEST_F(SdkRun, TheShippedServiceFileAndSettingsStartEveryService) {
    const std::filesystem::path shipped = assets.previous();
    auto settingsText = Platform::ReadFileText(shipped / "settings" / "sdk.txt");
    ASSERT_TRUE(settingsText);
    const auto settings = Platform::Settings::Parse(*settingsText, "sdk.txt");
    const std::string key = settings.at(EncryptUtils::KEY_SETTING);
    EXPECT_EQ(key.size(), 20u);
    // The parameter is unsigned char because std::isalnum is undefined for negative values, which
    // a plain char can hold.
    EXPECT_TRUE(std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalnum(c); }));
    const std::string base = settings.at(ZintraLog::BASE_URL_SETTING);
    // The suffix has seven characters. The shipped address is checked but not applied: the
    // loopback URL from SetUp() stays in force.
    EXPECT_EQ(base.substr(base.size() - 7), "/log/v1");

    Platform::Paths::SetAssetsDir(shipped);
    Platform::Settings::Set(EncryptUtils::KEY_SETTING, key);
    Platform::LogCapture log;
    Launch();
    EXPECT_TRUE(ZintraSdk::isInitialized());
    EXPECT_EQ(adsStarted, 1);
    // Comparing the length proves that the value was read without printing the key if the check
    // fails.
    EXPECT_EQ(ZintraConfig::CONFIG().maxSdkKey().size(), 86u);
    // Secrets must not appear in the log of a complete start-up; these three checks cover the
    // preference key, the mediation key and the attribution token.
    EXPECT_FALSE(log.Contains(key));
    EXPECT_FALSE(log.Contains(ZintraConfig::CONFIG().maxSdkKey()));
    EXPECT_FALSE(log.Contains(ZintraConfig::CONFIG().adjustAppToken()));
    Platform::Paths::SetAssetsDir(assets.path());
}

TEST_F(SdkRun, TheFirstLaunchIsRecordedOnceAndThePlayCounterIsRestored) {
    Launch();
    EXPECT_EQ(ZintraSdk::timeFirstOpen(), START_SECONDS);
    EXPECT_EQ(Platform::PrefStore::Main().GetString(ZintraSdk::PREF_TIME_FIRST_OPEN), std::to_string(START_SECONDS));
    ZintraSdk::LogPlay(GameLoggerLevelPlayState::PLAY);
    ZintraSdk::LogPlay(GameLoggerLevelPlayState::PLAY);

    // Moves the clock well away from the first launch. If the second run recorded its own time,
    // the value would be 108000 seconds higher.
    Platform::Clock::Advance(std::chrono::hours(30));
    Launch();
    EXPECT_EQ(ZintraSdk::timeFirstOpen(), START_SECONDS);
    // The count comes from the preference store, since the in-memory state was reset between the
    // runs.
    EXPECT_EQ(ZintraSdk::countPlay(), 2);
}

// The last logged step and the first absent one pin down where start-up stopped. A configuration
// error is logged and leaves the SDK uninitialised instead of ending the process.
TEST_F(SdkRun, AConfigurationErrorEndsTheStartUpBeforeTheLaterServices) {
    struct Case {
        const char* what;
        std::string serviceFile;
        const char* error;
        const char* lastStarted;
        const char* notStarted;
    } cases[] = {
        {"missing attribution token", "appToken=demo\nadjustAppToken=app0token000\n", "You mush config Adjust in ZintraConfig class",
         "AdjustManager Init", "FirebaseManager Init"},
        {"no service file", "", "You mush config Adjust in ZintraConfig class", "AdjustManager Init", "FirebaseManager Init"},
        {"repeated key", std::string(SERVICE_FILE) + "appToken=again\n", "appears twice", "ZintraConfig Init", "ZintraLog Init"},
    };
    for (const auto& c : cases) {
        assets.WriteServiceFile(c.serviceFile);
        // The fixture's counter runs across launches, so it restarts for each case.
        adsStarted = 0;
        Platform::LogCapture log;
        Launch();
        EXPECT_FALSE(ZintraSdk::isInitialized()) << c.what;
        EXPECT_EQ(adsStarted, 0) << c.what;
        EXPECT_TRUE(log.Contains(c.error)) << c.what;
        EXPECT_TRUE(log.Contains(c.lastStarted)) << c.what;
        EXPECT_FALSE(log.Contains(c.notStarted)) << c.what;
        // In the first two cases the log client was already started when the attribution step
        // failed, yet the event must still be dropped. The half second of frames gives a wrongly
        // sent request time to arrive.
        ZintraSdk::LogEvent("ignored");
        RunFor(0.5f);
        EXPECT_TRUE(server.HitsStartingWith("/log/v1/log/").empty()) << c.what;
    }
}

TEST_F(SdkRun, ARunThatDoesNotBeginWithTheSplashStartsNoService) {
    Platform::LogCapture log;
    Launch("Other");
    EXPECT_TRUE(log.Contains("Zintra SDK RuntimeInit"));
    EXPECT_FALSE(log.Contains("ZintraConfig Init"));
    EXPECT_FALSE(ZintraSdk::isInitialized());
    // The first-open time is recorded even though no service starts, so it does not depend on the
    // splash.
    EXPECT_EQ(ZintraSdk::timeFirstOpen(), START_SECONDS);
    // RuntimeInit ran once: loading the splash later in the run does not start it again.
    Engine::SceneManager::LoadScene(SPLASH_SCENE);
    EXPECT_FALSE(log.Contains("ZintraConfig Init"));
    EXPECT_EQ(ZintraLog::Instance(), nullptr);
}

TEST_F(SdkRun, TheAbTestIdSetBeforeStartUpReachesTheSessionVersion) {
    Launch(SPLASH_SCENE, false, [] { ZintraSdk::SetAbTestId(3); });
    ASSERT_TRUE(RunUntil([&] { return Sessioned(); }, 2));
    const auto sessions = server.HitsStartingWith("/log/v1/session_start/");
    ASSERT_FALSE(sessions.empty());
    // Version text 1.1 with test id 3 is sent as 1003. Integers carry the prefix _i in the query.
    EXPECT_NE(sessions[0].target.find("?version=_i1003&platform=_i4"), std::string::npos) << sessions[0].target;
}

TEST_F(SdkRun, EventsCarryTheirNameAndThePlayCount) {
    Launch();
    ZintraSdk::LogPlay(GameLoggerLevelPlayState::PLAY);   // counted; too soon after launch to be logged
    ASSERT_TRUE(RunUntil([&] { return Sessioned(); }, 2));
    ZintraSdk::LogEvent("open_shop", {"tab", "hats & bows"});
    ZintraSdk::LogEvent("bare");
    RunFor(0.3f);
    const std::string prefix = "/log/v1/log/demo/" + ZintraLog::Instance()->clientId();
    // Both go out at once, so they may arrive in either order.
    std::set<std::string> events;
    for (const auto& hit : server.HitsStartingWith(prefix + "/log_evt")) events.insert(hit.target);
    // The caller's parameters come first, then the event name and the play count. Space and
    // ampersand are escaped, because a bare ampersand would split the tab value into two
    // parameters.
    EXPECT_EQ(events, (std::set<std::string>{prefix + "/log_evt?tab=hats%20%26%20bows&eventName=open_shop&countPlay=_i1",
                                             prefix + "/log_evt?eventName=bare&countPlay=_i1"}));
    // The play made right after launch raised the count to 1 but sent no record.
    EXPECT_TRUE(server.HitsStartingWith(prefix + "/log_play").empty());
}

TEST_F(SdkRun, PlayRecordsAreThrottledByThreeSecondsOfRealTime) {
    Launch();
    ASSERT_TRUE(RunUntil([&] { return Sessioned(); }, 2));
    // Gets past the three-second quiet period that follows launch, so the first record is
    // accepted.
    RunFor(3.1f);
    ZintraSdk::LogPlay(GameLoggerLevelPlayState::PLAY, {"level", 2});
    RunFor(1);
    ZintraSdk::LogPlay(GameLoggerLevelPlayState::WIN);    // 1 s later: dropped
    RunFor(2.5f);
    // The interval runs from the last record sent, not the last attempt: this call comes only 2.5
    // s after the dropped WIN and still goes out.
    ZintraSdk::LogPlay(GameLoggerLevelPlayState::LOSE);   // 3.5 s after the first: sent
    RunFor(0.3f);
    const std::string prefix = "/log/v1/log/demo/" + ZintraLog::Instance()->clientId() + "/log_play";
    auto plays = server.HitsStartingWith(prefix);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].target, prefix + "?level=_i2&countPlay=_i1&state=PLAY");
    EXPECT_EQ(plays[1].target, prefix + "?countPlay=_i1&state=LOSE");
    // PLAY raises the counter, WIN and LOSE do not, which is why both records above carry a count
    // of 1.
    EXPECT_EQ(Platform::PrefStore::Main().GetInt(ZintraSdk::PREF_COUNT_PLAY), 1);
}

// Counting works without the services. Of the two calls only PLAY counts, and the new value is
// stored at once.
TEST_F(SdkRun, BeforeStartUpPlaysAreCountedButNothingIsSent) {
    Launch("Other");
    ZintraSdk::LogPlay(GameLoggerLevelPlayState::PLAY);
    ZintraSdk::LogPlay(GameLoggerLevelPlayState::WIN);
    ZintraSdk::LogEvent("early");
    EXPECT_EQ(ZintraSdk::countPlay(), 1);
    EXPECT_EQ(Platform::PrefStore::Main().GetInt(ZintraSdk::PREF_COUNT_PLAY), 1);
    RunFor(0.3f);
    EXPECT_TRUE(server.hits().empty());
}

TEST_F(SdkRun, TheSplashAsksForGameThreeSecondsAfterItStartsAndOnlyOnce) {
    int gameLoads = 0;
    // The subscription is identified by the object and the name "games", which is how the removal
    // at the end can pass an empty lambda. It must be removed because it refers to a local
    // counter.
    Engine::SceneManager::sceneLoaded.Add(Engine::Delegate<Engine::Scene&>::FromLambda(this, "games", [&](Engine::Scene& s) {
        if (s.name() == GAME_SCENE) ++gameLoads;
    }));
    Launch();
    // One frame lets the splash start, so the three seconds are measured from there and not from
    // the load.
    Step();
    const float started = Engine::Time::time();
    float requested = -1;
    ASSERT_TRUE(RunUntil([&] {
        SdkSceneManager* m = SdkSceneManager::INSTANCE();
        // Keeps the first frame in which the manager names the game scene. That is the moment of
        // the request, which can come before the scene is loaded.
        if (m && m->currentScene() == GAME_SCENE && requested < 0) requested = Engine::Time::time();
        return gameLoads > 0;
    }, 6));
    EXPECT_GE(requested - started, 3.0f);
    // Allows two frames of slack for frame rounding, so the request has to fall between 3.0 and
    // 3.1 seconds.
    EXPECT_LE(requested - started, 3.0f + 2.0f / 20.0f);
    // Five more seconds would reveal a second request from a timer that had not stopped.
    RunFor(5);
    EXPECT_EQ(gameLoads, 1);
    EXPECT_EQ(Engine::SceneManager::ActiveScene()->name(), GAME_SCENE);
    Engine::GameObject* title = Engine::SceneManager::FindByPath("Canvas/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<Engine::UI::Text>()->text(), "Cosplay Closet");
    // The marker object survives the change of scene; the splash's scene manager does not.
    EXPECT_NE(ZintraSdkLog::INSTANCE(), nullptr);
    EXPECT_EQ(SdkSceneManager::INSTANCE(), nullptr);
    EXPECT_NE(ZintraLog::Instance(), nullptr);
    Engine::SceneManager::sceneLoaded.Remove(Engine::Delegate<Engine::Scene&>::FromLambda(this, "games", [](Engine::Scene&) {}));
}

TEST_F(SdkRun, BackSceneRightAfterStartLoadsTheSplash) {
    int splashLoads = 0;
    Engine::SceneManager::sceneLoaded.Add(Engine::Delegate<Engine::Scene&>::FromLambda(this, "splashes", [&](Engine::Scene& s) {
        if (s.name() == SPLASH_SCENE) ++splashLoads;
    }));
    Launch();
    ASSERT_EQ(splashLoads, 1);
    SdkSceneManager* manager = SdkSceneManager::INSTANCE();
    ASSERT_NE(manager, nullptr);
    // With no earlier scene to return to, the manager falls back to the splash. The target name
    // and the changing flag are set at once, while the load itself follows in later frames.
    manager->BackScene();
    EXPECT_EQ(manager->currentScene(), SPLASH_SCENE);
    EXPECT_TRUE(manager->isChangeScene());
    RunUntil([&] { return splashLoads > 1; }, 2);
    EXPECT_EQ(splashLoads, 2);
    EXPECT_EQ(Engine::SceneManager::ActiveScene()->name(), SPLASH_SCENE);
    Engine::SceneManager::sceneLoaded.Remove(Engine::Delegate<Engine::Scene&>::FromLambda(this, "splashes", [](Engine::Scene&) {}));
}

// Build types 1 to 3 select index 0 to 2. An unknown type such as 7 keeps what the scene was built
// with, the same as type 1.
TEST_F(SdkRun, TheBuildTypeChoosesTheLogoAndTheBackground) {
    struct Case {
        const char* setting;
        size_t index;        // of the logo and colour shown; 0 for what the scene was built with
        const char* picture;  // the file the shown logo comes from
    } cases[] = {{"1", 0, "splash_logo_casual.png"},
                 {"2", 1, "splash_logo_hyper.png"},
                 {"3", 2, "splash_logo_publish.png"},
                 {"7", 0, "splash_logo_casual.png"}};
    for (const auto& c : cases) {
        // Has to be set before Launch(), since the splash picks its logo while the scene loads.
        Platform::Settings::Set("splash.buildType", c.setting);
        Launch(SPLASH_SCENE, true);
        SplashScene* splash = Engine::SceneManager::FindObjectOfType<SplashScene>();
        ASSERT_NE(splash, nullptr);
        ASSERT_EQ(splash->spriteLogos().size(), 3u);
        EXPECT_EQ(splash->imgLogo()->sprite(), splash->spriteLogos()[c.index]) << c.setting;
        EXPECT_TRUE(splash->imgLogo()->enabled()) << c.setting;
        EXPECT_EQ(splash->imgBackground()->color(), splash->colorBackgrounds()[c.index]) << c.setting;
        // Only the logo shown is loaded.
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(static_cast<bool>(splash->spriteLogos()[i]), i == c.index) << c.setting;
        const Engine::Sprite& shown = splash->spriteLogos()[c.index];
        ASSERT_TRUE(shown.texture) << c.setting;
        EXPECT_EQ(std::filesystem::path(shown.texture->name()).filename(), c.picture) << c.setting;
        EXPECT_EQ(shown.texture->size(), (Engine::PixelSize{SplashLogo::WIDTH, SplashLogo::HEIGHT})) << c.setting;
        // If these two colours were equal, the background check could not tell types 2 and 3
        // apart.
        EXPECT_NE(splash->colorBackgrounds()[1], splash->colorBackgrounds()[2]);
    }
}

// The pictures the art tool drew: a badge in the build type's fill and rim with transparent
// corners, and the word across its middle row in its own colour (over an outline where the
// look has one).
TEST_F(SdkRun, EachLogoIsABadgeWithTheWordInItsColours) {
    using Pixel = Engine::Image::Pixel;
    auto bytes = [](Engine::Color c) { return Pixel{Engine::Color::ToByte(c.r), Engine::Color::ToByte(c.g), Engine::Color::ToByte(c.b)}; };
    // A tolerance of 0.02 is about five steps of a 0 to 255 channel. It absorbs small blending
    // differences, while the flat fill below is compared byte for byte.
    auto near = [](Engine::Color a, Engine::Color b) {
        return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
    };
    for (BuildType type : {BuildType::CASUAL, BuildType::HYPER, BuildType::PUBLISH}) {
        const SplashLogo::Look look = SplashLogo::LookOf(type);
        Platform::Settings::Set("splash.buildType", std::to_string(static_cast<int>(type)));
        Launch(SPLASH_SCENE, true);
        SplashScene* splash = Engine::SceneManager::FindObjectOfType<SplashScene>();
        ASSERT_NE(splash, nullptr);
        const Engine::Sprite& logo = splash->spriteLogos()[static_cast<size_t>(type) - 1];
        ASSERT_TRUE(logo.texture) << look.name;
        const Engine::Texture& t = *logo.texture;
        EXPECT_LT(t.PixelAt(0, 0).a, 0.05f) << look.name;
        EXPECT_LT(t.PixelAt(t.width() - 1, t.height() - 1).a, 0.05f) << look.name;
        EXPECT_TRUE(near(t.PixelAt(t.width() / 2, 4), look.rim)) << look.name;            // the rim at the top
        EXPECT_EQ(bytes(t.PixelAt(40, t.height() / 2)), bytes(look.badge)) << look.name;   // the fill at the left end
        int word = 0, outline = 0;
        for (int x = 0; x < t.width(); ++x) {
            // Samples one row twenty pixels below the middle and counts matches across the full
            // width, so the test does not depend on where individual letters stand.
            const Engine::Color p = t.PixelAt(x, t.height() / 2 + 20);
            if (near(p, look.word)) ++word;
            if (near(p, look.outline)) ++outline;
        }
        EXPECT_GT(word, 100) << look.name;
        // A look without an outline has no such pixels to find, so the count is checked only for a
        // positive width.
        if (look.outlineWidth > 0) {
            EXPECT_GT(outline, 20) << look.name;
        }
    }
}

// A picture that cannot be read costs the splash its logo and nothing else: one log line, the
// logo image off, the frame all background (neither a box nor the magenta stand-in).
TEST_F(SdkRun, AMissingOrDamagedLogoLeavesThePlainBackground) {
    // Kept so that each case can restore the real generated folder, which is process-wide.
    const std::filesystem::path generated = Platform::Paths::GeneratedAssetsDir();
    struct Case {
        const char* what;
        bool damaged;   // a broken file in the authored assets; else no file in any folder
    } cases[] = {{"missing", false}, {"damaged", true}};
    for (const auto& c : cases) {
        Testing::TempAssetsDir noGenerated;   // an empty folder standing in for the generated assets
        Platform::Paths::SetGeneratedAssetsDir(noGenerated.path());
        // The eight-byte PNG signature followed by six bytes that form no valid chunk: the file is
        // found and looks like a PNG, but decoding fails.
        if (c.damaged) assets.Write(SplashLogo::PicturePath(BuildType::CASUAL).string(), std::string("\x89PNG\r\n\x1a\nbroken", 14));
        Platform::Paths::SetAssetsDir(assets.path());
        Platform::LogCapture log;
        Launch(SPLASH_SCENE, true);
        Engine::UI::UISystem::Install();
        Step();
        Step();
        auto frame = Engine::Renderer::Current()->ReadPixels();
        Engine::UI::UISystem::Remove();
        // The folders are restored before the assertions, because a failed ASSERT returns at once
        // and would leave them redirected for later tests.
        Platform::Paths::SetGeneratedAssetsDir(generated);
        if (c.damaged) std::filesystem::remove(assets.path() / SplashLogo::PicturePath(BuildType::CASUAL));

        size_t lines = 0;
        // Moving one character past each match counts all mentions of the file. Exactly one is
        // allowed although two frames were drawn, so a failed load must not be reported again per
        // frame.
        for (size_t at = 0; (at = log.text().find("splash_logo_casual.png", at)) != std::string::npos; ++at) ++lines;
        EXPECT_EQ(lines, 1u) << c.what << "\n" << log.text();
        SplashScene* splash = Engine::SceneManager::FindObjectOfType<SplashScene>();
        ASSERT_NE(splash, nullptr);
        EXPECT_FALSE(splash->imgLogo()->enabled()) << c.what;
        EXPECT_FALSE(splash->imgLogo()->sprite()) << c.what;
        ASSERT_TRUE(frame);
        const Engine::Image::Pixel lilac{244, 238, 252};
        int other = 0;
        for (int y = 0; y < frame->h; ++y)
            for (int x = 0; x < frame->w; ++x) other += !(frame->At(x, y) == lilac);
        EXPECT_EQ(other, 0) << c.what;
    }
}

// The logo is a picture: building and drawing the splash opens no font (with the font files
// pointed nowhere, nothing asks for them, and the word is still there).
TEST_F(SdkRun, TheSplashOpensNoFont) {
    Platform::Settings::Set("render.font", "/nonexistent/regular.ttc");
    Platform::Settings::Set("render.fontBold", "/nonexistent/bold.ttc");
    // Drops default fonts cached by earlier tests; with those in place, a font request would
    // succeed without opening the missing files and go unnoticed. The second reset keeps the bad
    // paths from affecting later tests.
    Engine::Font::ResetDefaults();
    Platform::LogCapture log;
    Launch(SPLASH_SCENE, true);
    Engine::UI::UISystem::Install();
    Step();
    Step();
    auto frame = Engine::Renderer::Current()->ReadPixels();
    Engine::UI::UISystem::Remove();
    Engine::Font::ResetDefaults();
    EXPECT_FALSE(log.Contains("nonexistent")) << log.text();
    EXPECT_FALSE(log.Contains("font")) << log.text();
    ASSERT_TRUE(frame);
    int white = 0;
    // Scans 320 pixels of a row through the badge. More than 20 pure white ones mean the word was
    // drawn, so the quiet log is not merely the result of an empty frame.
    for (int x = 110; x < 430; ++x) white += frame->At(x, 490) == (Engine::Image::Pixel{255, 255, 255});
    EXPECT_GT(white, 20);
}

// The load ahead at process start decodes the file the asset cache will load, or the decode is
// wasted and the splash decodes again: both find the first folder that holds the picture.
TEST_F(SdkRun, TheLogoLoadedAheadIsTheFileTheAssetCacheLoads) {
    const std::filesystem::path generated = Platform::Paths::GeneratedAssetsDir();
    Testing::TempAssetsDir generatedStandIn;
    Platform::Paths::SetGeneratedAssetsDir(generatedStandIn.path());
    Platform::Paths::SetAssetsDir(assets.path());
    // The contents are plain text because the lookup is about which path wins, not about decoding.
    // HYPER exists only in the generated folder, PUBLISH in both, and CASUAL in neither.
    generatedStandIn.Write(SplashLogo::PicturePath(BuildType::HYPER).string(), "in the generated folder");
    generatedStandIn.Write(SplashLogo::PicturePath(BuildType::PUBLISH).string(), "in the generated folder");
    assets.Write(SplashLogo::PicturePath(BuildType::PUBLISH).string(), "in the authored folder, which wins");
    Launch(SPLASH_SCENE, true);
    Engine::AssetCache& cache = Engine::Renderer::Current()->assets();
    struct Case {
        BuildType type;
        std::filesystem::path expected;
    } cases[] = {{BuildType::CASUAL, {}},
                 {BuildType::HYPER, generatedStandIn.path() / SplashLogo::PicturePath(BuildType::HYPER)},
                 {BuildType::PUBLISH, assets.path() / SplashLogo::PicturePath(BuildType::PUBLISH)}};
    for (const auto& c : cases) {
        EXPECT_EQ(SplashLogo::FindPicture(c.type), c.expected.lexically_normal()) << SplashLogo::LookOf(c.type).name;
        if (!c.expected.empty()) {
            EXPECT_EQ(SplashLogo::FindPicture(c.type), cache.Resolve(SplashLogo::PicturePath(c.type)));
        }
    }
    End();
    Platform::Paths::SetGeneratedAssetsDir(generated);
}

}  // namespace
}  // namespace Zintra::Sdk

namespace Zintra::Sdk {
namespace {

// Checks the composed frame, not just the texture. No build type is set, so the splash appears as
// built, with the lilac background and the pink badge.
TEST_F(SdkRun, TheSplashFrameShowsTheBadgeOnThePlainBackground) {
    Launch(SPLASH_SCENE, true);
    Engine::UI::UISystem::Install();
    Step();
    auto frame = Engine::Renderer::Current()->ReadPixels();
    ASSERT_TRUE(frame);
    using Pixel = Engine::Image::Pixel;
    EXPECT_EQ(frame->At(5, 5), (Pixel{244, 238, 252}));                 // lilac corner
    EXPECT_EQ(frame->At(270, 100), (Pixel{244, 238, 252}));             // above the badge
    // Row 480 is the vertical middle of the 960-pixel frame, and column 130 lies inside the badge
    // but left of the word, so the plain fill colour is expected.
    const Pixel fill = frame->At(130, 480);                             // the badge's left end
    EXPECT_EQ(fill, (Pixel{255, 128, 170}));
}

}  // namespace
}  // namespace Zintra::Sdk
