// ServerLogger in a running application against the real npm socket.io server
// (tests/peers/socketio) on loopback. Handlers run from the frame loop, as in the game.
#include "sdk/socket/server_logger.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/socketio/socketio_test_peer.h"
#include "sdk/config/app_utils.h"
#include "sdk/config/sdk_state.h"
#include "sdk/config/zintra_config.h"
#include "sdk/prefs/prefs_test_support.h"
#include "sdk/prefs/remote_pref.h"
#include "sdk/socket/zintra_leaderboard.h"

namespace Zintra::Sdk {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;
using Platform::SocketIo::Testing::Peer;

// ServerLogger::CreateFromSettings and the SocketConnection constructor both depend on this
// setting, so it has to hold the peer's address before a logger is placed.
constexpr const char* ADDRESS = "serverLogger.serverAddress";

// A receiver of the kind a screen would be.
class Board final : public Engine::Component, public SocketReceiver {
public:
    std::vector<SCLeaderBoard> boards;
    std::vector<ConnectionEvents> changes;
    void ReceiveLeaderBoard(const SCLeaderBoard& board) { boards.push_back(board); }
    void OnLink(ConnectionEvents change) { changes.push_back(change); }
    // Runs inside Register, which hands over a SocketHandlers bound to this board's key. No event
    // name is given here: On takes the record type from the method's parameter.
    void RegisterSocketHandlers(SocketHandlers& h) override {
        h.On<&Board::ReceiveLeaderBoard>(*this);
        // One call covers the three connection changes, each with its own entry. With the
        // leaderboard handler above that makes 4 entries for a board.
        h.OnConnection<&Board::OnLink>(*this);
    }
};

// Has the Fields method a record needs but no event name, so Send has nothing to send it under.
struct Unannotated {
    int value = 1;
    template <class V>
    void Fields(V& v) { v("value", value); }
};

// Gives each test its own peer server, scene, application and stored preferences. Nothing moves by
// itself: connecting, answers and handlers advance only while a test runs frames.
class ServerLoggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip or a failed assertion in SetUp keeps the test body from running, but TearDown
        // still follows. It therefore has to cope with an app that was never created.
        if (auto reason = Platform::SocketIo::Testing::Unavailable()) GTEST_SKIP() << "socket.io peer unavailable: " << *reason;
        peer = std::make_unique<Peer>();
        ASSERT_TRUE(peer->ok()) << peer->error;
        Engine::Time::Reset();
        Engine::SceneManager::UnloadAll();
        Engine::SceneManager::ClearRegistry();
        // The scene needs no content, but one must be active, because CreateFromSettings puts its
        // root object there.
        Engine::SceneManager::Register("Game", 0, [](Engine::Scene&) {});
        Engine::SceneManager::LoadScene("Game");
        app = std::make_unique<Engine::Application>(std::make_unique<Engine::NullBackend>());
        Platform::Settings::Set(ADDRESS, peer->url());
        AppUtils::setVersionText("1.7");
        // The id is given as text and arrives as the number 42 in the session start.
        ZintraConfig::SetConfig(ZintraConfig::FromValues({{"zintraAppId", "42"}}));
        // Clears isInitialized as well, so ZintraLeaderboard requests are refused until a test
        // sets it.
        SdkState::Current() = SdkState{};
        // Drops the copy in memory, so the next Instance() reads what is stored instead of what an
        // earlier test left behind.
        RemotePref::Unload();
    }

    void TearDown() override {
        // The application goes first, while the peer is still running; the peer is a member and
        // ends only with the fixture.
        app.reset();
        Engine::SceneManager::UnloadAll();
        Platform::Settings::Set(ADDRESS, "");
        ZintraConfig::SetConfig(ZintraConfig::FromValues({}));
        SdkState::Current() = SdkState{};
        RemotePref::Unload();
    }

    // Runs frames (1/60 s of game time each, with a short real pause for the network) until
    // `done` holds; false after `timeout` of real time.
    template <class Pred>
    bool FramesUntil(Pred done, std::chrono::milliseconds timeout = 10s) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            // The frame runs before the check, so at least one frame passes even with a zero
            // timeout, and a condition met in the last frame still counts as success.
            app->Frame(1.0 / 60.0);
            if (done()) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(2ms);
        }
    }
    void FramesFor(std::chrono::milliseconds time) {
        // The condition never holds, so this always runs to the timeout, and the false result
        // means nothing here. The time is real time; game time advances by 1/60 s per frame
        // whatever the clock says.
        FramesUntil([] { return false; }, time);
    }

    ServerLogger& Place() {
        ServerLogger* logger = ServerLogger::CreateFromSettings();
        EXPECT_NE(logger, nullptr);
        // Set before the first frame runs, so the session start carries these fixed values and not
        // those of the machine running the test.
        logger->setTimeZone("Europe/Testland");
        logger->setAdvertId("ad-id-1");
        return *logger;
    }

    ServerLogger& PlaceConnected() {
        ServerLogger& logger = Place();
        // Being connected is not enough: the token changes only when the answer to init_session
        // has been handled. Waiting for both means a test starts with the session start behind it.
        EXPECT_TRUE(FramesUntil([&] { return logger.IsConnected() && RemotePref::Instance().accessToken() == "token-1"; }));
        return logger;
    }

    // Every argument list the server received for `event`, oldest first.
    Json Received(ServerLogger& logger, const std::string& event) {
        std::optional<Json> answer;
        bool done = false;
        // Asks the peer for its own record of the event through an acknowledgement. Messages on
        // one connection keep their order, so whatever was emitted before this call is already in
        // the record, which lets tests prove that something was not sent.
        logger.socketManager()->Emit("peer:received", Json::array({event}), [&](std::optional<Json> args) {
            answer = std::move(args);
            done = true;
        });
        // The acknowledgement is handled by the frame loop too, so frames must run here, and it
        // writes to the locals above.
        EXPECT_TRUE(FramesUntil([&] { return done; }));
        // The acknowledgement's first argument is the list of argument lists. No answer, or an
        // empty one, gives an empty array.
        return answer && !answer->empty() ? (*answer)[0] : Json::array();
    }
    // The single record of each message received for `event`.
    std::vector<Json> Records(ServerLogger& logger, const std::string& event) {
        std::vector<Json> out;
        // A message sent without arguments becomes a JSON null, so the count of messages stays
        // right.
        for (const Json& args : Received(logger, event)) out.push_back(args.empty() ? Json() : args[0]);
        return out;
    }

    // Declared first and therefore destroyed last, after the application and the peer.
    Testing::PrefsScope prefs;
    std::unique_ptr<Peer> peer;
    std::unique_ptr<Engine::Application> app;
};

