/*
 * Runs a Socket.IO session on a private network thread and hands its results to the main thread. A
 * public call becomes a task on the strand of Net, the state machine that owns the link, the
 * timers and the send buffer. Frames come back through OnFrame, are decoded in two layers
 * (Engine.IO, then Socket.IO) and leave as tasks for MainSide, which holds the handlers and
 * pending acks. The two sides share no mutable state: they exchange posted tasks, and an ack is
 * known on both by its id. Generation and arm numbers let late callbacks recognise that their
 * connection or timer is over.
 */
#include "platform/socketio/socketio_client.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>

#include <chrono>
#include <cstdio>
#include <deque>
#include <exception>
#include <map>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/main_thread_queue.h"
#include "platform/socketio/reconnect_backoff.h"
#include "platform/socketio/socketio_codec.h"
#include "platform/socketio/socketio_link.h"

namespace Platform {

namespace {

namespace asio = boost::asio;
using ErrorCode = boost::system::error_code;
using Json = nlohmann::json;
using namespace SocketIo;

// Negative values become zero and fractions of a millisecond are cut off: 1.5 gives 1500 ms,
// 0.0004 gives 0 ms.
std::chrono::milliseconds Millis(double seconds) {
    return std::chrono::milliseconds(static_cast<int64_t>(std::max(0.0, seconds) * 1000.0));
}

// ---------------------------------------------------------------- main-thread side

// Everything the handlers see. Main thread only; posted tasks reach it through a weak pointer,
// so tasks still queued when the client is destroyed do nothing.
struct MainSide {
    // Handlers in subscription order; each filters what it handles and guards its own errors.
    MainThreadEvent<const SocketIoMessage&> messageHandlers;
    MainThreadEvent<SocketIoLifecycle, const std::string&> lifecycleHandlers;
    // Keyed by the id sent with the event. An entry is added by Emit and removed by FinishAck,
    // whether an answer came or the question failed.
    std::map<uint64_t, SocketIoClient::AckHandler> acks;
    uint64_t nextAckId = 0;
    bool connected = false;
    std::string sid;
    // Sends an answer to the server's question on connection `generation`.
    std::function<void(uint64_t generation, std::string frame)> sendAck;
    std::weak_ptr<MainSide> self;   // for answers called after the client is gone

    // Keeps one handler's std::exception from unwinding into the dispatch loop, where it would
    // stop the handlers after it and the frame loop's drain.
    template <class F>
    static void Guarded(std::string_view what, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            Log::Error("socket.io: a handler of " + std::string(what) + " failed: " + e.what());
        }
    }

    void Notify(SocketIoLifecycle kind, const std::string& detail) { lifecycleHandlers.Invoke(kind, detail); }

    void Dispatch(const SocketIoMessage& message) { messageHandlers.Invoke(message); }

    // Completes a question with its answer, or with nullopt when there will be none. An id that is
    // no longer in the map is ignored, so a handler runs at most once.
    void FinishAck(uint64_t id, std::optional<Json> args) {
        auto it = acks.find(id);
        if (it == acks.end()) return;
        // Taken out of the map before the call, because the handler may itself call Emit with an
        // ack and so change the map while this entry is in use.
        auto handler = std::move(it->second);
        acks.erase(it);
        if (handler) Guarded("an ack", [&] { handler(std::move(args)); });
    }
};

using PostMain = std::function<void(std::function<void(MainSide&)>)>;

// ---------------------------------------------------------------- the network side

// The connection state machine. Strand only (every method runs on `strand`).
class Net {
public:
    Net(asio::io_context& ioc, SocketIoOptions options, PostMain postMain)
        : strand(asio::make_strand(ioc)), _options(std::move(options)), _postMain(std::move(postMain)),
          _backoff(_options.reconnectionDelay, _options.reconnectionDelayMax, _options.randomizationFactor),
          _connectTimer(strand), _pingTimer(strand), _retryTimer(strand), _random(std::random_device{}()) {
        _query = _options.query;
    }

    // Declared ahead of the timers, which are constructed from it: members are initialised in
    // declaration order. Building the timers on the strand also makes their handlers run there.
    Strand strand;

    // Starts from Idle only. While a retry is pending the phase is Waiting, so calling this again
    // neither shortens the wait nor resets the back-off.
    void Connect() {
        _wanted = true;
        if (_phase != Phase::Idle) return;
        _backoff.Reset();
        StartAttempt();
    }

