/*
 * Exercises RemoteConfig end to end, with real HTTP requests to a loopback server, a real
 * preference store on disk and a clock that moves when a test moves it. A test sets the server's
 * next answer with Serve, builds a config with Make, runs a request to its end with Fetch, then
 * checks the typed reads, the stored values, the log and the number of requests the server saw.
 * Answers and the hit count are shared with the server's handlers under one mutex. A second config
 * built on the same store plays the part of the next run of the game.
 */
#include "platform/remoteconfig/remote_config.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/main_thread_queue.h"
#include "platform/core/settings.h"
#include "platform/http/http_client.h"
#include "platform/http/test_server.h"
#include "platform/prefs/pref_store.h"

namespace Platform {
namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Testing::PollUntil;
using Testing::TestServer;

// A real loopback server whose /config answer the test sets, a real preference store in a temp
// folder and a real HTTP client; the test runs the frames (Poll and the main-thread queue).
class RemoteConfigTest : public ::testing::Test {
protected:
    // Settings, the main-thread queue and the clock are process-wide, so they are brought to a
    // known state before the test uses them. The clock starts at 20000 days and stands still,
    // which makes interval checks depend on Clock::Advance alone.
    void SetUp() override {
        static std::atomic<int> s_counter{0};
        // The process id separates test processes running side by side, and the counter separates
        // the tests within one process, so no two share a database file.
        _dir = fs::temp_directory_path() / ("cc-remoteconfig-" + std::to_string(::getpid()) + "-" + std::to_string(s_counter++));
        fs::create_directories(_dir);
        _prefs = std::make_unique<PrefStore>(_dir / "prefs.sqlite3");
        Settings::Clear();
        MainThreadQueue::Main().Drain();
        Clock::SetVirtual(Clock::TimePoint(std::chrono::hours(24 * 20000)));

        // The handler runs on a server thread while the test body runs on the main one, hence the
        // lock around the answer and the count.
        _server.server().Get("/config", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(_mutex);
            ++_hits;
            res.status = _status;
            res.set_content(_body, "application/json");
        });
        // Holds its answer back until the gate opens, which gives a request that stays pending for
        // the time-out and destruction tests. It neither counts a hit nor looks at what Serve set.
        _server.server().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            _server.gate().Wait();
            res.set_content("{}", "application/json");
        });
        ASSERT_TRUE(_server.Start());
        Settings::Set("remoteConfig.url", _server.Url("/config"));
    }
    // The store is released before its folder is removed, so the database is no longer in use by
    // then. Configs are locals of the test bodies and are already gone, as they must be, since
    // they refer to the store and the client.
    void TearDown() override {
        _server.Stop();
        MainThreadQueue::Main().Drain();
        Settings::Clear();
        Clock::Reset();
        _prefs.reset();
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing, so leftovers in the
        // temp folder do not fail a test.
        fs::remove_all(_dir, ec);
    }

    // Status and body change under one lock, so a request cannot see the new status with the old
    // body.
    void Serve(int status, std::string body) {
        std::lock_guard lock(_mutex);
        _status = status;
        _body = std::move(body);
    }
    int hits() {
        std::lock_guard lock(_mutex);
        return _hits;
    }

    // The default interval of 0 makes each Fetch issue a real request; tests of the interval pass
    // their own value.
    std::unique_ptr<RemoteConfig> Make(int64_t intervalMs = 0, int64_t timeoutMs = 5000) {
        auto rc = std::make_unique<RemoteConfig>(_http, *_prefs);
        rc->setSettings({intervalMs, timeoutMs});
        return rc;
    }

    // One fetch-and-activate, run to its completion through bounded frames.
    std::optional<bool> Fetch(RemoteConfig& rc) {
        // Three outcomes are kept apart: true, false, and empty when no completion ran within 10
        // seconds. An empty result equals neither true nor false, so a lost completion fails the
        // caller's check.
        std::optional<bool> result;
        rc.FetchAndActivate([&](bool ok) { result = ok; });
        EXPECT_FALSE(result.has_value());   // never inside the call
        // Both routes are served on each frame, because a completion arrives from the HTTP client
        // when a request was made and from the main-thread queue otherwise.
        PollUntil(_http, [&] { return result.has_value(); }, 10s, [] { MainThreadQueue::Main().Drain(); });
        return result;
    }

    fs::path _dir;
    std::unique_ptr<PrefStore> _prefs;
    HttpClient _http;
    TestServer _server;
    // Guards _status, _body and _hits.
    std::mutex _mutex;
    int _status = 200;
    std::string _body = "{}";
    int _hits = 0;
};

