// The client against the real npm socket.io server (tests/peers/socketio), on loopback.
#include "platform/socketio/socketio_client.h"

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <netinet/in.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/core/log.h"
#include "platform/core/main_thread_queue.h"
#include "platform/socketio/socketio_test_peer.h"

namespace Platform {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;
using SocketIo::Testing::Peer;

// Everything a client reports, in order.
struct Recorder {
    // Kept in arrival order, so tests can check the sequence of reports as well as their number.
    std::vector<std::pair<SocketIoLifecycle, std::string>> lifecycle;
    std::vector<SocketIoMessage> messages;
    // Declared last and therefore destroyed first, before the two vectors that the handlers write
    // to.
    Connections subscriptions;

    // The handlers capture `this`, so a recorder must not be copied or moved once attached. Tests
    // attach before Connect() so that the first reports are not missed.
    void Attach(SocketIoClient& client) {
        for (auto kind : {SocketIoLifecycle::Connect, SocketIoLifecycle::Disconnect, SocketIoLifecycle::ConnectError,
                          SocketIoLifecycle::Reconnect, SocketIoLifecycle::ReconnectAttempt})
            subscriptions += client.On(kind, [this, kind](const std::string& detail) { lifecycle.emplace_back(kind, detail); });
        // Stores a copy of the message, so it can be examined long after the handler has returned.
        subscriptions += client.OnAny([this](const SocketIoMessage& m) { messages.push_back(m); });
    }
    int Count(SocketIoLifecycle kind) const {
        int n = 0;
        // The comparison yields 0 or 1, which is added to the total.
        for (const auto& [k, d] : lifecycle) n += k == kind;
        return n;
    }
    // Searches from the newest report backwards. The result is empty when `kind` was never
    // reported, which looks the same as a report with an empty detail, so tests check Count()
    // where the difference matters.
    std::string LastDetail(SocketIoLifecycle kind) const {
        for (auto it = lifecycle.rbegin(); it != lifecycle.rend(); ++it)
            if (it->first == kind) return it->second;
        return {};
    }
    int CountEvent(const std::string& name) const {
        int n = 0;
        for (const auto& m : messages) n += m.event == name;
        return n;
    }
    // The pointer leads into `messages`, and the next recorded message may reallocate that vector.
    // Use it before pumping the queue again, or copy what is needed. Null means that no such event
    // has arrived yet, which is what most waits below test for.
    const SocketIoMessage* Last(const std::string& name) const {
        for (auto it = messages.rbegin(); it != messages.rend(); ++it)
            if (it->event == name) return &*it;
        return nullptr;
    }
};

// Gives a test its own queue and the means to pump it. Clients post to this queue and their
// handlers run inside Drain(), on the test's thread, which is why Recorder and the captured locals
// need no locks.
class SocketIoClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Unavailable() returns a reason when the peer cannot be run. A skip raised in SetUp keeps
        // the test body from running, so a machine without the peer reports skips and not
        // failures.
        if (auto reason = SocketIo::Testing::Unavailable()) GTEST_SKIP() << "socket.io peer unavailable: " << *reason;
    }

    // Drains the test's queue until `done` holds; false after `timeout`.
    template <class Pred>
    bool PumpUntil(Pred done, std::chrono::milliseconds timeout = 10s) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            // Drain, then test, then look at the clock: `done` is evaluated at least once even
            // with a zero timeout, and what the last drain delivered still counts before the wait
            // is given up.
            queue.Drain();
            if (done()) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            // Yields the processor between polls; a handler may therefore run about 5 ms after its
            // task was queued.
            std::this_thread::sleep_for(5ms);
        }
    }
    // The predicate never holds, so the full time passes and the false result is dropped. Used to
    // give an unwanted event time to show up before a test asserts that it did not.
    void PumpFor(std::chrono::milliseconds time) {
        PumpUntil([] { return false; }, time);
    }

    SocketIoOptions Options(const Peer& peer) {
        SocketIoOptions o;
        o.url = peer.url();
        // The client gets a bare pointer to the fixture's queue, so it must not outlive the
        // fixture. Clients local to a test body meet this.
        o.queue = &queue;
        return o;
    }

    // What the server received for `event`, asked through the peer's own query.
    Json Received(SocketIoClient& client, const std::string& event) {
        std::optional<Json> answer;
        bool done = false;
        client.Emit("peer:received", Json::array({event}), [&](std::optional<Json> args) {
            answer = std::move(args);
            done = true;
        });
        EXPECT_TRUE(PumpUntil([&] { return done; }));
        return answer && !answer->empty() ? (*answer)[0] : Json();
    }

    // A fixture member is destroyed after the locals of the test body, so the queue outlasts the
    // clients that point to it.
    MainThreadQueue queue;
};

