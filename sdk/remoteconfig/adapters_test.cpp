/*
 * Runs the Firebase, Adjust and logger adapters on working platform services and judges them by
 * the log, the event files and the resulting configuration. The Firebase tests serve JSON from a
 * local HTTP server and pump frames by hand, because the manager's answers arrive through the HTTP
 * poll and the main-thread queue. The managers and configurations are static, so a fixture lends a
 * manager its own service in SetUp() and takes it back in TearDown() before destroying it. The
 * logger tests need no server: they call the loggers directly and read a journal or the analytics
 * file.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "framework/persistence/persistence_test_support.h"
#include "platform/analytics/analytics.h"
#include "platform/attribution/attribution.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/main_thread_queue.h"
#include "platform/core/settings.h"
#include "platform/http/http_client.h"
#include "platform/http/test_server.h"
#include "platform/prefs/pref_store.h"
#include "platform/remoteconfig/remote_config.h"
#include "sdk/config/zintra_config.h"
#include "sdk/remoteconfig/adjust_logger.h"
#include "sdk/remoteconfig/adjust_manager.h"
#include "sdk/remoteconfig/firebase_logger.h"
#include "sdk/remoteconfig/firebase_manager.h"
#include "sdk/remoteconfig/remote_config.h"
#include "sdk/remoteconfig/zintra_logger.h"

namespace Zintra::Sdk {
namespace {

using namespace std::chrono_literals;

// A file that does not exist reads as empty text, so a search in it finds nothing and does not
// fail by itself.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A real remote-configuration server on loopback, a real preference store in a temp folder and
// the analytics service writing its file there; the test runs the frames (HTTP poll and the
// main-thread queue).
class FirebaseManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Settings::Clear();
        // Runs tasks left in the queue by earlier tests now, so they cannot fire during this one.
        Platform::MainThreadQueue::Main().Drain();
        // Puts the clock at a fixed point, 20000 days after its epoch, so fetch intervals depend
        // on the test's own Advance() calls and not on real time.
        Platform::Clock::SetVirtual(Platform::Clock::TimePoint(std::chrono::hours(24 * 20000)));
        _server.server().Get("/config", [this](const httplib::Request&, httplib::Response& res) {
            // The handler runs on a server thread while the test changes the answer or reads the
            // hit count, so these fields are used under the mutex.
            std::lock_guard lock(_mutex);
            ++_hits;
            res.status = _status;
            res.set_content(_body, "application/json");
        });
        ASSERT_TRUE(_server.Start());
        Platform::Settings::Set("remoteConfig.url", _server.Url("/config"));
        _remote = std::make_unique<Platform::RemoteConfig>(Platform::HttpClient::Main(), Platform::PrefStore::Main());
        FirebaseManager::UseServices(nullptr, _remote.get());
        FirebaseManager::ResetForTests();
        FirebaseManager::eventRemoteConfigLoaded.Add(Engine::Delegate<>::FromLambda(this, "loaded", [this] { ++loaded; }));
    }
    void TearDown() override {
        // Two lambdas cannot be compared, so the match has to rest on the owner and the name. Both
        // must be the same as in SetUp(), while the body may be empty.
        FirebaseManager::eventRemoteConfigLoaded.Remove(Engine::Delegate<>::FromLambda(this, "loaded", [] {}));
        _server.Stop();
        // The condition stays false, so this pumps for the full 50 ms and lets outstanding
        // requests and queued tasks finish while the service they use still exists.
        Frames([] { return false; }, 50ms);
        // The manager must let go of the service before _remote is reset, or it would keep a
        // pointer to a destroyed object.
        FirebaseManager::UseServices(nullptr, nullptr);
        FirebaseManager::ResetForTests();
        _remote.reset();
        Platform::Settings::Clear();
        Platform::Clock::Reset();
    }

    void Serve(int status, std::string body) {
        std::lock_guard lock(_mutex);
        _status = status;
        _body = std::move(body);
    }
    int hits() {
        std::lock_guard lock(_mutex);
        return _hits;
    }
    // Polls HTTP and drains the main-thread queue until done() is true or the limit passes; the
    // result tells which. With a condition that stays false it is simply a way to run frames for a
    // set time.
    bool Frames(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
        return Platform::Testing::PollUntil(Platform::HttpClient::Main(), done, limit,
                                            [] { Platform::MainThreadQueue::Main().Drain(); });
    }
    std::string Events() { return FileText(Platform::Analytics::FilePath()); }

    int loaded = 0;
    Framework::Testing::TempDataDir _data;
    Platform::Testing::TestServer _server;
    // Held by pointer so that a test can replace the service and play a second run.
    std::unique_ptr<Platform::RemoteConfig> _remote;
    std::mutex _mutex;
    int _status = 200;
    std::string _body = "{}";
    int _hits = 0;
};

TEST_F(FirebaseManagerTest, AnAvailableServiceLogsInFetchesOnceAndAppliesTheConfiguration) {
    // The number arrives as text and must be converted. The list has a space after its comma, so
    // finding "result" below also shows that the items are trimmed.
    Serve(200, R"({"winConditionPoint":"15","blockAdsStr":"home, result"})");
    Platform::LogCapture log;
    FirebaseManager::Init();
    EXPECT_FALSE(FirebaseManager::firebaseInitialized());   // the answer comes on a later drain
    ASSERT_TRUE(Frames([&] { return loaded > 0; }));
    // Leaves time for an unwanted second fetch or event to show up before the counts are checked.
    Frames([] { return false; }, 100ms);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(hits(), 1);
    EXPECT_TRUE(FirebaseManager::firebaseInitialized());
    EXPECT_EQ(RemoteConfig::CONFIG().winConditionPoint(), 15);
    EXPECT_TRUE(RemoteConfig::CONFIG().IsBlockAds("result"));
    // "test1" is in the default list, so its absence shows that the remote list replaces the
    // defaults instead of adding to them.
    EXPECT_FALSE(RemoteConfig::CONFIG().IsBlockAds("test1"));
    EXPECT_NE(Events().find(R"("name":"login")"), std::string::npos);
    const std::string& text = log.text();
    // Each search begins at the previous hit, so the lines must appear in this order, though other
    // lines may stand between them.
    size_t at = 0;
    for (const char* line : {"FirebaseManager Init", "InitFirebase Success: Available", "InitRemoteConfig",
                             "Firebase Fetching Data...", "LoadRemoteConfig", "LoadRemoteConfig Complete: {"}) {
        at = text.find(line, at);
        ASSERT_NE(at, std::string::npos) << line;
    }
    EXPECT_EQ(_remote->settings().minimumFetchIntervalMs, 1000);
    EXPECT_EQ(_remote->settings().fetchTimeoutMs, 10000);
}

TEST_F(FirebaseManagerTest, AValueThatCannotBeConvertedKeepsThePreviousConfigurationAndRaisesNothing) {
    // Sets a value that differs from the default of 10, so keeping the old configuration can be
    // told apart from falling back to defaults.
    RemoteConfig::SetConfig(*RemoteConfig::FromValues({{"winConditionPoint", "3"}}));
    Serve(200, R"({"winConditionPoint":"many","resultCoinWin":"90"})");
    Platform::LogCapture log;
    FirebaseManager::Init();
    // The colon directly after the name picks out the failure message; the success line reads
    // "LoadRemoteConfig Complete:".
    ASSERT_TRUE(Frames([&] { return log.Contains("LoadRemoteConfig:"); }));
    Frames([] { return false; }, 100ms);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(RemoteConfig::CONFIG().winConditionPoint(), 3);
    // The served 90 is valid but is not applied, because one bad value rejects the whole set. 80
    // is what the configuration held before.
    EXPECT_EQ(RemoteConfig::CONFIG().resultCoinWin(), 80);
    EXPECT_TRUE(log.Contains("winConditionPoint"));
}

TEST_F(FirebaseManagerTest, AFailedFetchStillLoadsTheDefaultsAndRaisesTheEvent) {
    Serve(500, "down");
    // Starts from 3 so that the 10 expected below proves the defaults were loaded. A failed fetch
    // replaces the current configuration, unlike a value that cannot be converted.
    RemoteConfig::SetConfig(*RemoteConfig::FromValues({{"winConditionPoint", "3"}}));
    FirebaseManager::Init();
    ASSERT_TRUE(Frames([&] { return loaded > 0; }));
    EXPECT_EQ(RemoteConfig::CONFIG().winConditionPoint(), 10);
    EXPECT_EQ(RemoteConfig::CONFIG().setBlockAds(), (std::set<std::string>{"test1", "test2"}));
}

TEST_F(FirebaseManagerTest, AFailedFetchServesTheValuesActivatedInAnEarlierRun) {
    Serve(200, R"({"winConditionPoint":"21"})");
    FirebaseManager::Init();
    ASSERT_TRUE(Frames([&] { return loaded > 0; }));

    // Next run: a new service over the same store, a day later, and the server is down.
    Platform::PrefStore::Main().Close();
    // A day is far more than the 1000 ms minimum fetch interval, so the second run really asks the
    // server again. The hit count of 2 below confirms it.
    Platform::Clock::Advance(std::chrono::hours(24));
    _remote = std::make_unique<Platform::RemoteConfig>(Platform::HttpClient::Main(), Platform::PrefStore::Main());
    FirebaseManager::UseServices(nullptr, _remote.get());
    FirebaseManager::ResetForTests();
    Serve(500, "down");
    // Cleared so that the wait below cannot be satisfied by the first run's event.
    loaded = 0;
    FirebaseManager::Init();
    ASSERT_TRUE(Frames([&] { return loaded > 0; }));
    EXPECT_EQ(hits(), 2);
    // 21 was activated in the first run and comes back from the preference store, ahead of the
    // default of 10.
    EXPECT_EQ(RemoteConfig::CONFIG().winConditionPoint(), 21);
}

TEST_F(FirebaseManagerTest, AnUnavailableServiceSendsNoEventAndFetchesNothing) {
    // Must be set before Init(), which starts the dependency check.
    Platform::Settings::Set("analytics.dependencyStatus", "UnavailableMissing");
    Platform::LogCapture log;
    FirebaseManager::Init();
    ASSERT_TRUE(Frames([&] { return log.Contains("Could not resolve all Firebase dependencies: UnavailableMissing"); }));
    FirebaseManager::Log("ad_show_rewarded");
    // Gives a fetch or event that should not happen the time to happen, since the checks below are
    // for absence.
    Frames([] { return false; }, 100ms);
    EXPECT_FALSE(FirebaseManager::firebaseInitialized());
    EXPECT_EQ(hits(), 0);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(Events().find("ad_show_rewarded"), std::string::npos);
}

TEST_F(FirebaseManagerTest, AnEventBeforeTheCheckHasFinishedIsDroppedAndOneAfterIsSent) {
    Serve(200, "{}");
    FirebaseManager::Init();
    // No frame has run since Init(), so the check has not been answered yet. The event is dropped
    // and not queued, as the search after the wait shows.
    FirebaseManager::Log("ad_show_rewarded");
    ASSERT_TRUE(Frames([] { return FirebaseManager::firebaseInitialized(); }));
    EXPECT_EQ(Events().find("ad_show_rewarded"), std::string::npos);
    FirebaseManager::Log("ad_complete_rewarded");
    // The call passes only a name; the success parameter in the record is added on the way.
    EXPECT_NE(Events().find(R"("name":"ad_complete_rewarded","params":{"success":1})"), std::string::npos);
}

TEST_F(FirebaseManagerTest, DirectReadsConvertOneRemoteValueOrGiveTheDefault) {
    Serve(200, R"({"i":"12","big":"9999999999","b":"true","f":"0.5","s":"text","bad":"x"})");
    FirebaseManager::Init();
    ASSERT_TRUE(Frames([&] { return loaded > 0; }));
    EXPECT_EQ(FirebaseManager::GetIntValueConfig("i", -1), 12);
    // 9999999999 is above the 32-bit int maximum of 2147483647, so the default is returned and not
    // a cut-off number.
    EXPECT_EQ(FirebaseManager::GetIntValueConfig("big", -1), -1);
    EXPECT_EQ(FirebaseManager::GetIntValueConfig("bad", -1), -1);
    EXPECT_TRUE(FirebaseManager::GetBoolValueConfig("b", false));
    // Asks with true as the default, since a false result could not be told from a failed
    // conversion.
    EXPECT_TRUE(FirebaseManager::GetBoolValueConfig("bad", true));
    EXPECT_FLOAT_EQ(FirebaseManager::GetFloatValueConfig("f", 0), 0.5f);
    EXPECT_FLOAT_EQ(FirebaseManager::GetFloatValueConfig("missing", 2), 2);
    EXPECT_EQ(FirebaseManager::GetStringValueConfig("s", "def"), "text");
    EXPECT_EQ(FirebaseManager::GetStringValueConfig("missing", "def"), "def");
}

// Lends AdjustManager a fresh attribution service per test, so isStarted() begins as false and the
// event file lies in a temporary folder.
class AdjustManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        _attribution = std::make_unique<Platform::Attribution>();
        AdjustManager::UseService(_attribution.get());
    }
    void TearDown() override {
        // Clears the manager's pointer while the service is still alive; the member is destroyed
        // after TearDown().
        AdjustManager::UseService(nullptr);
        // The configuration is static, so an empty one is put back to keep these tokens out of
        // later tests.
        ZintraConfig::SetConfig(ZintraConfig());
    }
    // A complete set of tokens. The first test removes one at a time, and the second uses it
    // whole.
    static std::map<std::string, std::string> Tokens() {
        return {{"adjustAppToken", "app0token000"},
                {"adjustEventShowInterstitial", "evtint"},
                {"adjustEventShowRewarded", "evtrew"},
                {"adjustEventCompleteRewarded", "evtcom"}};
    }
    Framework::Testing::TempDataDir _data;
    std::unique_ptr<Platform::Attribution> _attribution;
};

TEST_F(AdjustManagerTest, EachMissingTokenIsAConfigurationError) {
    for (const char* missing : {"adjustAppToken", "adjustEventShowInterstitial", "adjustEventShowRewarded", "adjustEventCompleteRewarded"}) {
        auto values = Tokens();
        values.erase(missing);
        ZintraConfig::SetConfig(ZintraConfig::FromValues(values));
        try {
            AdjustManager::Init();
            // Reached only when Init() did not throw. It records the failure and lets the loop go
            // on to the next token.
            ADD_FAILURE() << "no error without " << missing;
        } catch (const ZintraSdkError& e) {
            // The text is compared character for character, so it must match the thrown message
            // exactly as it stands.
            EXPECT_STREQ(e.what(), "You mush config Adjust in ZintraConfig class");
        }
        // The tokens have to be checked before the service starts, so a refused configuration
        // leaves it stopped.
        EXPECT_FALSE(_attribution->isStarted()) << missing;
    }
}

TEST_F(AdjustManagerTest, AConfiguredServiceStartsInProductionAndSendsTheAdvertTokens) {
    ZintraConfig::SetConfig(ZintraConfig::FromValues(Tokens()));
    Platform::LogCapture log;
    AdjustManager::Init();
    EXPECT_TRUE(log.Contains("AdjustManager Init"));
    // The app token must stay out of the log, and the last check asks the same of the event file.
    EXPECT_FALSE(log.Contains("app0token000"));
    ASSERT_TRUE(_attribution->isStarted());
    AdjustManager::ShowInterstitial();
    AdjustManager::ShowRewarded();
    AdjustManager::CompleteRewarded();
    const std::string file = FileText(Platform::Attribution::FilePath());
    EXPECT_NE(file.find(R"("environment":"production")"), std::string::npos);
    // Compares positions in the file to show that the three events were written in the order of
    // the calls.
    const size_t a = file.find(R"("token":"evtint")"), b = file.find(R"("token":"evtrew")"), c = file.find(R"("token":"evtcom")");
    ASSERT_NE(a, std::string::npos);
    ASSERT_NE(b, std::string::npos);
    ASSERT_NE(c, std::string::npos);
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_EQ(file.find("app0token000"), std::string::npos);
}

// A logger that is also a component, so it can sit on a game object and be found there. The
// recorders write to one shared journal, which makes the order between them visible. The journal
// pointer must be set before the first call.
struct Recorder final : Engine::Component, ILogger {
    std::vector<std::string>* journal = nullptr;
    std::string name;
    void Log(std::string_view eventName, const KeyValues& parameters) override {
        // Counts keys and values separately, so two pairs are recorded as 4.
        journal->push_back(name + ":" + std::string(eventName) + ":" + std::to_string(parameters.size()));
    }
    void LogAdRevenue(std::string_view source, double, std::string_view, const KeyValues&) override {
        journal->push_back(name + ":revenue:" + std::string(source));
    }
};

TEST(ZintraLoggerTest, ForwardsToTheLoggersOfItsObjectThenToAddedOnesInOrder) {
    Framework::Testing::TempDataDir data;
    // Scenes and their registry are static; clearing both gives the test a single known active
    // scene.
    Engine::SceneManager::UnloadAll();
    Engine::SceneManager::ClearRegistry();
    Engine::SceneManager::Register("Main", 0, [](Engine::Scene&) {});
    Engine::SceneManager::LoadScene("Main");
    {
        Engine::Application app(std::make_unique<Engine::NullBackend>());
        std::vector<std::string> journal;
        // Built detached, so every logger is on the object when ZintraLogger wakes up.
        std::unique_ptr<Engine::GameObject> owned = Engine::GameObject::Create("ZintraLogger");
        // The reference stays good after owned is moved into the scene, because the move hands
        // over the pointer and not the object.
        Engine::GameObject& go = *owned;
        auto& a = go.AddComponent<Recorder>();
        a.journal = &journal, a.name = "a";
        auto& b = go.AddComponent<Recorder>();
        b.journal = &journal, b.name = "b";
        go.AddComponent<ZintraLogger>();
        // Joining the active scene is what wakes the components, and ZintraLogger then picks up a
        // and b from its own object.
        Engine::SceneManager::ActiveScene()->AddRoot(std::move(owned));
        ZintraLogger* logger = ZintraLogger::Instance();
        ASSERT_NE(logger, nullptr);
        Engine::GameObject& other = Engine::SceneManager::ActiveScene()->CreateRoot("Other");
        auto& c = other.AddComponent<Recorder>();
        c.journal = &journal, c.name = "c";
        // This recorder is on another object, so it takes part only because it is added by hand,
        // and it comes after a and b.
        logger->AddLogger(c);

        Platform::LogCapture log;
        logger->Log("shop_open", {"coins", 120, "tab", "hats"});
        logger->LogAdRevenue("mediation", 0.01, "USD", {});
        EXPECT_TRUE(log.Contains(R"(ZintraLogger: eventName=shop_open, params=["coins",120,"tab","hats"])"));
        // The journal shows that a call reaches a, b and c before the next call begins, and that
        // revenue takes the same route as events.
        EXPECT_EQ(journal, (std::vector<std::string>{"a:shop_open:4", "b:shop_open:4", "c:shop_open:4", "a:revenue:mediation",
                                                     "b:revenue:mediation", "c:revenue:mediation"}));
    }
    Engine::SceneManager::UnloadAll();
}

TEST(FirebaseLoggerTest, ParametersKeepTheirKindsInTheAnalyticsRecord) {
    Framework::Testing::TempDataDir data;
    FirebaseLogger logger;
    // The cast to int64_t makes the shift happen in 64 bits; 1 shifted by 40 is 1099511627776, too
    // large for a 32-bit int. 0.25 has an exact binary form, so it prints without rounding digits.
    // The bool is the exception among the kinds: it is expected as the text "True".
    logger.Log("dress_up", {"item", "hat_07", "count", 3, "big", int64_t{1} << 40, "ratio", 0.25f, "won", true});
    const std::string file = FileText(Platform::Analytics::FilePath());
    EXPECT_NE(file.find(R"("params":{"item":"hat_07","count":3,"big":1099511627776,"ratio":0.25,"won":"True"})"), std::string::npos)
        << file;
}

}  // namespace
}  // namespace Zintra::Sdk