TEST_F(RemoteConfigTest, ASuccessfulFetchActivatesTheValuesOverTheDefaults) {
    Serve(200, R"({"winConditionPoint":"15","enableTutorial":false,"giftFallTimeShowStart":42.5,"blockAdsStr":"a, b"})");
    auto rc = Make();
    rc->SetDefaults({{"winConditionPoint", "10"}, {"resultCoinWin", "80"}});
    EXPECT_EQ(rc->GetInt64("winConditionPoint"), 10);
    EXPECT_EQ(rc->GetSource("winConditionPoint"), RemoteConfigSource::Default);

    // ASSERT rather than EXPECT, since the reads below mean nothing if the values were not
    // activated.
    ASSERT_EQ(Fetch(*rc), true);
    EXPECT_EQ(rc->GetString("winConditionPoint"), "15");
    EXPECT_EQ(rc->GetInt64("winConditionPoint"), 15);
    EXPECT_EQ(rc->GetSource("winConditionPoint"), RemoteConfigSource::Remote);
    EXPECT_EQ(rc->GetString("enableTutorial"), "false");   // a flag kept as its JSON text
    bool valid = true;
    EXPECT_FALSE(rc->GetBool("enableTutorial", &valid));
    EXPECT_TRUE(valid);
    EXPECT_EQ(rc->GetDouble("giftFallTimeShowStart"), 42.5);
    EXPECT_EQ(rc->GetString("blockAdsStr"), "a, b");
    // The answer did not contain this key, so its default of 80 still shows through.
    EXPECT_EQ(rc->GetInt64("resultCoinWin"), 80);
    EXPECT_EQ(rc->GetSource("resultCoinWin"), RemoteConfigSource::Default);
    EXPECT_EQ(rc->GetSource("nothing"), RemoteConfigSource::Static);
    EXPECT_EQ(rc->GetString("nothing"), "");
    // The list is the union of both layers without duplicates: winConditionPoint has a default and
    // a remote value, yet appears once.
    EXPECT_EQ(rc->Keys(), (std::vector<std::string>{"blockAdsStr", "enableTutorial", "giftFallTimeShowStart",
                                                    "resultCoinWin", "winConditionPoint"}));
}

TEST_F(RemoteConfigTest, ActivatedValuesAreServedInTheNextRunBeforeAnyFetch) {
    Serve(200, R"({"a":"15","b":"x y"})");
    {
        auto rc = Make();
        ASSERT_EQ(Fetch(*rc), true);
    }
    // Parsed objects are compared, so key order and spacing in the stored text do not matter.
    EXPECT_EQ(nlohmann::json::parse(_prefs->GetString("remoteConfig.activated")), nlohmann::json::parse(R"({"a":"15","b":"x y"})"));

    auto nextRun = Make();
    EXPECT_EQ(nextRun->GetString("a"), "15");
    EXPECT_EQ(nextRun->GetSource("b"), RemoteConfigSource::Remote);
    // Still the one request of the first run: the second config got its values from the store.
    EXPECT_EQ(hits(), 1);
}