    // Works in every phase. A connected link gets a disconnect packet and an orderly close, an
    // unfinished one is aborted, and a pending retry is cancelled. Acks are failed before the
    // notification is posted, so their handlers run while isConnected() still answers true.
    void Disconnect() {
        _wanted = false;
        ++_retryArm;
        _retryTimer.cancel();
        const bool wasConnected = _phase == Phase::Connected;
        if (_link) {
            // Moving the pointer out leaves _link null at once, so whatever runs later on the
            // strand sees that there is no link, while the local copy keeps the object alive for
            // the calls below.
            auto link = std::move(_link);
            link->Detach();
            if (wasConnected) {
                link->Send(EncodeEnginePacket(EngineType::Message, "1"));
                link->Close([] {});
            } else {
                link->Abort();
            }
        }
        // From here on, callbacks that carry the old number return without touching the state,
        // even if they were already queued.
        ++_generation;
        StopTimers();
        FailSentAcks();
        DropBuffer();
        _phase = Phase::Idle;
        if (wasConnected) {
            Log::Info("socket.io: disconnected (io client disconnect)");
            Notify(SocketIoLifecycle::Disconnect, "io client disconnect");
        }
    }

    // Read by StartAttempt alone, so a change made during a wait is used by the next automatic
    // retry as well.
    void SetQuery(Query query) { _query = std::move(query); }

    // Writes at once when connected; in any other phase, including before the first Connect, the
    // frame waits in the buffer. With the default limit of 1000, the 1001st waiting message is
    // dropped and its ack, if it has one, finishes with nothing. The warning is logged once until
    // the buffer has been flushed or dropped.
    void Send(std::string frame, std::optional<uint64_t> ackId) {
        if (_phase == Phase::Connected) return Write(std::move(frame), ackId);
        if (_buffer.size() >= _options.maxBufferedMessages) {
            if (!_bufferFullLogged) Log::Warning("socket.io: not connected and the send buffer is full; messages are dropped");
            _bufferFullLogged = true;
            if (ackId) FailAck(*ackId);
            return;
        }
        _buffer.push_back({std::move(frame), ackId});
    }

    // The answer may come long after the question. Ack ids belong to the server's side of one
    // connection, so sending it on a later connection could answer a different question that has
    // the same id.
    void SendAck(uint64_t generation, std::string frame) {
        if (generation != _generation || _phase != Phase::Connected) return;   // the question died with its connection
        _link->Send(std::move(frame));
    }

    // Before the io_context stops: leaves politely when connected; `idle` runs once nothing is
    // left to finish (at once when there was no connection).
    void Shutdown(std::function<void()> idle) {
        _wanted = false;
        ++_retryArm;
        _retryTimer.cancel();
        StopTimers();
        ++_generation;
        // Cleared without failing the acks: the client's destructor has already released MainSide,
        // so there is no handler left to tell.
        _buffer.clear();
        if (!_link) return idle();
        auto link = std::move(_link);
        link->Detach();
        if (_phase == Phase::Connected) {
            link->Send(EncodeEnginePacket(EngineType::Message, "1"));
            link->Close(std::move(idle));
        } else {
            link->Abort(std::move(idle));
        }
        _phase = Phase::Idle;
    }

private:
    // The normal path is Idle, Connecting (until the server's open packet), Opening (until the
    // namespace is joined), Connected. A lost link leads to Waiting when a retry is due, otherwise
    // back to Idle.
    enum class Phase { Idle, Connecting, Opening, Connected, Waiting };

    struct Buffered {
        std::string frame;
        std::optional<uint64_t> ackId;
    };

    // Updates the main thread's connected flag and sid in the same task that calls the handlers,
    // just before them. A Connect handler therefore already sees the new sid, and a Disconnect
    // handler sees it empty.
    void Notify(SocketIoLifecycle kind, std::string detail) {
        _postMain([kind, detail = std::move(detail)](MainSide& m) {
            if (kind == SocketIoLifecycle::Connect) {
                m.connected = true;
                m.sid = detail;
            } else if (kind == SocketIoLifecycle::Disconnect) {
                m.connected = false;
                m.sid.clear();
            }
            m.Notify(kind, detail);
        });
    }