TEST_F(SocketIoClientTest, ConnectsWithTheHandshakeQueryAndKnowsItsSessionId) {
    Peer peer;
    ASSERT_TRUE(peer.ok()) << peer.error;
    SocketIoOptions options = Options(peer);
    // The space and the `&` test the escaping: sent raw, "a b&c" would be split at the `&` and the
    // server would see session "a b" plus a separate parameter "c".
    options.query = {{"session", "a b&c"}, {"token", "t-1"}};
    SocketIoClient client(options);
    Recorder rec;
    rec.Attach(client);
    EXPECT_FALSE(client.isConnected());
    client.Connect();

    // Waits for the server's event and not just for isConnected(), because the event carries the
    // query as the server parsed it.
    ASSERT_TRUE(PumpUntil([&] { return rec.Last("welcome") != nullptr; }));
    // A copy, since the pointer from Last() does not survive further recording.
    const Json welcome = rec.Last("welcome")->args[0];
    EXPECT_EQ(welcome["query"]["session"], "a b&c");
    EXPECT_EQ(welcome["query"]["token"], "t-1");
    // EIO and transport are not in options.query; the client adds them to the caller's parameters.
    EXPECT_EQ(welcome["query"]["EIO"], "4");
    EXPECT_EQ(welcome["query"]["transport"], "websocket");
    EXPECT_TRUE(client.isConnected());
    EXPECT_EQ(client.sid(), welcome["sid"]);
    ASSERT_EQ(rec.Count(SocketIoLifecycle::Connect), 1);
    // The detail of a Connect report is the session id, the same one that sid() and the server
    // give.
    EXPECT_EQ(rec.LastDetail(SocketIoLifecycle::Connect), welcome["sid"]);
    // A first connection is reported as Connect alone; Reconnect is kept for a session that
    // follows a lost one.
    EXPECT_EQ(rec.Count(SocketIoLifecycle::Reconnect), 0);
}

TEST_F(SocketIoClientTest, EventsAndAcksCarryExactJsonBothWays) {
    Peer peer;
    ASSERT_TRUE(peer.ok()) << peer.error;
    SocketIoClient client(Options(peer));
    Recorder rec;
    rec.Attach(client);
    client.Connect();
    ASSERT_TRUE(PumpUntil([&] { return client.isConnected(); }));

    // The outer array is the argument list, so this is one event with five arguments. They cover
    // what a JSON round trip tends to damage: 9007199254740991 is 2^53 - 1, the end of the range
    // in which a double holds each integer exactly, and beside it stand non-ASCII text, nesting,
    // null, an empty string and false.
    const Json args = Json::parse(R"([{"k":"v","n":1.5,"big":9007199254740991,"u":"Việt 한국 日本","nested":{"a":[true,null,-2]}},[1,2],null,"",false])");
    // Stays empty until the callback runs with an answer; a failed question would hand over an
    // empty optional and leave it empty too.
    std::optional<Json> acked;
    ASSERT_TRUE(client.Emit("echo", args, [&](std::optional<Json> a) { acked = std::move(a); }));
    // The peer returns the arguments twice, as the acknowledgement and as an event of its own.
    // Waiting for both avoids relying on which comes first.
    ASSERT_TRUE(PumpUntil([&] { return acked.has_value() && rec.Last("echo"); }));
    EXPECT_EQ(*acked, args);
    EXPECT_EQ(rec.Last("echo")->args, args);
    EXPECT_FALSE(rec.Last("echo")->ack);   // the server asked no answer

    // The server asks; our answer reaches it.
    const Connection question = client.On("question", [](const SocketIoMessage& m) {
        // Inside a lambda a failed ASSERT leaves only the lambda; the test body goes on and then
        // fails at its next wait.
        ASSERT_TRUE(m.ack);
        // With n = 21 this answers ["answer", 42], which the peer reports back below with the name
        // of the event in front.
        m.ack(Json::array({"answer", m.args[0]["n"].get<int>() * 2}));
        m.ack(Json::array({"a second answer is not sent"}));
    });
    // Makes the server emit "question" with a request for an answer, so the acknowledgement runs
    // in the opposite direction to the echo above.
    client.Emit("peer:ask", Json::array({"question", Json{{"n", 21}}}));
    ASSERT_TRUE(PumpUntil([&] { return rec.Last("peer:answered") != nullptr; }));
    EXPECT_EQ(rec.Last("peer:answered")->args, Json::parse(R"(["question","answer",42])"));
    // Time for a wrongly sent second answer to come back before the count is checked.
    PumpFor(200ms);
    EXPECT_EQ(rec.CountEvent("peer:answered"), 1);

    EXPECT_FALSE(client.Emit("connect"));   // reserved names never leave
    // An empty name is refused in the same way, by a false result.
    EXPECT_FALSE(client.Emit(""));
}