TEST_F(ServerLoggerTest, StartsTheSessionWithTheStoredStateAndKeepsTheServersAnswer) {
    {
        RemotePref& pref = RemotePref::Instance();
        pref.setAccessToken("old-token");
        // Start adds one to the stored count, so 4 here becomes 5 both in the message and in the
        // saved state.
        pref.setLaunchCount(4);
        pref.setRemoteConfigId(3);
        ASSERT_TRUE(pref.Save());
        RemotePref::Unload();   // as in a new run
    }
    Platform::LogCapture log;
    ServerLogger& logger = Place();
    EXPECT_EQ(ServerLogger::Instance(), &logger);
    // No frame has run since the logger was placed, so the list is still in time for init_session.
    logger.setUserProperties(std::vector<std::string>{"level"});
    ASSERT_TRUE(FramesUntil([&] { return RemotePref::Instance().accessToken() == "token-1"; }));

    const auto sent = Records(logger, "init_session");
    ASSERT_EQ(sent.size(), 1u);
    // version 7 comes from the text "1.7" and launchCount 5 from the stored 4. The token is the
    // old one, since the new one arrives only in the answer to this message.
    EXPECT_EQ(sent[0], Json::parse(R"({"accessToken":"old-token","platform":4,"version":7,"timeZone":"Europe/Testland",
        "advertId":"ad-id-1","remoteConfigId":3,"launchCount":5,"packageName":"com.zintra.cosplaycloset","appId":42,
        "properties":["level"]})"));
    EXPECT_EQ(logger.appVersion(), 7);
    EXPECT_EQ(logger.appId(), 42);
    EXPECT_TRUE(logger.IsConnected());
    // OnServerConnect stores the connection's sid under this key, ready for the query of a later
    // handshake.
    EXPECT_EQ(logger.headers().at("session"), logger.socketManager()->sid());

    // The answer is stored and survives the run; the token stays out of the log.
    RemotePref::Unload();
    EXPECT_EQ(RemotePref::Instance().accessToken(), "token-1");
    EXPECT_EQ(RemotePref::Instance().launchCount(), 5);
    EXPECT_EQ(RemotePref::Instance().userInfo().id(), "user-1");
    EXPECT_EQ(RemotePref::Instance().userInfo().GetIntProperty("level"), 11);
    EXPECT_TRUE(log.Contains("Init ServerLogger"));
    EXPECT_TRUE(log.Contains("OnInitSession: "));
    EXPECT_TRUE(log.Contains("user-1"));
    // The answer is logged with the user's record in it, so the token has to be left out
    // explicitly.
    EXPECT_FALSE(log.Contains("token-1"));
}