    void FailAck(uint64_t id) {
        _postMain([id](MainSide& m) { m.FinishAck(id, std::nullopt); });
    }

    // For questions already written: their answers could only arrive on the connection that is
    // ending. Questions still in the buffer are left alone, since a reconnection can still send
    // them.
    void FailSentAcks() {
        for (uint64_t id : _sentAcks) FailAck(id);
        _sentAcks.clear();
    }

    void DropBuffer() {
        for (const Buffered& b : _buffer)
            if (b.ackId) FailAck(*b.ackId);
        _buffer.clear();
        _bufferFullLogged = false;
    }

    // Covers the two timers tied to a connection. The retry timer is separate because it has to
    // run while there is no connection.
    void StopTimers() {
        ++_connectArm;
        ++_pingArm;
        _connectTimer.cancel();
        _pingTimer.cancel();
    }

    // Expects no link and the Idle phase, which both callers ensure. The URL is parsed anew on
    // each attempt because the query may have changed; the TLS context is created once and reused
    // by later attempts.
    void StartAttempt() {
        std::string error;
        auto endpoint = ParseEndpoint(_options.url, _query, &error);
        if (!endpoint) return GiveUp("the server URL is not usable: " + error);
        for (const std::string& key : endpoint->ignoredKeys)
            Log::Warning("socket.io: the handshake query key \"" + key + "\" is set by the transport and was left out");
        TlsContext* tls = nullptr;
        if (endpoint->secure) {
            if (!_tls) _tls = MakeTlsContext(_options.caFile, error);
            if (!_tls) return GiveUp(error);
            tls = _tls.get();
        }

        // Taken before the link is made, so that its callbacks carry the number of this attempt
        // and are ignored once a later step bumps it.
        const uint64_t gen = ++_generation;
        Link::Callbacks callbacks;
        // Nothing to do when the socket opens: the session begins with the server's open packet,
        // which arrives as a frame and is handled by OnOpen.
        callbacks.open = [] {};
        callbacks.frame = [this, gen](std::string text, bool binary) { OnFrame(gen, std::move(text), binary); };
        callbacks.lost = [this, gen](std::string reason, std::string detail) { OnLost(gen, std::move(reason), std::move(detail)); };
        _link = MakeLink(strand, tls, std::move(*endpoint), _options, std::move(callbacks));
        _phase = Phase::Connecting;

        // One deadline covers the whole attempt. It keeps running through OnOpen and is stopped in
        // OnNamespaceConnect, so a server that accepts the socket but does not answer the
        // namespace request also times out.
        const uint64_t arm = ++_connectArm;
        _connectTimer.expires_after(Millis(_options.connectTimeout));
        _connectTimer.async_wait([this, gen, arm](ErrorCode ec) {
            if (ec || arm != _connectArm || gen != _generation) return;
            if (_phase == Phase::Connecting || _phase == Phase::Opening) LoseLink("transport error", "the connection timed out");
        });
        _link->Start();
    }

    // A failure that a retry would only repeat.
    void GiveUp(std::string reason) {
        Log::Error("socket.io: " + reason);
        _wanted = false;
        _phase = Phase::Idle;
        DropBuffer();
        Notify(SocketIoLifecycle::ConnectError, std::move(reason));
    }


    // Needs the Connected phase and a live link. A frame of exactly _maxPayload bytes still goes
    // out: with a limit of 1000000, one of 1000001 bytes is dropped and its ack finishes with
    // nothing. The session goes on.
    void Write(std::string frame, std::optional<uint64_t> ackId) {
        if (static_cast<int64_t>(frame.size()) > _maxPayload) {
            // The server would close the whole session for it.
            Log::Warning("socket.io: a message of " + std::to_string(frame.size()) +
                         " bytes exceeds the server's limit and was dropped");
            if (ackId) FailAck(*ackId);
            return;
        }
        // Recorded before sending, so that both the answer in OnAck and a loss in FailSentAcks
        // find the id.
        if (ackId) _sentAcks.insert(*ackId);
        _link->Send(std::move(frame));
    }

    // Starts the silence limit over. OnOpen arms it first, so a server that sends no ping at all
    // is noticed too; each answered ping arms it again. With an interval of 25000 ms and a timeout
    // of 20000 ms, the link is given up after 45 s without a ping.
    void ArmPingWatchdog() {
        const uint64_t arm = ++_pingArm;
        const uint64_t gen = _generation;
        _pingTimer.expires_after(std::chrono::milliseconds(_pingInterval + _pingTimeout));
        _pingTimer.async_wait([this, arm, gen](ErrorCode ec) {
            if (ec || arm != _pingArm || gen != _generation || !_link) return;
            LoseLink("ping timeout", "no heartbeat from the server");
        });
    }