TEST_F(SocketIoClientTest, HandlersAreRemovedByTheirSubscription) {
    Peer peer;
    ASSERT_TRUE(peer.ok()) << peer.error;
    SocketIoClient client(Options(peer));
    int first = 0, second = 0;
    // Not const, unlike `b`, because it is reset halfway through the test.
    Connection a = client.On("echo", [&](const SocketIoMessage&) { ++first; });
    const Connection b = client.On("echo", [&](const SocketIoMessage&) { ++second; });
    client.Connect();
    // Sent right after Connect(), before the session can be up; it relies on the client holding
    // early emits until then.
    client.Emit("echo", Json::array({1}));
    ASSERT_TRUE(PumpUntil([&] { return second == 1; }));
    EXPECT_TRUE(static_cast<bool>(a));
    a.Reset();
    EXPECT_FALSE(static_cast<bool>(a));
    client.Emit("echo", Json::array({2}));
    // `second` reaching 2 proves that the second echo was delivered, so `first` staying at 1 means
    // the handler was removed and not that the event went missing.
    ASSERT_TRUE(PumpUntil([&] { return second == 2; }));
    EXPECT_EQ(first, 1);
}

TEST_F(SocketIoClientTest, EmitsMadeBeforeTheConnectionArriveInOrderOnceConnected) {
    Peer peer;
    ASSERT_TRUE(peer.ok()) << peer.error;
    SocketIoClient client(Options(peer));
    Recorder rec;
    rec.Attach(client);
    // These are emitted before Connect() has even been called, so the client has to hold them with
    // no connection attempt under way.
    for (int i = 0; i < 5; ++i) client.Emit("echo", Json::array({i}));
    client.Connect();
    ASSERT_TRUE(PumpUntil([&] { return rec.CountEvent("echo") == 5; }));
    // Echoes must carry 0, 1, 2, 3, 4 in that order. If 1 came before 0, the first comparison
    // would fail, though the count of five would still be right.
    int expected = 0;
    for (const auto& m : rec.messages)
        if (m.event == "echo") {
            EXPECT_EQ(m.args[0], expected++);
        }
}

TEST_F(SocketIoClientTest, AnswersEveryHeartbeatAndStaysConnected) {
    Peer peer({"--ping-interval", "150", "--ping-timeout", "400"});
    ASSERT_TRUE(peer.ok()) << peer.error;
    SocketIoClient client(Options(peer));
    Recorder rec;
    rec.Attach(client);
    client.Connect();
    ASSERT_TRUE(PumpUntil([&] { return client.isConnected(); }));
    PumpFor(2000ms);   // 13 pings; a missed pong would have ended the session after 550 ms
    EXPECT_TRUE(client.isConnected());
    EXPECT_EQ(rec.Count(SocketIoLifecycle::Disconnect), 0);
    // A round trip shows that the link still carries data, which the connected flag alone would
    // not prove.
    client.Emit("echo", Json::array({"still here"}));
    EXPECT_TRUE(PumpUntil([&] { return rec.Last("echo") != nullptr; }));
}

TEST_F(SocketIoClientTest, MalformedPacketsAreLoggedAndIgnored) {
    Peer peer;
    ASSERT_TRUE(peer.ok()) << peer.error;
    SocketIoClient client(Options(peer));
    Recorder rec;
    rec.Attach(client);
    client.Connect();
    ASSERT_TRUE(PumpUntil([&] { return client.isConnected(); }));
    // Started once the session is up, so the captured text belongs to the malformed frames and not
    // to the handshake.
    LogCapture log;
    client.Emit("peer:malformed");
    // This event is the sign that the broken frames have been dealt with; the log is read only
    // after it.
    ASSERT_TRUE(PumpUntil([&] { return rec.Last("after_malformed") != nullptr; }));
    EXPECT_TRUE(log.Contains("malformed packet from the server was ignored")) << log.text();
    EXPECT_TRUE(log.Contains("malformed message from the server was ignored")) << log.text();
    EXPECT_TRUE(log.Contains("binary frame")) << log.text();
    EXPECT_TRUE(client.isConnected());
    EXPECT_EQ(rec.Count(SocketIoLifecycle::Disconnect), 0);
    // None of the broken frames reached a handler: the only events are the two good ones.
    ASSERT_EQ(rec.messages.size(), 2u);
    // With exactly two messages and "after_malformed" already seen, finding "welcome" first
    // settles both entries.
    EXPECT_EQ(rec.messages[0].event, "welcome");
}