TEST_F(ServerLoggerTest, QueriesSendTheirFieldsAndAnswersReachTheEventLists) {
    ServerLogger& logger = PlaceConnected();
    std::vector<SCLeaderBoard> boards;
    std::vector<SCMyRank> ranks;
    std::vector<SCRangeBoard> ranges;
    std::vector<SCUpdateRank> updates;
    std::vector<SCUserInfo> users;
    logger.OnLeaderBoard.AddListener(this, "b", [&](const SCLeaderBoard& sc) { boards.push_back(sc); });
    logger.OnMyRank.AddListener(this, "m", [&](const SCMyRank& sc) { ranks.push_back(sc); });
    logger.OnRangeBoard.AddListener(this, "r", [&](const SCRangeBoard& sc) { ranges.push_back(sc); });
    logger.OnUpdateRank.AddListener(this, "u", [&](const SCUpdateRank& sc) { updates.push_back(sc); });
    logger.OnUserInfo.AddListener(this, "i", [&](const SCUserInfo& sc) { users.push_back(sc); });

    Platform::LogCapture log;
    // The five requests go out before any frame runs, so their answers may arrive in any order;
    // the wait below needs one of each.
    logger.GetLeaderBoard(7, 0, 3, std::vector<std::string>{"level"});
    logger.GetMyRank(7, 1, 2);
    logger.GetRangeBoard(8, 100.5, true, 2000, false, 5, 20, std::vector<std::string>{"nick"});
    logger.FetchRank(7, "user-9");
    logger.GetUserInfo("user-3");
    ASSERT_TRUE(FramesUntil([&] { return !boards.empty() && !ranks.empty() && !ranges.empty() && !updates.empty() && !users.empty(); }));

    EXPECT_EQ(Records(logger, "leader_board")[0], Json::parse(R"({"leaderBoardId":7,"from":0,"to":3,"properties":["level"]})"));
    // No properties were given, so the key is left out of the message altogether and is not sent
    // as null or an empty list.
    EXPECT_EQ(Records(logger, "my_rank")[0], Json::parse(R"({"leaderBoardId":7,"above":1,"below":2})"));
    EXPECT_EQ(Records(logger, "range_board")[0], Json::parse(R"({"leaderBoardId":8,"startScore":100.5,
        "startScoreInclusive":true,"endScore":2000.0,"endScoreInclusive":false,"offset":5,"count":20,"properties":["nick"]})"));
    EXPECT_EQ(Records(logger, "fetch_rank")[0], Json::parse(R"({"leaderBoardId":7,"userId":"user-9"})"));
    EXPECT_EQ(Records(logger, "user_info")[0], Json::parse(R"({"userId":"user-3"})"));

    // from 0 and to 3 bring three records, at indexes 0 to 2, so the last one is user-3.
    ASSERT_EQ(boards[0].userInfos->size(), 3u);
    EXPECT_EQ((*boards[0].userInfos)[2].id(), "user-3");
    EXPECT_EQ((*boards[0].userInfos)[2].GetProperty("nick"), "Player 3");
    // One above, two below and the player make 1 + 2 + 1 = 4 records.
    EXPECT_EQ(ranks[0].userInfos->size(), 4u);
    EXPECT_EQ(ranges[0].offset, 5);
    // Larger than 2147483647, the top of a signed 32-bit integer, so the total has to be read as
    // 64 bits.
    EXPECT_EQ(updates[0].total, 3400000000LL);
    EXPECT_EQ(users[0].userInfo->country(), "VN");
    EXPECT_TRUE(log.Contains("ReceiveLeaderBoard: {"));
    EXPECT_TRUE(log.Contains("ReceiveUpdateRank: {"));
}