    // Ends a link that this side has judged dead or unusable. It can run inside one of the link's
    // own callbacks, so the local pointer keeps the link alive until Abort has returned.
    void LoseLink(std::string reason, std::string detail) {
        if (auto link = std::move(_link)) {
            link->Detach();
            link->Abort();
        }
        EndConnection(std::move(reason), std::move(detail));
    }

    // The link reports its own end here, so it is released without an abort. A report from an
    // earlier attempt fails the generation check and cannot harm the current one.
    void OnLost(uint64_t gen, std::string reason, std::string detail) {
        if (gen != _generation || !_link) return;
        _link.reset();
        EndConnection(std::move(reason), std::move(detail));
    }

    // Common end for unexpected losses; the link must already be released. The phase tells whether
    // a session was lost (Disconnect, with the short reason) or an attempt failed (ConnectError,
    // with the detail). When a retry follows, the buffer is kept for the next connection.
    void EndConnection(std::string reason, std::string detail) {
        ++_generation;
        StopTimers();
        FailSentAcks();
        // Read before the phase is overwritten, since the choice of notification depends on it.
        const bool wasConnected = _phase == Phase::Connected;
        _phase = Phase::Idle;
        if (wasConnected) {
            Log::Warning("socket.io: connection lost (" + reason + "): " + detail);
            Notify(SocketIoLifecycle::Disconnect, reason);
        } else {
            Log::Warning("socket.io: connection attempt failed: " + detail);
            Notify(SocketIoLifecycle::ConnectError, detail);
        }
        if (_wanted && _options.reconnection) ScheduleRetry();
        else if (!_wanted) DropBuffer();
    }

    void ScheduleRetry() {
        // Next also counts the attempt, so the first retry is reported as "1". With the default
        // options the first wait is between 0.5 and 1.5 s, the second between 1 and 3 s, the third
        // between 2 and 5 s, where the cap cuts off the upper part.
        const double delay = _backoff.Next(std::uniform_real_distribution<double>(0.0, 1.0)(_random));
        _phase = Phase::Waiting;
        char text[64];
        std::snprintf(text, sizeof text, "%.1f", delay);
        Log::Info(std::string("socket.io: reconnecting in ") + text + " s");
        const uint64_t arm = ++_retryArm;
        _retryTimer.expires_after(Millis(delay));
        _retryTimer.async_wait([this, arm](ErrorCode ec) {
            if (ec || arm != _retryArm || _phase != Phase::Waiting || !_wanted) return;
            // StartAttempt expects Idle, and if it gives up on the URL or TLS setup the machine
            // must not be left in Waiting, or Connect would do nothing.
            _phase = Phase::Idle;
            Notify(SocketIoLifecycle::ReconnectAttempt, std::to_string(_backoff.attempts()));
            StartAttempt();
        });
    }

    // Entry point for everything the server sends. Frames of an ended connection are dropped
    // first; binary and malformed ones are logged and skipped without ending the session.
    void OnFrame(uint64_t gen, std::string text, bool binary) {
        if (gen != _generation || !_link) return;
        if (binary) {
            Log::Warning("socket.io: a binary frame from the server was ignored");
            return;
        }
        std::string error;
        auto packet = DecodeEnginePacket(text, &error);
        if (!packet) {
            Log::Warning("socket.io: a malformed packet from the server was ignored (" + error + ")");
            return;
        }
        switch (packet->type) {
        case EngineType::Open: return OnOpen(packet->data);
        case EngineType::Ping:
            // Before the open packet there is no session whose heartbeat could be answered, and
            // the interval and timeout are not yet the server's.
            if (_phase != Phase::Opening && _phase != Phase::Connected) return;
            // The pong returns the ping's own data, as Engine.IO requires.
            _link->Send(EncodeEnginePacket(EngineType::Pong, packet->data));
            ArmPingWatchdog();
            return;
        case EngineType::Close: return LoseLink("transport close", "the server closed the session");
        case EngineType::Message: return OnMessage(packet->data);
        case EngineType::Pong:
        case EngineType::Upgrade:
        case EngineType::Noop: return;
        }
    }