TEST_F(RemoteConfigTest, AFailedFetchKeepsTheActiveValuesAndTheStoredOnes) {
    struct Case {
        const char* label;
        int status;
        const char* body;
        const char* path;
        const char* logged;
    } cases[] = {
        {"HTTP 500", 500, R"({"a":"evil"})", "/config", "HTTP status 500"},
        {"garbage body", 200, "<html>oops</html>", "/config", "invalid JSON"},
        {"empty body", 200, "", "/config", "invalid JSON"},
        {"not an object", 200, R"(["a","b"])", "/config", "not a JSON object"},
        {"null value", 200, R"({"a":null})", "/config", "\"a\""},
        {"object value", 200, R"({"a":"ok","b":{"c":"d"}})", "/config", "\"b\""},
        {"array value", 200, R"({"a":["x"]})", "/config", "\"a\""},
        {"time-out", 200, "{}", "/slow", "timed out"},
    };
    Serve(200, R"({"a":"15"})");
    // With an interval of 0 each case below reaches the server, and 300 ms keeps the time-out case
    // short.
    auto rc = Make(0, 300);
    ASSERT_EQ(Fetch(*rc), true);
    const std::string stored = _prefs->GetString("remoteConfig.activated");

    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A new capture for each case, so a message logged by one cannot satisfy the check of the
        // next.
        LogCapture log;
        Serve(c.status, c.body);
        Settings::Set("remoteConfig.url", _server.Url(c.path));
        EXPECT_EQ(Fetch(*rc), false);
        // The object case matters most here: its "a" is valid text, but the bad "b" beside it must
        // refuse the whole answer, so "a" stays 15 and does not become "ok".
        EXPECT_EQ(rc->GetString("a"), "15");
        EXPECT_EQ(rc->GetSource("a"), RemoteConfigSource::Remote);
        EXPECT_EQ(rc->GetSource("b"), RemoteConfigSource::Static);   // nothing of a refused answer
        // The raw text is compared this time: a failed fetch must not touch the stored values.
        EXPECT_EQ(_prefs->GetString("remoteConfig.activated"), stored);
        EXPECT_TRUE(log.Contains(c.logged)) << log.text();
    }
}

TEST_F(RemoteConfigTest, StoredValuesOfAnEarlierRunAreServedWhenTheFetchFails) {
    // Writes the store directly, as if an earlier run had activated 7, so no successful fetch is
    // needed first.
    _prefs->SetString("remoteConfig.activated", R"({"a":"7"})");
    Serve(500, "");
    auto rc = Make();
    rc->SetDefaults({{"a", "1"}});
    EXPECT_EQ(rc->GetString("a"), "7");
    EXPECT_EQ(Fetch(*rc), false);
    EXPECT_EQ(rc->GetInt64("a"), 7);
    EXPECT_EQ(rc->GetSource("a"), RemoteConfigSource::Remote);
}

TEST_F(RemoteConfigTest, UnreadableStoredValuesGiveTheDefaultsUntilAFetchSucceeds) {
    _prefs->SetString("remoteConfig.activated", "\x01garbage{");
    // Capturing starts before the config exists, so a line logged during construction is seen too.
    LogCapture log;
    auto rc = Make();
    rc->SetDefaults({{"a", "1"}});
    EXPECT_EQ(rc->GetString("a"), "1");
    EXPECT_TRUE(log.Contains("stored values are unreadable"));
    Serve(200, R"({"a":"2"})");
    ASSERT_EQ(Fetch(*rc), true);
    EXPECT_EQ(rc->GetString("a"), "2");
    // The successful fetch has replaced the unreadable text, so the next run can read it.
    EXPECT_EQ(nlohmann::json::parse(_prefs->GetString("remoteConfig.activated")), nlohmann::json::parse(R"({"a":"2"})"));
}