TEST_F(SocketIoClientTest, ReconnectsAfterTheServerRestartsAndFailsTheQuestionsInFlight) {
    Peer peer;
    ASSERT_TRUE(peer.ok()) << peer.error;
    SocketIoOptions options = Options(peer);
    options.query = {{"session", "first"}};
    SocketIoClient client(options);
    Recorder rec;
    rec.Attach(client);
    client.Connect();
    ASSERT_TRUE(PumpUntil([&] { return client.isConnected(); }));
    // Copied now, because the id is replaced when the new session begins.
    const std::string firstSid = client.sid();

    // A question the server never answers is failed when its connection ends.
    std::optional<std::optional<Json>> unanswered;
    // Two optionals tell three states apart: outer empty means the callback has not run, outer set
    // with inner empty means the question failed, and both set means an answer came.
    client.Emit("never_answered", Json::array(), [&](std::optional<Json> a) { unanswered = std::move(a); });
    // Changing the query leaves the live session alone; the new value is used by the next
    // handshake, which the second welcome confirms below.
    client.SetQuery({{"session", "second"}});
    client.Emit("peer:restart", Json::array({300}));

    // A longer limit than the usual 10 s, as this wait spans the shutdown, the restart and the
    // client's retry delays.
    ASSERT_TRUE(PumpUntil([&] { return rec.Count(SocketIoLifecycle::Reconnect) == 1; }, 15s));
    ASSERT_TRUE(unanswered.has_value());
    EXPECT_FALSE(unanswered->has_value());
    EXPECT_EQ(rec.Count(SocketIoLifecycle::Disconnect), 1);
    EXPECT_EQ(rec.LastDetail(SocketIoLifecycle::Disconnect), "transport close");
    EXPECT_GE(rec.Count(SocketIoLifecycle::ReconnectAttempt), 1);
    // Connect is reported for each session, the restored one included, so a handler for Connect
    // also runs after a reconnection.
    EXPECT_EQ(rec.Count(SocketIoLifecycle::Connect), 2);
    // Connect is told before Reconnect, and the Reconnect detail counts the attempts.
    ASSERT_GE(rec.lifecycle.size(), 2u);
    // The size check above comes first because size() - 2 is unsigned and would wrap on a shorter
    // list. If two attempts had been needed, the list would end with Connect, then Reconnect with
    // the detail "2".
    EXPECT_EQ(rec.lifecycle[rec.lifecycle.size() - 2].first, SocketIoLifecycle::Connect);
    EXPECT_EQ(rec.LastDetail(SocketIoLifecycle::Reconnect), std::to_string(rec.Count(SocketIoLifecycle::ReconnectAttempt)));
    EXPECT_TRUE(client.isConnected());
    EXPECT_NE(client.sid(), firstSid);

    // The welcome is an event of its own and may arrive after the Reconnect report, so it needs a
    // separate wait.
    ASSERT_TRUE(PumpUntil([&] { return rec.CountEvent("welcome") == 2; }));
    EXPECT_EQ(rec.Last("welcome")->args[0]["query"]["session"], "second");
    // The count comes from the peer and includes the session before the restart.
    EXPECT_EQ(rec.Last("welcome")->args[0]["connections"], 2);
    client.Emit("echo", Json::array({"after restart"}));
    EXPECT_TRUE(PumpUntil([&] { return rec.Last("echo") != nullptr; }));
}