    // Accepted once per connection, because it moves the phase on from Connecting. The server's
    // timings and size limit must be stored before the watchdog is armed, which uses them.
    void OnOpen(const std::string& data) {
        if (_phase != Phase::Connecting) {
            Log::Warning("socket.io: an unexpected open packet from the server was ignored");
            return;
        }
        std::string error;
        auto open = ParseEngineOpen(data, &error);
        if (!open) return LoseLink("parse error", "the server's open packet is unusable (" + error + ")");
        _pingInterval = open->pingInterval;
        _pingTimeout = open->pingTimeout;
        _maxPayload = open->maxPayload;
        _phase = Phase::Opening;
        ArmPingWatchdog();
        _link->Send(EncodeEnginePacket(EngineType::Message, "0"));   // join the default namespace
    }

    void OnMessage(const std::string& data) {
        std::string error;
        auto packet = DecodePacket(data, &error);
        if (!packet) {
            Log::Warning("socket.io: a malformed message from the server was ignored (" + error + ")");
            return;
        }
        if (packet->nsp != "/") return;   // we only ever join the default namespace
        switch (packet->type) {
        case PacketType::Connect: return OnNamespaceConnect(*packet);
        case PacketType::ConnectError: return OnRefused(*packet);
        case PacketType::Disconnect: return OnServerDisconnect();
        case PacketType::Event: return OnEvent(std::move(*packet));
        case PacketType::Ack: return OnAck(std::move(*packet));
        case PacketType::BinaryEvent:
        case PacketType::BinaryAck: return;   // refused by the decoder
        }
    }

    // Completes the connection. A packet without a string "sid" is still accepted; the session id
    // is then empty.
    void OnNamespaceConnect(const Packet& packet) {
        if (_phase != Phase::Opening) {
            Log::Warning("socket.io: an unexpected connect packet from the server was ignored");
            return;
        }
        std::string sid;
        if (packet.data) {
            auto it = packet.data->find("sid");
            if (it != packet.data->end() && it->is_string()) sid = it->get<std::string>();
        }
        ++_connectArm;
        _connectTimer.cancel();
        // Set before the buffer is flushed, so that the phase agrees with the writes that follow.
        _phase = Phase::Connected;
        // Read before Reset, which zeroes the count; Reconnect below needs the number of retries
        // this connection took.
        const int attempts = _backoff.attempts();
        _backoff.Reset();
        Log::Info("socket.io: connected");
        std::deque<Buffered> buffered;
        // Flushed before Connect is posted, so messages emitted by a Connect handler follow the
        // ones that were waiting. Each passes through Write and is checked against the size limit
        // this server has just announced.
        buffered.swap(_buffer);
        _bufferFullLogged = false;
        for (Buffered& b : buffered) Write(std::move(b.frame), b.ackId);
        Notify(SocketIoLifecycle::Connect, sid);
        if (attempts > 0) Notify(SocketIoLifecycle::Reconnect, std::to_string(attempts));
    }

    // The detail is taken from a plain string or from an object's "message" field: {"message":"not
    // authorized"} gives "not authorized". Any other shape keeps the general text.
    void OnRefused(const Packet& packet) {
        std::string message = "the server refused the connection";
        if (packet.data) {
            if (packet.data->is_string()) message = packet.data->get<std::string>();
            else if (auto it = packet.data->find("message"); it != packet.data->end() && it->is_string()) message = it->get<std::string>();
        }
        Log::Warning("socket.io: the server refused the connection; no retry");
        _wanted = false;
        if (auto link = std::move(_link)) {
            link->Detach();
            link->Close([] {});
        }
        ++_generation;
        StopTimers();
        _phase = Phase::Idle;
        DropBuffer();
        Notify(SocketIoLifecycle::ConnectError, message);
    }

    // Clearing _wanted rules out a retry, but the machine ends in Idle, so a new call to Connect
    // starts afresh.
    void OnServerDisconnect() {
        Log::Info("socket.io: the server ended the session; no retry");
        const bool wasConnected = _phase == Phase::Connected;
        _wanted = false;
        if (auto link = std::move(_link)) {
            link->Detach();
            link->Close([] {});
        }
        ++_generation;
        StopTimers();
        FailSentAcks();
        DropBuffer();
        _phase = Phase::Idle;
        if (wasConnected) Notify(SocketIoLifecycle::Disconnect, "io server disconnect");
    }