TEST_F(ServerLoggerTest, AnUnreadableAnswerIsLoggedAndReachesNoListener) {
    ServerLogger& logger = PlaceConnected();
    std::vector<SCRankNotify> notes;
    logger.OnRankNotify.AddListener(this, "n", [&](const SCRankNotify& sc) { notes.push_back(sc); });
    Platform::LogCapture log;
    // The peer sends the given event back to this client. The first message has text where a
    // number belongs, the second has no record, and the third is readable.
    logger.socketManager()->Emit("peer:emit", Json::parse(R"(["rank_notify",{"leaderBoardId":"nine"}])"));
    logger.socketManager()->Emit("peer:emit", Json::parse(R"(["rank_notify"])"));
    logger.socketManager()->Emit("peer:emit", Json::parse(R"(["rank_notify",{"rankBelowFrom":5000000000,"below":{"id":"b"},"leaderBoardId":9}])"));
    // The readable message was sent last, so once it arrives the two before it have been handled
    // and one note in the list proves that they raised nothing.
    ASSERT_TRUE(FramesUntil([&] { return !notes.empty(); }));
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].rankBelowFrom, 5000000000LL);
    EXPECT_EQ(notes[0].below->id(), "b");
    // A field missing from the message stays an empty optional and does not make the record
    // unreadable.
    EXPECT_FALSE(notes[0].above.has_value());
    EXPECT_TRUE(log.Contains("\"rank_notify\" is not a readable SCRankNotify")) << log.text();
    EXPECT_TRUE(log.Contains("\"rank_notify\" arrived without a record")) << log.text();
    EXPECT_TRUE(logger.IsConnected());
}

TEST_F(ServerLoggerTest, LogSendsPairsAsTextAndAnOddListSendsNothing) {
    ServerLogger& logger = PlaceConnected();
    Platform::LogCapture log;
    // Three values leave "win" without a partner; the next call has a lone key and the one after
    // it no pairs. None of the three is sent.
    logger.Log("odd", {"level", 5, "win"});
    logger.Log("single", {"level"});
    logger.Log("empty", {});
    logger.Log("level_end", {"level", 5, "win", true, "score", 1.5, "name", "Mai"});
    logger.LogAdRevenue("max", 0.0125, "USD", {"network", "sim"});
    const auto logs = Records(logger, "log");
    ASSERT_EQ(logs.size(), 2u);
    // Values become text, so 5 is "5", true is "True" with a capital, and 1.5 is "1.5". The event
    // name travels as one more key beside the parameters.
    EXPECT_EQ(logs[0], Json::parse(R"({"level":"5","win":"True","score":"1.5","name":"Mai","event":"level_end"})"));
    EXPECT_EQ(logs[1], Json::parse(R"({"source":"max","revenue":"0.0125","currency":"USD","network":"sim","event":"ad_revenue"})"));
    EXPECT_TRUE(log.Contains("an odd list was not sent"));
}

