/*
 * Runs the client against a local LogServer while engine frames are stepped by hand, then checks
 * which URLs arrived, in what order and at what game time. A test first gives the server a rule
 * that maps a request target to a Reply, then calls Start, which builds a new engine and client.
 * RunUntil and RunFor advance the frames that carry requests, answers and delays. The client reads
 * its settings, token and version once, when it is created, so a test must set them before Start.
 * Those values are process-wide, and the fixture resets them around each test.
 */
#include "sdk/log/zintra_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "framework/persistence/persistence_test_support.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/prefs/pref_store.h"
#include "sdk/config/app_utils.h"
#include "sdk/config/sdk_state.h"
#include "sdk/config/zintra_config.h"
#include "sdk/log/log_test_support.h"

namespace Zintra::Sdk {
namespace {

using Testing::EngineRun;
using Testing::Hit;
using Testing::IsSession;
using Testing::LogServer;
using Testing::Reply;
using Testing::SessionOk;

// The server address, token and version are in place before any client exists. Nothing runs until
// a test calls Start, and a test may call it several times to imitate several runs of the game.
class ZintraLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Settings::Clear();
        Platform::Settings::Set(ZintraLog::BASE_URL_SETTING, server.BaseUrl());
        // Prefix has "demo" written into its path, and this token also turns on the traffic lines
        // that several tests look for in the log.
        UseToken("demo");
        SdkState::Current() = SdkState{};
        AppUtils::setVersionText("1.1");
        // Client ids are drawn from Engine::Random, so a fixed seed makes them repeatable.
        Engine::Random::InitState(7);
    }
    void TearDown() override {
        // The engine and its client go first, while the server is still up. Held answers are then
        // let go before the server stops.
        run.reset();
        server.Release();
        server.Stop();
        Platform::Settings::Clear();
        ZintraConfig::SetConfig(ZintraConfig());
        AppUtils::setVersionText("1.1");
        SdkState::Current() = SdkState{};
    }

    void UseToken(const std::string& token) { ZintraConfig::SetConfig(ZintraConfig::FromValues({{"appToken", token}})); }

    // A new run of the game: a fresh engine and the client created by Init.
    ZintraLog& Start(bool settle = true) {
        // The old run must end before the new one is built: while a client is alive, Init returns
        // without creating another.
        run.reset();
        run = std::make_unique<EngineRun>();
        ZintraLog::Init();
        // Without settling, the session request is still unanswered when Start returns, which is
        // what a test of a held answer needs.
        if (settle) run->Settle(&server);
        ZintraLog* log = ZintraLog::Instance();
        EXPECT_NE(log, nullptr);
        return *log;
    }
    // Fits only the "demo" token and the original base path, and needs a live client. Tests that
    // use another token or a redirect write the path out themselves.
    std::string Prefix(const std::string& kind) { return "/log/v1/" + kind + "/demo/" + ZintraLog::Instance()->clientId(); }
    bool Sessioned() { return ZintraLog::Instance() && ZintraLog::Instance()->sessionId().has_value(); }

    Framework::Testing::TempDataDir data;
    LogServer server;
    std::unique_ptr<EngineRun> run;
};

TEST_F(ZintraLogTest, TheClientIdIsMadeOnceStoredAndKeptAcrossRuns) {
    server.Respond([](const std::string&) { return SessionOk(); });
    // Kept as a copy, because the second Start destroys the client that owns the string.
    const std::string first = Start().clientId();
    EXPECT_EQ(first.size(), static_cast<size_t>(ZintraLog::CLIENT_ID_LENGTH));
    EXPECT_TRUE(std::all_of(first.begin(), first.end(), [](char c) { return ZintraLog::CHARS.find(c) != std::string_view::npos; }));
    EXPECT_EQ(Platform::PrefStore::Main().GetString(ZintraLog::CLIENT_ID), first);

    Platform::PrefStore::Main().Close();   // the end of the run
    Engine::Random::InitState(99);         // another seed would make another id
    // The new client finds the stored id and makes none, so the changed seed has no effect.
    EXPECT_EQ(Start().clientId(), first);
}