TEST_F(SocketIoClientTest, DisconnectRefusalAndServerKickAreFinal) {
    Peer peer;
    ASSERT_TRUE(peer.ok()) << peer.error;

    // Three ways for a session to end for good. The first two connect and are then ended from
    // either side; the third is turned away by the server during the handshake.
    struct Case {
        const char* name;
        SocketIo::Query query;
        std::function<void(SocketIoClient&)> end;   // null: the connection is refused
        const char* disconnectDetail;
    } cases[] = {
        {"client disconnect", {}, [](SocketIoClient& c) { c.Disconnect(); }, "io client disconnect"},
        {"server kick", {}, [](SocketIoClient& c) { c.Emit("peer:kick"); }, "io server disconnect"},
        {"refusal", {{"refuse", "1"}}, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SocketIoOptions options = Options(peer);
        // For the refusal the query itself carries the request to be refused; the other cases send
        // none.
        options.query = c.query;
        options.reconnectionDelay = 0.1;   // a retry, if one were made, would come quickly
        options.reconnectionDelayMax = 0.2;
        SocketIoClient client(options);
        Recorder rec;
        rec.Attach(client);
        client.Connect();
        if (c.end) {
            ASSERT_TRUE(PumpUntil([&] { return client.isConnected(); }));
            c.end(client);
            ASSERT_TRUE(PumpUntil([&] { return rec.Count(SocketIoLifecycle::Disconnect) == 1; }));
            // Compares text, as one side is a std::string. The refusal case has a null detail, but
            // it takes the other branch and never gets here.
            EXPECT_EQ(rec.LastDetail(SocketIoLifecycle::Disconnect), c.disconnectDetail);
        } else {
            ASSERT_TRUE(PumpUntil([&] { return rec.Count(SocketIoLifecycle::ConnectError) == 1; }));
            EXPECT_EQ(rec.LastDetail(SocketIoLifecycle::ConnectError), "refused by the test peer");
        }
        // Four times the 0.2 s cap on the delay, long enough for a retry to show itself.
        PumpFor(800ms);
        EXPECT_FALSE(client.isConnected());
        EXPECT_EQ(rec.Count(SocketIoLifecycle::ReconnectAttempt), 0);
        EXPECT_EQ(rec.Count(SocketIoLifecycle::Connect), c.end ? 1 : 0);
    }
}

TEST_F(SocketIoClientTest, AServerThatStopsPingingIsTakenForDeadAndRetried) {
    // This peer completes the handshake and then sends no pings, so the client has to notice the
    // silence by its own timer.
    Peer peer({"--silent"});
    ASSERT_TRUE(peer.ok()) << peer.error;
    SocketIoOptions options = Options(peer);
    options.reconnectionDelay = 0.1;
    options.reconnectionDelayMax = 0.2;
    SocketIoClient client(options);
    Recorder rec;
    rec.Attach(client);
    // Taken before Connect(), so the measured time also includes the handshake. The 350 ms bound
    // stays a little under the announced 400 ms and catches a client that gives up too early.
    const auto start = std::chrono::steady_clock::now();
    client.Connect();
    ASSERT_TRUE(PumpUntil([&] { return rec.Count(SocketIoLifecycle::Disconnect) == 1; }));
    // The silent server announced 200 ms + 200 ms.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 350ms);
    EXPECT_EQ(rec.LastDetail(SocketIoLifecycle::Disconnect), "ping timeout");
    // Unlike a disconnect by either side, a ping timeout counts as a lost connection, so the
    // client must come back unasked.
    ASSERT_TRUE(PumpUntil([&] { return rec.Count(SocketIoLifecycle::Reconnect) == 1; }));
    ASSERT_TRUE(PumpUntil([&] { return rec.CountEvent("welcome") == 2; }));
    EXPECT_EQ(rec.Last("welcome")->args[0]["connections"], 2);
}

TEST_F(SocketIoClientTest, AnUnreachableServerIsRetriedOneAttemptAtATimeWithGrowingWaits) {
    // A port that nothing listens on: bind one, note it, close it.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero from the initialisation, which asks the system to pick a free one; the
    // address is then read back to learn which.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);

    SocketIoOptions options;
    // The port in the address is in network byte order, so it is converted before it is printed
    // into the URL.
    options.url = "ws://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
    options.queue = &queue;
    options.reconnectionDelay = 0.2;
    options.reconnectionDelayMax = 0.4;
    // No random spread, so the waits are exact and can be compared with fixed limits.
    options.randomizationFactor = 0;
    SocketIoClient client(options);
    Recorder rec;
    rec.Attach(client);
    std::vector<std::chrono::steady_clock::time_point> attempts;
    // A second handler beside the recorder's, because Recorder keeps the order of the reports but
    // not their times.
    const Connection attempt = client.On(SocketIoLifecycle::ReconnectAttempt,
                                         [&](const std::string&) { attempts.push_back(std::chrono::steady_clock::now()); });
    client.Connect();
    client.Connect();   // already trying: no second attempt
    // Three attempts are the fewest that give a second gap, attempts[2] - attempts[1], to measure.
    ASSERT_TRUE(PumpUntil([&] { return attempts.size() >= 3; }));
    client.Disconnect();
    // Delivers what was already queued when Disconnect() was called, so the lists are settled
    // before they are examined.
    PumpFor(100ms);

    // Failures and retries alternate: never two attempts at once.
    SocketIoLifecycle expected = SocketIoLifecycle::ConnectError;
    // The sequence must run error, attempt, error, attempt, beginning with the failure of the
    // first Connect(). Two neighbours of the same kind would mean overlapping attempts or a lost
    // report, and fail the comparison.
    for (const auto& [kind, detail] : rec.lifecycle) {
        if (kind != SocketIoLifecycle::ConnectError && kind != SocketIoLifecycle::ReconnectAttempt) continue;
        EXPECT_EQ(kind, expected);
        expected = expected == SocketIoLifecycle::ConnectError ? SocketIoLifecycle::ReconnectAttempt : SocketIoLifecycle::ConnectError;
    }
    EXPECT_EQ(rec.Count(SocketIoLifecycle::Connect), 0);
    EXPECT_EQ(rec.Count(SocketIoLifecycle::Disconnect), 0);   // there never was a connection
    // Waits 0.2 s, then 0.4 s (the cap): the second gap is the longer one.
    EXPECT_GE(attempts[2] - attempts[1], 350ms);
    const int count = static_cast<int>(attempts.size());
    // Longer than the 0.4 s cap, so a retry still scheduled would fall within it.
    PumpFor(700ms);
    EXPECT_EQ(static_cast<int>(attempts.size()), count);   // Disconnect stopped the retries
}

TEST_F(SocketIoClientTest, DestroyingAConnectedClientIsPrompt) {
    Peer peer;
    ASSERT_TRUE(peer.ok()) << peer.error;
    // Held by pointer so that the test decides when the client dies. The handler connections below
    // are locals that live on, so they are released after the client has gone.
    auto client = std::make_unique<SocketIoClient>(Options(peer));
    bool late = false;
    const Connection echo = client->On("echo", [&](const SocketIoMessage&) { late = true; });
    std::function<void(Json)> keptAnswer;
    // Copies the answer function out of the message, to be called after its client is destroyed.
    const Connection question = client->On("question", [&](const SocketIoMessage& m) { keptAnswer = m.ack; });
    client->Connect();
    client->Emit("peer:ask", Json::array({"question"}));
    ASSERT_TRUE(PumpUntil([&] { return keptAnswer != nullptr; }));
    ASSERT_TRUE(PumpUntil([&] { return client->isConnected(); }));
    // From here until the reset nothing drains the queue, so the echo handler cannot run while the
    // client exists.
    client->Emit("echo", Json::array({1}));
    std::this_thread::sleep_for(100ms);   // the echo is probably queued by now, undrained
    const auto start = std::chrono::steady_clock::now();
    client.reset();
    // Fails if the destructor sits out a timeout or a network exchange before returning.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    queue.Drain();   // tasks of the destroyed client do nothing
    EXPECT_FALSE(late);
    keptAnswer(Json::array({"too late"}));   // an answer kept past the client is dropped safely
}

// ---------------------------------------------------------------- TLS

// A self-signed certificate for `name` (as a DNS name), written as PEM files.
bool WriteSelfSignedCertificate(const std::string& name, const std::string& certPath, const std::string& keyPath) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (!key) return false;
    X509* cert = X509_new();
    // The version field counts from zero, so 2 stands for X.509 v3, the version that allows the
    // extensions added below.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from an hour ago until 24 hours ahead, so a slight difference in clocks does not
    // matter.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* subject = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(name.c_str()), -1, -1, 0);
    // Issuer and subject are the same name, which makes the certificate its own issuer; a client
    // can trust it by loading this very file.
    X509_set_issuer_name(cert, subject);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    const std::string san = "DNS:" + name;
    // The alternative name is what host name checks compare against, and CA:TRUE lets the
    // certificate stand as its own authority.
    for (auto [nid, value] : {std::pair{NID_subject_alt_name, san.c_str()}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        if (!ext) return false;
        // The certificate takes a copy, so the extension is freed here; -1 appends it at the end.
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
    // Signing comes last because the signature covers all the fields set above; a later change
    // would invalidate it. X509_sign returns the signature's length, or 0 on failure.
    const bool signedOk = X509_sign(cert, key, EVP_sha256()) > 0;
    FILE* c = std::fopen(certPath.c_str(), "w");
    FILE* k = std::fopen(keyPath.c_str(), "w");
    // The key is written without a passphrase, as no cipher is given, so the peer can load it
    // without being asked for one.
    const bool written = c && k && PEM_write_X509(c, cert) && PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
    if (c) std::fclose(c);
    if (k) std::fclose(k);
    X509_free(cert);
    EVP_PKEY_free(key);
    return signedOk && written;
}

TEST_F(SocketIoClientTest, TlsVerifiesTheCertificateAndTheHostName) {
    char pattern[] = "/tmp/socketio-tls-XXXXXX";   // a folder of its own: tests may run side by side
    // mkdtemp replaces the X's in place, which is why the pattern is a writable array and is
    // copied to `dir` only afterwards.
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    const std::string cert = dir + "/cert.pem", key = dir + "/key.pem";
    ASSERT_TRUE(WriteSelfSignedCertificate("localhost", cert, key));
    // Removes the folder however the test ends. It is declared before the peer and the clients and
    // so destroyed after them, and the error_code overload keeps the destructor from throwing.
    struct Cleanup {
        std::string dir;
        ~Cleanup() {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    } cleanup{dir};
    Peer peer({"--tls", cert, key});
    ASSERT_TRUE(peer.ok()) << peer.error;

    // The first case is the control; each of the others changes one thing. The last reaches the
    // same server by address, while the certificate names only "localhost", so trust in the issuer
    // must not be enough.
    struct Case {
        const char* name;
        std::string host;
        bool trustTheCertificate;
        bool connects;
    } cases[] = {
        {"trusted certificate, matching name", "localhost", true, true},
        {"unknown issuer", "localhost", false, false},
        {"trusted certificate, another name", "127.0.0.1", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SocketIoOptions options = Options(peer);
        options.url = peer.url("wss", c.host);
        // Without this the self-signed certificate has no known issuer and must be turned down.
        if (c.trustTheCertificate) options.caFile = cert;
        // One attempt gives one outcome, so a refused handshake is not repeated while the test
        // examines it.
        options.reconnection = false;
        SocketIoClient client(options);
        Recorder rec;
        rec.Attach(client);
        client.Connect();
        // Ends on either outcome, so a case that goes the wrong way fails at once with its detail
        // and does not wait for the timeout.
        ASSERT_TRUE(PumpUntil([&] { return rec.Count(SocketIoLifecycle::Connect) + rec.Count(SocketIoLifecycle::ConnectError) > 0; }));
        EXPECT_EQ(client.isConnected(), c.connects) << rec.LastDetail(SocketIoLifecycle::ConnectError);
        if (c.connects) {
            client.Emit("echo", Json::array({"over TLS"}));
            EXPECT_TRUE(PumpUntil([&] { return rec.Last("echo") != nullptr; }));
        } else {
            EXPECT_NE(rec.LastDetail(SocketIoLifecycle::ConnectError).find("TLS handshake failed"), std::string::npos)
                << rec.LastDetail(SocketIoLifecycle::ConnectError);
        }
    }
}

struct CurlGetResult {
    // Starts as a failure, so a transfer that never finishes cannot pass for a success.
    CURLcode code = CURLE_FAILED_INIT;
    // Stays 0 when no HTTP response arrived, as after a failed handshake.
    long status = 0;
    std::string body;
};

// One GET through libcurl (and the OpenSSL it shares with the socket client), trusting only
// the certificates of `caFile`. Bounded: 15 s.
CurlGetResult CurlGet(const std::string& url, const std::string& caFile) {
    CurlGetResult result;
    curl_global_init(CURL_GLOBAL_DEFAULT);   // reference-counted; the process keeps it
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    // Releases the handles on each way out. The order is libcurl's: take the easy handle out of
    // the multi handle, clean it up, then clean up the multi handle.
    struct Handles {
        CURL* easy;
        CURLM* multi;
        ~Handles() {
            if (multi && easy) curl_multi_remove_handle(multi, easy);
            if (easy) curl_easy_cleanup(easy);
            if (multi) curl_multi_cleanup(multi);
        }
    } handles{easy, multi};
    if (!easy || !multi) {
        ADD_FAILURE() << "libcurl handles could not be made";
        return result;
    }
    // The plus turns the lambda into a plain function pointer. curl_easy_setopt is variadic and
    // would not convert the closure object by itself.
    auto append = +[](char* data, size_t size, size_t count, void* body) -> size_t {
        static_cast<std::string*>(body)->append(data, size * count);
        // Returning any other number than was offered makes libcurl abort the transfer with a
        // write error.
        return size * count;
    };
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // The star bypasses proxies for all hosts, including those set in the environment, so the
    // request goes straight to loopback.
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
    // Shorter than the 15 s limit of the loop, so a stalled transfer is normally ended by libcurl
    // with its own timeout code.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, 10000L);
    curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());
    // Clears any built-in certificate folder; otherwise authorities other than those in `caFile`
    // could be accepted.
    curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, append);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &result.body);
    curl_multi_add_handle(multi, easy);
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    // Starts at 1 so that the loop is entered; curl_multi_perform then writes the real number.
    int running = 1;
    while (running > 0 && std::chrono::steady_clock::now() < deadline) {
        curl_multi_perform(multi, &running);
        // Sleeps until there is activity or 100 ms have passed, so the loop neither spins nor
        // overruns its deadline by much.
        if (running > 0) curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    int left = 0;
    // The result of a transfer run through a multi handle is delivered as a message. If the
    // deadline passed first there is none, and `code` keeps its initial failure.
    while (CURLMsg* message = curl_multi_info_read(multi, &left))
        if (message->msg == CURLMSG_DONE) result.code = message->data.result;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
    return result;
}

// wss (OpenSSL through Asio) and https (libcurl over the same shared OpenSSL) must both work in
// one process, before and after the other has set itself up.
TEST_F(SocketIoClientTest, WssAndHttpsThroughLibcurlWorkInOneProcess) {
    char pattern[] = "/tmp/socketio-tls-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    const std::string cert = dir + "/cert.pem", key = dir + "/key.pem";
    // Made for the same host name as the server's certificate, so when it alone is trusted, the
    // failure can come only from the trust check.
    const std::string otherCert = dir + "/other-cert.pem", otherKey = dir + "/other-key.pem";
    ASSERT_TRUE(WriteSelfSignedCertificate("localhost", cert, key));
    ASSERT_TRUE(WriteSelfSignedCertificate("localhost", otherCert, otherKey));
    struct Cleanup {
        std::string dir;
        ~Cleanup() {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    } cleanup{dir};
    Peer peer({"--tls", cert, key});
    ASSERT_TRUE(peer.ok()) << peer.error;

    // True only if an outcome arrived in time and it was a connection; the caller prints the error
    // detail otherwise.
    auto connectOverTls = [&](SocketIoClient& client, Recorder& rec) {
        rec.Attach(client);
        client.Connect();
        return PumpUntil([&] { return rec.Count(SocketIoLifecycle::Connect) + rec.Count(SocketIoLifecycle::ConnectError) > 0; }) &&
               client.isConnected();
    };
    // Compares the text as well as the event name, because `before` is used twice: its recorded
    // "before libcurl" echo must not satisfy the wait for "after libcurl".
    auto echoes = [&](SocketIoClient& client, Recorder& rec, const std::string& text) {
        client.Emit("echo", Json::array({text}));
        return PumpUntil([&] {
            const SocketIoMessage* m = rec.Last("echo");
            return m && m->args == Json::array({text});
        });
    };
    SocketIoOptions options = Options(peer);
    options.url = peer.url("wss", "localhost");
    options.caFile = cert;
    options.reconnection = false;

    // Stays open across the libcurl requests, so its TLS state has to survive them.
    SocketIoClient before(options);
    Recorder beforeRec;
    ASSERT_TRUE(connectOverTls(before, beforeRec)) << beforeRec.LastDetail(SocketIoLifecycle::ConnectError);
    EXPECT_TRUE(echoes(before, beforeRec, "before libcurl"));

    // The peer serves WebSocket only, so a polling request is answered 400 "Transport unknown":
    // an HTTP answer that could only arrive over a verified TLS connection.
    const std::string pollingUrl = "https://localhost:" + std::to_string(peer.port()) + "/socket.io/?EIO=4&transport=polling";
    struct Case {
        const char* name;
        std::string caFile;
        CURLcode code;
        long status;
    } cases[] = {
        {"the server's certificate trusted", cert, CURLE_OK, 400},
        {"only another certificate trusted", otherCert, CURLE_PEER_FAILED_VERIFICATION, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CurlGetResult got = CurlGet(pollingUrl, c.caFile);
        EXPECT_EQ(got.code, c.code) << curl_easy_strerror(got.code);
        EXPECT_EQ(got.status, c.status);
        // The 400 still comes with CURLE_OK, since libcurl reports an HTTP error status as a
        // completed transfer by default. The failed handshake leaves no body to look at.
        if (c.code == CURLE_OK) {
            EXPECT_NE(got.body.find("Transport unknown"), std::string::npos) << got.body;
        }
    }

    // The connection made before libcurl's OpenSSL was set up still carries events, and a new
    // handshake after it succeeds.
    EXPECT_TRUE(echoes(before, beforeRec, "after libcurl"));
    SocketIoClient after(options);
    Recorder afterRec;
    ASSERT_TRUE(connectOverTls(after, afterRec)) << afterRec.LastDetail(SocketIoLifecycle::ConnectError);
    EXPECT_TRUE(echoes(after, afterRec, "new connection"));
}

// Needs no peer, so it also runs where node is missing.
TEST(SocketIoClientAlone, AnUnusableUrlFailsOnceWithoutRetrying) {
    // A queue of its own, as the fixture's SetUp would skip this test where the peer is
    // unavailable.
    MainThreadQueue queue;
    auto PumpFor = [&](std::chrono::milliseconds time) {
        const auto deadline = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < deadline) {
            queue.Drain();
            std::this_thread::sleep_for(5ms);
        }
        // One more drain for tasks queued during the last sleep.
        queue.Drain();
    };
    SocketIoOptions options;
    // The scheme is not one for WebSocket, so the URL itself is unusable and trying again could
    // not help.
    options.url = "ftp://127.0.0.1:1/";
    options.queue = &queue;
    // Eight such delays fit into the 400 ms pumped below, so a retry would be seen.
    options.reconnectionDelay = 0.05;
    SocketIoClient client(options);
    Recorder rec;
    rec.Attach(client);
    // In place before Connect(), because the URL may be rejected within that call.
    LogCapture log;
    client.Connect();
    PumpFor(400ms);
    EXPECT_EQ(rec.Count(SocketIoLifecycle::ConnectError), 1);
    EXPECT_EQ(rec.Count(SocketIoLifecycle::ReconnectAttempt), 0);
    EXPECT_TRUE(log.Contains("server URL")) << log.text();
}

}  // namespace
}  // namespace Platform