TEST_F(ServerLoggerTest, UpdateUserInfoSendsTextPairsWithoutAPropertiesList) {
    ServerLogger& logger = PlaceConnected();
    // Dropped for good and not queued: setting isInitialized on the next line does not send it
    // later.
    ZintraLeaderboard::UpdateUserInfo({"level", 5});   // before the SDK is initialised: nothing
    SdkState::Current().isInitialized = true;
    ZintraLeaderboard::UpdateUserInfo({"level", 5});
    logger.UpdateProperty(std::vector<std::string>{"level"}, {"nick", "Mai", "vip", false});
    logger.UpdateProperty({});   // nothing
    const auto sent = Records(logger, "update_property");
    // Four calls follow the initialisation check or precede it, and only the two in the middle
    // with pairs to send reach the server.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], Json::parse(R"({"keyValues":{"level":"5"}})"));
    EXPECT_EQ(sent[1], Json::parse(R"({"keyValues":{"nick":"Mai","vip":"False"},"properties":["level"]})"));
}

TEST_F(ServerLoggerTest, LeaderboardRequestsKeepTheirListenersAndAnswerNullWhenNotReady) {
    int nulls = 0;
    // Refused because the SDK is not initialised. The callback runs during the call itself, which
    // is why the count can be checked without running a frame.
    ZintraLeaderboard::GetTopRank(1, 3, std::nullopt, [&](const SCLeaderBoard* sc) { nulls += sc == nullptr; });   // not initialised
    SdkState::Current().isInitialized = true;
    // Initialised by now, but no logger has been placed, which gives the same null answer.
    ZintraLeaderboard::GetMyRank(1, std::nullopt, [&](const SCMyRank* sc) { nulls += sc == nullptr; });          // no logger
    EXPECT_EQ(nulls, 2);

    ServerLogger& logger = PlaceConnected();
    std::vector<int> first, second;
    ZintraLeaderboard::GetTopRank(1, 2, std::nullopt, [&](const SCLeaderBoard* sc) { first.push_back(sc->leaderBoardId); });
    ASSERT_TRUE(FramesUntil([&] { return first.size() == 1; }));
    // The callback of the first request is still registered and sees this answer too. So first
    // ends as 1, 404, while second, added later, holds only 404.
    ZintraLeaderboard::GetTopRank(404, 2, std::nullopt, [&](const SCLeaderBoard* sc) {
        second.push_back(sc->leaderBoardId);
        EXPECT_FALSE(sc->userInfos.has_value());   // the answer for 404 has no list
    });
    ASSERT_TRUE(FramesUntil([&] { return second.size() == 1; }));
    EXPECT_EQ(first, (std::vector<int>{1, 404}));   // the first listener is still there
    // A request for the top 2 is sent as from 0 to 2.
    EXPECT_EQ(Records(logger, "leader_board")[1], Json::parse(R"({"leaderBoardId":404,"from":0,"to":2})"));

    std::vector<size_t> nearby;
    ZintraLeaderboard::GetNearbyMyRank(5, 1, 1, std::vector<std::string>{"nick"},
                                       [&](const SCMyRank* sc) { nearby.push_back(sc->userInfos->size()); });
    std::vector<std::string> mine;
    ZintraLeaderboard::GetMyUserInfo(std::nullopt, [&](const SCUserInfo* sc) { mine.push_back(sc->userInfo->id()); });
    ASSERT_TRUE(FramesUntil([&] { return !nearby.empty() && !mine.empty(); }));
    // One above, one below and the player: 1 + 1 + 1 = 3.
    EXPECT_EQ(nearby[0], 3u);
    EXPECT_EQ(Records(logger, "my_rank")[0], Json::parse(R"({"leaderBoardId":5,"above":1,"below":1,"properties":["nick"]})"));
    EXPECT_EQ(Records(logger, "user_info")[0], Json::parse(R"({"userId":""})"));
}