TEST_F(ZintraLogTest, TheSessionStartCarriesTheVersionNumberAndThePlatform) {
    // 1.12 gives 12, and with abTestId 3 it gives 12 * 1000 + 3 = 12003. "7" has no minor part, so
    // the client reports an error and sends 1.
    struct Case {
        const char* version;
        int abTestId;
        const char* query;
    } cases[] = {
        {"1.12", -1, "?version=_i12&platform=_i4"},
        {"1.12", 3, "?version=_i12003&platform=_i4"},
        {"7", -1, "?version=_i1&platform=_i4"},
    };
    server.Respond([](const std::string&) { return SessionOk(); });
    for (const auto& c : cases) {
        AppUtils::setVersionText(c.version);
        SdkState::Current().abTestId = c.abTestId;
        // Must exist before Start, since the version error is logged while the client is being
        // created.
        Platform::LogCapture log;
        ZintraLog& zlog = Start();
        const auto sessions = server.HitsStartingWith("/log/v1/session_start/");
        ASSERT_FALSE(sessions.empty());
        // One server serves all the cases and keeps the earlier hits, so the newest one belongs to
        // this case.
        EXPECT_EQ(sessions.back().target, "/log/v1/session_start/demo/" + zlog.clientId() + c.query) << c.version;
        if (std::string(c.version) == "7") {
            EXPECT_TRUE(log.Contains("Version Code format invalid"));
        }
    }
}