TEST_F(RemoteConfigTest, AFetchWithinTheMinimumIntervalMakesNoRequest) {
    Serve(200, R"({"a":"1"})");
    auto rc = Make(3600 * 1000);
    ASSERT_EQ(Fetch(*rc), true);
    EXPECT_EQ(hits(), 1);

    Serve(200, R"({"a":"2"})");
    // 59 of 60 minutes have passed, so the new answer on the server is not asked for and "1" stays
    // active.
    Clock::Advance(std::chrono::minutes(59));
    EXPECT_EQ(Fetch(*rc), true);   // served from the cache
    EXPECT_EQ(hits(), 1);
    EXPECT_EQ(rc->GetString("a"), "1");

    // The interval also holds for the next run, through the stored fetch time.
    auto nextRun = Make(3600 * 1000);
    EXPECT_EQ(Fetch(*nextRun), true);
    EXPECT_EQ(hits(), 1);

    // Now 61 minutes after the only request. The cached answers at minute 59 did not restart the
    // interval; had they done so, its age would be 2 minutes and no request would follow.
    Clock::Advance(std::chrono::minutes(2));
    EXPECT_EQ(Fetch(*rc), true);
    EXPECT_EQ(hits(), 2);
    EXPECT_EQ(rc->GetString("a"), "2");
}

TEST_F(RemoteConfigTest, AFailedFetchDoesNotStartTheInterval) {
    Serve(500, "");
    auto rc = Make(3600 * 1000);
    EXPECT_EQ(Fetch(*rc), false);
    // The clock has not moved since the failure, yet with an interval of one hour the second call
    // still reaches the server.
    Serve(200, R"({"a":"1"})");
    EXPECT_EQ(Fetch(*rc), true);
    EXPECT_EQ(hits(), 2);
    EXPECT_EQ(rc->GetString("a"), "1");
}

TEST_F(RemoteConfigTest, SettingsComeFromTheGameSettingsUntilSetInCode) {
    auto rc = std::make_unique<RemoteConfig>(_http, *_prefs);
    EXPECT_EQ(rc->settings().minimumFetchIntervalMs, 12 * 3600 * 1000);
    EXPECT_EQ(rc->settings().fetchTimeoutMs, 60 * 1000);
    // Set after the config was built and still picked up, so the settings are looked up on
    // reading. Fractions of a second count: 1.5 gives 1500 ms and 0.3 gives 300 ms.
    Settings::Set("remoteConfig.minimumFetchInterval", "1.5");
    Settings::Set("remoteConfig.fetchTimeout", "0.3");
    EXPECT_EQ(rc->settings().minimumFetchIntervalMs, 1500);
    EXPECT_EQ(rc->settings().fetchTimeoutMs, 300);

    // The time-out from the settings reaches the request.
    Settings::Set("remoteConfig.url", _server.Url("/slow"));
    // Real time is measured, because Clock is virtual here. The 5-second bound lies well above the
    // 0.3 s set and far below the default of 60 s.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Fetch(*rc), false);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);

    // From here the values set in code win, although 1.5 and 0.3 are still in the settings.
    rc->setSettings({1000, 10000});
    EXPECT_EQ(rc->settings().minimumFetchIntervalMs, 1000);
    EXPECT_EQ(rc->settings().fetchTimeoutMs, 10000);
}

TEST_F(RemoteConfigTest, WithoutAUrlEveryFetchFailsAtOnceWithALogLine) {
    Settings::Set("remoteConfig.url", "");
    LogCapture log;
    auto rc = Make();
    std::optional<bool> result;
    rc->FetchAndActivate([&](bool ok) { result = ok; });
    EXPECT_FALSE(result.has_value());
    // One drain without any HTTP poll must be enough, as no request was made.
    MainThreadQueue::Main().Drain();
    EXPECT_EQ(result, false);
    EXPECT_TRUE(log.Contains("remoteConfig.url"));
    EXPECT_EQ(hits(), 0);
}