TEST_F(ServerLoggerTest, PauseAndFocusLossReportTheGameSession) {
    ServerLogger& logger = PlaceConnected();
    const int actions[] = {3, 1};
    logger.AddGameSession(actions);
    FramesFor(200ms);
    // Pausing sends a report and resuming sends none. No frame runs between the two calls, so the
    // answer with the session id is handled only afterwards.
    app->Pause(true);
    app->Pause(false);
    // Waiting for the id matters: the second report must be sent after it is known in order to
    // carry it.
    ASSERT_TRUE(FramesUntil([&] { return logger.sessionId() == "gs-1"; }));
    logger.AddGameSession(std::vector<int>{4});
    app->Focus(false);
    app->Focus(true);
    FramesFor(50ms);
    const auto sessions = Records(logger, "game_session");
    // Four changes of state but two reports, one for the pause and one for the loss of focus.
    ASSERT_EQ(sessions.size(), 2u);
    EXPECT_EQ(sessions[0]["launchCount"], 1);
    EXPECT_EQ(sessions[0]["sessionId"], "");
    EXPECT_EQ(sessions[0]["actions"], Json::parse("[3,1]"));
    // Counted in game time, so more than 6 frames of 1/60 s are enough to pass 0.1.
    EXPECT_GT(sessions[0]["sessionTime"].get<double>(), 0.1);
    EXPECT_EQ(sessions[1]["sessionId"], "gs-1");
    EXPECT_EQ(sessions[1]["actions"], Json::parse("[3,1,4]"));   // nothing is reset
    EXPECT_GT(sessions[1]["sessionTime"].get<double>(), sessions[0]["sessionTime"].get<double>());
}

TEST_F(ServerLoggerTest, AfterAServerRestartTheSessionStartsOnceMoreWithTheSessionHeader) {
    ServerLogger& logger = PlaceConnected();
    // Kept now because the reconnection replaces it with the new connection's sid.
    const std::string firstSid = logger.socketManager()->sid();
    std::vector<Json> welcomes;
    logger.AddCallback(this, "welcome", [&](const Platform::SocketIoMessage& m) { welcomes.push_back(m.args[0]); });
    std::vector<std::string> kinds;
    logger.AddCallback(this, SocketEventType::Reconnect, [&](const Platform::SocketIoMessage& m) { kinds.push_back(m.event); });

    logger.socketManager()->Emit("peer:restart", Json::array({200}));
    // The peer's second token shows that the new connection had its own session start and that the
    // answer was stored.
    ASSERT_TRUE(FramesUntil([&] { return RemotePref::Instance().accessToken() == "token-2"; }, 15s));
    ASSERT_TRUE(FramesUntil([&] { return !welcomes.empty(); }));
    // The new handshake carries the sid of the connection before it, since the header is updated
    // only once a connection is made.
    EXPECT_EQ(welcomes[0]["query"]["session"], firstSid);
    EXPECT_EQ(kinds, std::vector<std::string>{"reconnect"});
    EXPECT_TRUE(logger.IsConnected());
    // Extra frames give a second init_session time to go out, so that the count below would show
    // it.
    FramesFor(200ms);
    EXPECT_EQ(Records(logger, "init_session").size(), 2u);   // one per connection, not two for a reconnection
    // The callbacks added above refer to locals of this test, while the logger lives on until
    // TearDown, so they have to go before the test returns.
    logger.UnRegister(this);
}