TEST_F(ZintraLogTest, ASessionThatFailsInAnyWayIsRetriedEveryFiveSecondsOfGameTime) {
    // Makes the held answer of the last case fail by time-out instead of leaving its request open.
    Platform::Settings::Set("http.totalTimeout", "1");
    // The first case carries a readable body with a session id, so only its HTTP status can make
    // it fail. The redirect to the current base has a trailing slash, which checks that the
    // comparison ignores it.
    struct Case {
        const char* what;
        Reply failure;
    } cases[] = {
        {"HTTP 500", {500, R"({"status":0,"sessionId":"x"})", false}},
        {"garbage body", {200, "<html>busy</html>", false}},
        {"unknown status", {200, R"({"status":7,"sessionId":"x"})", false}},
        {"OK without id", {200, R"({"status":0})", false}},
        {"redirect to nowhere", {200, R"({"status":1,"baseUrl":"ftp://elsewhere"})", false}},
        {"redirect to where it is", {200, R"({"status":1,"baseUrl":")" + server.BaseUrl("/log/v1/") + R"("})", false}},
        {"no answer", {200, "", true}},
    };
    for (const auto& c : cases) {
        int sessionCalls = 0;
        server.Respond([&](const std::string& target) {
            if (!IsSession(target)) return Reply{};
            // The first two attempts of each case fail and the third succeeds, which gives two
            // waits to measure.
            return ++sessionCalls <= 2 ? c.failure : SessionOk();
        });
        Start();
        // Two waits take about 10 seconds of game time, so 20 leaves room.
        ASSERT_TRUE(run->RunUntil([&] { return Sessioned(); }, 20, &server)) << c.what;
        const auto sessions = server.HitsStartingWith("/log/v1/session_start/");
        ASSERT_GE(sessions.size(), 3u) << c.what;
        const size_t n = sessions.size();
        // Only the last three hits are this case's own attempts; the server still holds those of
        // earlier cases. With n = 3 the loop compares hits 1 and 0, then 2 and 1.
        for (size_t i = n - 2; i < n; ++i) {
            const float gap = sessions[i].gameTime - sessions[i - 1].gameTime;
            // The wait begins after the failure has been read, so a gap is never shorter than 5
            // seconds; the extra 0.2 allows for the frames around the request.
            EXPECT_GE(gap, 5.0f) << c.what;
            EXPECT_LE(gap, 5.2f) << c.what;
        }
        EXPECT_EQ(*ZintraLog::Instance()->sessionId(), "s-1") << c.what;
    }
}

TEST_F(ZintraLogTest, RetriesStandStillWhileTheTimeScaleIsZero) {
    server.Respond([](const std::string& target) { return IsSession(target) ? Reply{500, "", false} : Reply{}; });
    // Settling lets the first attempt fail, so the retry delay is already running when time is
    // stopped.
    Start();
    Engine::Time::setTimeScale(0);
    // Ten seconds would be enough for another attempt if the delay followed real time.
    for (int i = 0; i < 200; ++i) run->Step(&server);   // 10 s of real time
    EXPECT_EQ(server.HitsStartingWith("/log/v1/session_start/").size(), 1u);
    Engine::Time::setTimeScale(1);
    // Long enough for one 5-second wait and too short for two, so exactly one more attempt is
    // expected.
    run->RunFor(5.2f, &server);
    EXPECT_EQ(server.HitsStartingWith("/log/v1/session_start/").size(), 2u);
}

TEST_F(ZintraLogTest, ARedirectMovesTheSessionAndEveryLaterRecordToTheNewBase) {
    const std::string moved = server.BaseUrl("/moved/v1");
    // One server plays both bases and tells them apart by path. Only the new base grants a
    // session, so reaching one proves that the redirect was followed.
    server.Respond([&](const std::string& target) {
        if (target.rfind("/log/v1/session_start/", 0) == 0) return Reply{200, R"({"status":1,"baseUrl":")" + moved + R"("})", false};
        if (target.rfind("/moved/v1/session_start/", 0) == 0) return SessionOk("moved-session");
        return Reply{};
    });
    Start();
    ASSERT_TRUE(run->RunUntil([&] { return Sessioned(); }, 2, &server));
    EXPECT_EQ(ZintraLog::Instance()->baseUrl(), moved);
    // Made after the move, because a record's URL takes the base in use when the record is made.
    ZintraLog::Log("after_move", {"n", 1});
    run->RunFor(0.5f, &server);
    const auto hits = server.hits();
    // Session start, redirected session start and one record. A repeated start or a second copy of
    // the record would change the count.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[1].target.rfind("/moved/v1/session_start/demo/", 0), 0u);
    EXPECT_LT(hits[1].gameTime - hits[0].gameTime, 0.2f);   // on the next frame, with no 5-second wait
    EXPECT_EQ(hits[2].target, "/moved/v1/log/demo/" + ZintraLog::Instance()->clientId() + "/after_move?n=_i1");
}

TEST_F(ZintraLogTest, RecordsQueuedBeforeTheSessionAreSentInOrderOneAfterTheOther) {
    int sessionCalls = 0;
    server.Respond([&](const std::string& target) {
        // The failed first attempt leaves about 5 seconds without a session, in which the three
        // records are queued.
        if (IsSession(target)) return ++sessionCalls == 1 ? Reply{500, "", false} : SessionOk();
        return Reply{};
    });
    Platform::LogCapture log;
    Start();
    ZintraLog::Log("first", {"i", 1});
    ZintraLog::Log("second", {"i", 2});
    ZintraLog::Log("third", {"i", 3});
    EXPECT_EQ(ZintraLog::Instance()->pendingRequests().size(), 3u);
    EXPECT_TRUE(log.Contains("add queue: " + server.BaseUrl() + "/log/demo/"));
    // An empty queue is not enough: ProcessPending takes a record out before sending it, so the
    // last one may still be in flight.
    ASSERT_TRUE(run->RunUntil([&] { return Sessioned() && ZintraLog::Instance()->pendingRequests().empty() &&
                                           !ZintraLog::Instance()->processPending(); },
                              10, &server));
    // Further frames would show a record that was sent twice.
    run->RunFor(0.5f, &server);
    const auto records = server.HitsStartingWith(Prefix("log"));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].target, Prefix("log") + "/first?i=_i1");
    EXPECT_EQ(records[1].target, Prefix("log") + "/second?i=_i2");
    EXPECT_EQ(records[2].target, Prefix("log") + "/third?i=_i3");
    // One at a time: each waits for the answer of the one before it, which takes a frame.
    EXPECT_LT(records[0].gameTime, records[1].gameTime);
    EXPECT_LT(records[1].gameTime, records[2].gameTime);
    EXPECT_TRUE(log.Contains("sessionId: s-1"));
    // The length is logged before the first record is taken out, hence 3.
    EXPECT_TRUE(log.Contains("queue: 3"));
}

TEST_F(ZintraLogTest, RecordsMadeWhileASlowSessionStartIsPendingWaitForItsAnswer) {
    server.Respond([](const std::string& target) {
        // The last field makes the server hold the answer until Release is called.
        return IsSession(target) ? Reply{200, R"({"status":0,"sessionId":"slow"})", true} : Reply{};
    });
    // No settling here, as the session answer is being held back.
    Start(false);
    ZintraLog::Log("early", {"n", 1});
    ZintraLog::Log("later", {"n", 2});
    for (int i = 0; i < 20; ++i) {   // a second of frames while the server sits on the answer
        // 20 frames of 0.05 s. The HTTP client is polled by hand between them, so time passes
        // without an answer.
        run->app().Frame(0.05);
        Platform::HttpClient::Main().Poll(1);
    }
    EXPECT_FALSE(Sessioned());
    EXPECT_EQ(ZintraLog::Instance()->pendingRequests().size(), 2u);
    // The session start is the only request so far; neither record was sent ahead of it.
    EXPECT_EQ(server.hits().size(), 1u);
    server.Release();
    ASSERT_TRUE(run->RunUntil([&] { return Sessioned() && ZintraLog::Instance()->pendingRequests().empty(); }, 5, &server));
    run->RunFor(0.3f, &server);
    const auto records = server.HitsStartingWith(Prefix("log"));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].target, Prefix("log") + "/early?n=_i1");
    EXPECT_EQ(records[1].target, Prefix("log") + "/later?n=_i2");
}