    // Relies on the packet's data being an array headed by the event name: ["chat","hi",3] becomes
    // event "chat" with args ["hi",3].
    void OnEvent(Packet packet) {
        if (_phase != Phase::Connected) return;
        SocketIoMessage message;
        message.event = (*packet.data)[0].get<std::string>();
        for (size_t i = 1; i < packet.data->size(); ++i) message.args.push_back(std::move((*packet.data)[i]));
        const std::optional<uint64_t> askId = packet.id;
        const uint64_t gen = _generation;
        // The ack function is built on the main thread because it needs MainSide's weak pointer.
        // It holds the generation, which SendAck compares when the answer is finally given.
        _postMain([message = std::move(message), askId, gen](MainSide& m) mutable {
            if (askId) {
                // Shared on the heap because std::function is copyable: a handler may keep several
                // copies of the ack, and they must agree that one answer has been given.
                auto answered = std::make_shared<bool>(false);
                message.ack = [weak = m.self, answered, gen, id = *askId](Json args) {
                    auto main = weak.lock();
                    if (*answered || !main || !main->sendAck) return;   // one answer per question
                    *answered = true;
                    main->sendAck(gen, EncodeAckFrame(id, args));
                };
            }
            m.Dispatch(message);
        });
    }

    // Erasing the id is also the test: an unknown id or a second answer to the same question
    // erases nothing and is ignored.
    void OnAck(Packet packet) {
        const uint64_t id = *packet.id;
        if (_sentAcks.erase(id) == 0) return;   // not asked on this connection
        _postMain([id, args = std::move(*packet.data)](MainSide& m) mutable { m.FinishAck(id, std::move(args)); });
    }

    SocketIoOptions _options;
    PostMain _postMain;
    Query _query;
    ReconnectBackoff _backoff;
    asio::steady_timer _connectTimer, _pingTimer, _retryTimer;
    // Cancelling a timer cannot call back a handler that has already been queued with success.
    // Each arming takes a new number and the handler compares its own: if a ping re-arms the
    // watchdog from 3 to 4, a queued handler holding 3 returns at once.
    uint64_t _connectArm = 0, _pingArm = 0, _retryArm = 0;
    std::mt19937_64 _random;
    std::shared_ptr<TlsContext> _tls;

    // Set while Connecting, Opening or Connected, and null in Idle and Waiting.
    std::shared_ptr<Link> _link;
    uint64_t _generation = 0;      // bumped whenever a connection or attempt ends
    Phase _phase = Phase::Idle;
    bool _wanted = false;          // Connect called and no Disconnect, refusal or kick since
    int64_t _pingInterval = 25000, _pingTimeout = 20000, _maxPayload = 1000000;
    std::deque<Buffered> _buffer;  // emits made while not connected
    bool _bufferFullLogged = false;
    std::set<uint64_t> _sentAcks;  // questions written on the current connection
};

}  // namespace

// ---------------------------------------------------------------- the client

struct SocketIoClient::Impl {
    SocketIoOptions options;
    MainThreadQueue& queue;
    std::shared_ptr<MainSide> main = std::make_shared<MainSide>();
    asio::io_context ioc{1};
    // Keeps run() from returning while there is nothing to do, such as before the first Connect.
    asio::executor_work_guard<asio::io_context::executor_type> work{ioc.get_executor()};
    std::unique_ptr<Net> net;
    std::thread thread;

    explicit Impl(SocketIoOptions opts)
        : options(std::move(opts)), queue(options.queue ? *options.queue : MainThreadQueue::Main()) {
        std::weak_ptr<MainSide> weak = main;
        main->self = weak;
        MainThreadQueue* q = &queue;
        // The weak pointer is tested when the task runs on the main thread, not when it is posted,
        // so a task that outlives the client finds nothing and ends.
        net = std::make_unique<Net>(ioc, options, [weak, q](std::function<void(MainSide&)> task) {
            q->Post([weak, task = std::move(task)] {
                if (auto m = weak.lock()) task(*m);
            });
        });
        Net* n = net.get();
        main->sendAck = [n](uint64_t gen, std::string frame) {
            asio::post(n->strand, [n, gen, frame = std::move(frame)]() mutable { n->SendAck(gen, std::move(frame)); });
        };
        // Started last, when everything the thread uses has been built.
        thread = std::thread([this] { ioc.run(); });
    }