TEST_F(ServerLoggerTest, ReceiversAreRegisteredOnceAndUnregisteredWhole) {
    ServerLogger& logger = PlaceConnected();
    Board& board = Engine::SceneManager::ActiveScene()->CreateRoot("Board").AddComponent<Board>();
    logger.Register(board);
    logger.Register(board);   // once only
    EXPECT_EQ(logger.callbacks(&board).size(), 4u);   // one event, three connection changes
    logger.GetLeaderBoard(2, 0, 1);
    ASSERT_TRUE(FramesUntil([&] { return !board.boards.empty(); }));
    // Leaves time for a second delivery, which a double registration would cause.
    FramesFor(100ms);
    EXPECT_EQ(board.boards.size(), 1u);

    logger.socketManager()->Emit("peer:restart", Json::array({100}));
    ASSERT_TRUE(FramesUntil([&] { return board.changes.size() >= 2; }, 15s));
    EXPECT_EQ(board.changes[0], ConnectionEvents::Disconnected);
    // More than two changes may have arrived by now, so the last one is checked and not the
    // second.
    EXPECT_EQ(board.changes.back(), ConnectionEvents::Connected);

    // Register files a receiver under its most-derived address. Board is final, so &board is that
    // address, although its SocketReceiver base may lie elsewhere in the object.
    logger.UnRegister(&board);
    EXPECT_TRUE(logger.callbacks(&board).empty());
    logger.GetLeaderBoard(2, 0, 1);
    // The request is still answered; the wait shows that the answer no longer reaches the board.
    FramesFor(300ms);
    EXPECT_EQ(board.boards.size(), 1u);
}

TEST_F(ServerLoggerTest, WithoutAnAddressNoLoggerIsPlacedAndRequestsAnswerNull) {
    // SetUp stored the peer's address, so it is cleared before anything is placed.
    Platform::Settings::Set(ADDRESS, "");
    EXPECT_EQ(ServerLogger::CreateFromSettings(), nullptr);
    EXPECT_EQ(ServerLogger::Instance(), nullptr);
    SdkState::Current().isInitialized = true;
    ZintraLeaderboard::UpdateUserInfo({"level", 5});   // nothing, no crash
    bool answered = false;
    ZintraLeaderboard::GetMyUserInfo(std::nullopt, [&](const SCUserInfo* sc) { answered = sc == nullptr; });
    // No frame has run, so the null answer came during the call.
    EXPECT_TRUE(answered);
}

TEST_F(ServerLoggerTest, ARecordWithoutEventNameIsNotSent) {
    ServerLogger& logger = PlaceConnected();
    Platform::LogCapture log;
    logger.Send(Unannotated{});
    EXPECT_TRUE(log.Contains("Emit unknown event: Unannotated")) << log.text();
}

// Works on the version text alone, so it uses no fixture and runs even where the peer is
// unavailable.
TEST(ServerLoggerVersion, FollowsTheVersionTextRule) {
    // An abTestId of -1 means no group. With group 3, "1.7" gives 7 * 1000 + 3 = 7003. Text
    // without a readable second number, such as "3" or "1.x", gives 1.
    struct Case {
        const char* text;
        int abTestId;
        int expected;
    } cases[] = {
        {"1.7", -1, 7}, {"2.15", -1, 15}, {"1.4.2", -1, 4}, {"3", -1, 1}, {"2.4.2", -1, 1}, {"1.x", -1, 1}, {"1.7", 3, 7003},
    };
    // The version text and the SdkState are shared by the whole process, so both are put back at
    // the end for the tests that follow.
    const std::string saved = AppUtils::versionText();
    for (const Case& c : cases) {
        AppUtils::setVersionText(c.text);
        SdkState::Current().abTestId = c.abTestId;
        EXPECT_EQ(ServerLogger::GetAppVersion(), c.expected) << c.text;
    }
    AppUtils::setVersionText(saved);
    SdkState::Current().abTestId = -1;
}

}  // namespace
}  // namespace Zintra::Sdk