TEST_F(ZintraLogTest, TheQueryKeepsTypesEscapingAndOrderAndAnEmptyRecordHasNoQuestionMark) {
    server.Respond([](const std::string& target) { return IsSession(target) ? SessionOk() : Reply{}; });
    Start();
    // With a session open, the records below are sent directly and not through the queue.
    ASSERT_TRUE(run->RunUntil([&] { return Sessioned(); }, 2, &server));
    ZintraLog::Log("typed", {"a", 1, "b", "x y", "c", std::vector<int32_t>{1, 2}, "d", 0.5f, "e", true, "f", int64_t{7},
                             "g", std::vector<std::string>{"p q", "r"}});
    ZintraLog::Log("bare", {});
    ZintraLog::SetProperties({"level", 5});
    run->RunFor(0.3f, &server);
    // The three go out at once and may arrive in any order.
    const auto typed = server.HitsStartingWith(Prefix("log") + "/typed");
    const auto bare = server.HitsStartingWith(Prefix("log") + "/bare");
    const auto set = server.HitsStartingWith(Prefix("set"));
    ASSERT_EQ(typed.size(), 1u);
    ASSERT_EQ(bare.size(), 1u);
    ASSERT_EQ(set.size(), 1u);
    // Each value shows its type prefix, and plain text has none. In the text array every item is
    // escaped by itself, so "p q" becomes p%20q while the ";" between items stays.
    EXPECT_EQ(typed[0].target, Prefix("log") + "/typed?a=_i1&b=x%20y&c=_I1;2&d=_f0.5&e=_bTrue&f=_l7&g=_Sp%20q;r");
    EXPECT_EQ(bare[0].target, Prefix("log") + "/bare");
    EXPECT_EQ(set[0].target, Prefix("set") + "?level=_i5");
}

TEST_F(ZintraLogTest, AQueuedRecordThatKeepsFailingIsDroppedAfterItsSixthAttempt) {
    int sessionCalls = 0;
    server.Respond([&](const std::string& target) {
        // The failed first session start makes sure the record is queued with no attempt counted.
        if (IsSession(target)) return ++sessionCalls == 1 ? Reply{500, "", false} : SessionOk();
        return Reply{503, "", false};
    });
    Platform::LogCapture log;
    Start();
    ZintraLog::Log("doomed", {"k", 1});
    // 30 seconds covers the 5-second session retry and the five 2-second waits between six
    // attempts, about 15 in all.
    ASSERT_TRUE(run->RunUntil([&] { return log.Contains("discard log: "); }, 30, &server));
    // Several retry intervals more, to show that no seventh attempt follows the drop.
    run->RunFor(10, &server);
    const auto attempts = server.HitsStartingWith(Prefix("log") + "/doomed");
    ASSERT_EQ(attempts.size(), 6u);
    for (size_t i = 1; i < attempts.size(); ++i) {
        const float gap = attempts[i].gameTime - attempts[i - 1].gameTime;
        EXPECT_GE(gap, 2.0f);
        EXPECT_LE(gap, 2.2f);
    }
    EXPECT_TRUE(ZintraLog::Instance()->pendingRequests().empty());
}

TEST_F(ZintraLogTest, AFailedImmediateSendGoesToTheQueueForFiveMoreAttempts) {
    // HTTP 200 with a body that is not JSON still counts as a failed delivery.
    server.Respond([](const std::string& target) { return IsSession(target) ? SessionOk() : Reply{200, "not json", false}; });
    Platform::LogCapture log;
    Start();
    ASSERT_TRUE(run->RunUntil([&] { return Sessioned(); }, 2, &server));
    ZintraLog::Log("flaky", {});
    ASSERT_TRUE(run->RunUntil([&] { return log.Contains("discard log: "); }, 30, &server));
    run->RunFor(5, &server);
    // One direct send and five from the queue, because the record enters the queue with one
    // attempt already counted.
    EXPECT_EQ(server.HitsStartingWith(Prefix("log") + "/flaky").size(), 6u);
}