    // The order matters: handlers are cut off first, then the goodbye runs on the strand, then the
    // thread is joined, and only then is Net destroyed, since its tasks hold a raw pointer to it.
    ~Impl() {
        main.reset();   // queued notifications and late ack answers become no-ops
        Net* n = net.get();
        asio::post(n->strand, [this, n] {
            n->Shutdown([this] { ioc.stop(); });
        });
        // A bounded goodbye: stop even if the server never answers the close frame.
        asio::steady_timer deadline(ioc);
        // Posted after Shutdown to the same strand, so it runs second. Whichever comes first, the
        // finished close or the 500 ms, stops the io_context and lets join return.
        asio::post(n->strand, [&deadline, this] {
            deadline.expires_after(std::chrono::milliseconds(500));
            deadline.async_wait([this](ErrorCode ec) {
                if (!ec) ioc.stop();
            });
        });
        work.reset();
        thread.join();
        net.reset();
    }

    // Runs f on the strand. Tasks posted one after another keep their order, so SetQuery followed
    // by Connect uses the new query. The raw pointer stays valid because the destructor joins the
    // thread before it releases Net.
    template <class F>
    void ToNet(F&& f) {
        Net* n = net.get();
        asio::post(n->strand, [n, f = std::forward<F>(f)]() mutable { f(*n); });
    }
};

SocketIoClient::SocketIoClient(SocketIoOptions options) {
    MainThreadQueue::Main();   // made first, so it outlives a static client
    _impl = std::make_unique<Impl>(std::move(options));
}

SocketIoClient::~SocketIoClient() = default;

void SocketIoClient::Connect() {
    _impl->ToNet([](Net& n) { n.Connect(); });
}

void SocketIoClient::Disconnect() {
    _impl->ToNet([](Net& n) { n.Disconnect(); });
}

void SocketIoClient::SetQuery(SocketIo::Query query) {
    _impl->ToNet([query = std::move(query)](Net& n) mutable { n.SetQuery(std::move(query)); });
}

bool SocketIoClient::Emit(std::string_view event, nlohmann::json args, AckHandler ack) {
    if (event.empty() || IsReservedEventName(event)) {
        Log::Warning("socket.io: an event with an empty or reserved name was not sent");
        return false;
    }
    std::optional<uint64_t> ackId;
    if (ack) {
        // Registered before the frame is posted, so the handler is in place whatever the network
        // side reports. Ids are not reused after a reconnection, which keeps an old question from
        // being confused with a new one.
        ackId = _impl->main->nextAckId++;
        _impl->main->acks.emplace(*ackId, std::move(ack));
    }
    std::string frame = EncodeEventFrame(event, args, ackId);
    _impl->ToNet([frame = std::move(frame), ackId](Net& n) mutable { n.Send(std::move(frame), ackId); });
    return true;
}

Connection SocketIoClient::On(std::string event, EventHandler handler) {
    return _impl->main->messageHandlers.Connect(
        [event = std::move(event), handler = std::move(handler)](const SocketIoMessage& message) {
            if (message.event == event) MainSide::Guarded("event \"" + message.event + "\"", [&] { handler(message); });
        });
}

Connection SocketIoClient::OnAny(EventHandler handler) {
    return _impl->main->messageHandlers.Connect([handler = std::move(handler)](const SocketIoMessage& message) {
        MainSide::Guarded("event \"" + message.event + "\"", [&] { handler(message); });
    });
}

Connection SocketIoClient::On(SocketIoLifecycle kind, LifecycleHandler handler) {
    return _impl->main->lifecycleHandlers.Connect(
        [kind, handler = std::move(handler)](SocketIoLifecycle notified, const std::string& detail) {
            if (notified == kind) MainSide::Guarded("a connection notification", [&] { handler(detail); });
        });
}

// Follows the posted notifications and can lag behind the network. Emit does not depend on it:
// Net::Send decides by its own phase whether to write or to buffer.
bool SocketIoClient::isConnected() const { return _impl->main->connected; }
const std::string& SocketIoClient::sid() const { return _impl->main->sid; }
const std::string& SocketIoClient::url() const { return _impl->options.url; }

}  // namespace Platform