TEST_F(RemoteConfigTest, CallsDuringAFetchJoinIt) {
    Serve(200, R"({"a":"1"})");
    auto rc = Make();
    int oks = 0;
    for (int i = 0; i < 3; ++i) rc->FetchAndActivate([&](bool ok) { oks += ok ? 1 : 0; });
    // Waits for three successful completions; the single hit below shows that they shared one
    // request.
    PollUntil(_http, [&] { return oks == 3; }, 10s, [] { MainThreadQueue::Main().Drain(); });
    EXPECT_EQ(oks, 3);
    EXPECT_EQ(hits(), 1);
}

TEST_F(RemoteConfigTest, ADestroyedConfigRunsNoCompletion) {
    // Covers both places where a completion can be waiting when its config dies: an HTTP request
    // in flight, and a task already posted to the main-thread queue.
    Settings::Set("remoteConfig.url", _server.Url("/slow"));
    int calls = 0;
    {
        auto inFlight = Make();
        inFlight->FetchAndActivate([&](bool) { ++calls; });
        _http.Poll();
    }
    {
        Settings::Set("remoteConfig.url", "");
        auto posted = Make();
        posted->FetchAndActivate([&](bool) { ++calls; });   // its answer waits in the queue
    }
    // Opened after both configs are gone, so a late answer gets its chance to do harm.
    _server.gate().Open();
    // The condition is never true, so the frames run for the full 200 ms.
    PollUntil(_http, [] { return false; }, 200ms, [] { MainThreadQueue::Main().Drain(); });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(_http.pendingCount(), 0u);
}

TEST_F(RemoteConfigTest, TypedReadsConvertOrReportThatTheyCannot) {
    struct Case {
        const char* text;
        std::optional<int64_t> asInt;
        std::optional<double> asDouble;
        std::optional<bool> asBool;
    } cases[] = {
        {"42", 42, 42.0, std::nullopt},
        {"-7", -7, -7.0, std::nullopt},
        {"0", 0, 0.0, false},
        {"1", 1, 1.0, true},
        {"4.5", std::nullopt, 4.5, std::nullopt},
        {"1e3", std::nullopt, 1000.0, std::nullopt},
        {"9223372036854775807", INT64_MAX, 9223372036854775807.0, std::nullopt},
        {"9223372036854775808", std::nullopt, 9223372036854775808.0, std::nullopt},
        {"true", std::nullopt, std::nullopt, true},
        {"TRUE", std::nullopt, std::nullopt, true},
        {"Yes", std::nullopt, std::nullopt, true},
        {"off", std::nullopt, std::nullopt, false},
        {"F", std::nullopt, std::nullopt, false},
        {"", std::nullopt, std::nullopt, std::nullopt},
        {" 1", std::nullopt, std::nullopt, std::nullopt},
        {"1 ", std::nullopt, std::nullopt, std::nullopt},
        {"+1", std::nullopt, std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt, std::nullopt},
        {"1e999", std::nullopt, std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt, std::nullopt},
    };
    auto rc = Make();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        // Defaults go through the same typed reads as remote values, so the table needs no server.
        rc->SetDefaults({{"k", c.text}});
        bool valid = false;
        const int64_t i = rc->GetInt64("k", &valid);
        // The flag tells a real zero from a failed conversion: "0" and "" both read as 0, but just
        // the first is valid. At the limit, 9223372036854775807 is still an integer, while one
        // more converts as a double alone.
        EXPECT_EQ(valid, c.asInt.has_value());
        EXPECT_EQ(i, c.asInt.value_or(0));
        const double d = rc->GetDouble("k", &valid);
        EXPECT_EQ(valid, c.asDouble.has_value());
        EXPECT_EQ(d, c.asDouble.value_or(0.0));
        const bool b = rc->GetBool("k", &valid);
        EXPECT_EQ(valid, c.asBool.has_value());
        EXPECT_EQ(b, c.asBool.value_or(false));
    }
    // Starts as true, so the check below proves that the read of an unknown key wrote false.
    bool valid = true;
    EXPECT_EQ(rc->GetInt64("absent", &valid), 0);
    EXPECT_FALSE(valid);
}

}  // namespace
}  // namespace Platform