TEST_F(ZintraLogTest, ARecordThatFailsOnceIsDeliveredByTheQueue) {
    int calls = 0;
    server.Respond([&](const std::string& target) {
        if (IsSession(target)) return SessionOk();
        // Session requests return earlier, so `calls` counts records only: the direct send fails
        // and the queued one succeeds.
        return ++calls == 1 ? Reply{500, "", false} : Reply{};
    });
    Start();
    ASSERT_TRUE(run->RunUntil([&] { return Sessioned(); }, 2, &server));
    ZintraLog::Log("retry_me", {});
    run->RunFor(6, &server);
    EXPECT_EQ(server.HitsStartingWith(Prefix("log") + "/retry_me").size(), 2u);
    EXPECT_TRUE(ZintraLog::Instance()->pendingRequests().empty());
}

TEST_F(ZintraLogTest, GetPropertiesAnswersWithoutARequestBeforeTheSession) {
    // The session start keeps failing, so the client has no session when GetProperties is called.
    server.Respond([](const std::string&) { return Reply{500, "", false}; });
    Start();
    std::optional<GetPropertiesResponse<nlohmann::json>> got;
    int calls = 0;
    ZintraLog::GetProperties<nlohmann::json>([&](auto answer) { got = std::move(answer), ++calls; }, {"a"});
    // No frame has run since the call, so the callback must have been invoked inside GetProperties
    // itself.
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->status, 1);
    EXPECT_EQ(got->message, "Session null. Call Start first");
    EXPECT_TRUE(server.HitsStartingWith("/log/v1/get/").empty());
}

TEST_F(ZintraLogTest, GetPropertiesAsksForTheEscapedKeysAndReadsTheClientData) {
    server.Respond([](const std::string& target) {
        if (IsSession(target)) return SessionOk();
        return Reply{200, R"({"status":0,"clientData":{"level":"5"}})", false};
    });
    Platform::LogCapture log;
    Start();
    ASSERT_TRUE(run->RunUntil([&] { return Sessioned(); }, 2, &server));
    int calls = 0;
    // With no keys the callback is dropped unused, so `calls` stays 0 and the wait below can end
    // only through the second call.
    ZintraLog::GetProperties<nlohmann::json>([&](auto) { ++calls; }, {});
    EXPECT_TRUE(log.Contains("Empty keys. Ignore request!"));
    std::optional<GetPropertiesResponse<std::map<std::string, std::string>>> got;
    ZintraLog::GetProperties<std::map<std::string, std::string>>([&](auto answer) { got = std::move(answer), ++calls; },
                                                                 {"level", "best score"});
    ASSERT_TRUE(run->RunUntil([&] { return calls > 0; }, 2, &server));
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->clientData.at("level"), "5");
    const auto gets = server.HitsStartingWith(Prefix("get"));
    ASSERT_EQ(gets.size(), 1u);
    // The keys travel as one text array: the prefix _S, items joined by ";", and the space in
    // "best score" escaped.
    EXPECT_EQ(gets[0].target, Prefix("get") + "?keys=_Slevel;best%20score");
}

TEST_F(ZintraLogTest, AnotherTokenIsSilentAboutTraffic) {
    UseToken("cc-live");
    server.Respond([](const std::string& target) { return IsSession(target) ? SessionOk() : Reply{}; });
    Platform::LogCapture log;
    Start();
    ZintraLog::Log("quiet", {"a", 1});
    ASSERT_TRUE(run->RunUntil([&] { return Sessioned(); }, 2, &server));
    run->RunFor(0.3f, &server);
    // Shows that the record did arrive, so the silence checked below is not just a lack of
    // traffic.
    EXPECT_EQ(server.HitsStartingWith("/log/v1/log/cc-live/").size(), 1u);
    EXPECT_FALSE(log.Contains("add queue"));
    EXPECT_FALSE(log.Contains("sessionId:"));
    EXPECT_FALSE(log.Contains("queue:"));
    // Every request URL begins with this base, so its absence means that no URL was logged.
    EXPECT_FALSE(log.Contains(server.BaseUrl()));
}

}  // namespace
}  // namespace Zintra::Sdk
