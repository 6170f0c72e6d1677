#pragma once
// A Socket.IO 5 client over a WebSocket (Engine.IO 4, WebSocket transport only), on the default
// namespace "/".
//
//  [x] ws: and wss: (TLS verifies the peer against the system's CA store and the host name; SNI)
//  [x] handshake query parameters, replaceable between connections (SetQuery)
//  [x] events in both directions, acks in both directions
//  [x] the server's heartbeat: each ping answered; no ping within pingInterval + pingTimeout
//      means the link is dead
//  [x] reconnection after an unexpected loss with a jittered exponential back-off, one attempt
//      at a time; never after Disconnect, a refused connection or a server-side disconnect
//  [x] emits made while not connected are kept (up to maxBufferedMessages) and sent, in order,
//      once connected
//  [x] malformed packets from the server are logged and ignored; the session goes on
//  [ ] binary attachments, other namespaces, HTTP long-polling (not needed by the game)
//
// Threads: one network thread per client runs the I/O; every write is queued on its strand (one
// outstanding write per WebSocket). Handlers never run there: they are posted to the main-thread
// queue (options.queue, by default MainThreadQueue::Main()) and run when the frame loop drains
// it, in the order the network saw them. Every public method is for the main thread only.
//
// Lifecycle notifications (main thread, in this order for a reconnection):
//   ConnectError (each failed attempt, and a refusal: detail = the reason or the server's message)
//   ReconnectAttempt (detail = the attempt number, when a retry starts)
//   Connect (each established connection, detail = the Socket.IO session id)
//   Reconnect (after Connect when it ended a series of retries; detail = the number of attempts)
//   Disconnect (detail = "io client disconnect", "io server disconnect", "transport close",
//               "transport error", "ping timeout" or "parse error")
//
// Logs: connection changes and refused packets, prefixed "socket.io: ". Never the query values
// or message contents, which may carry tokens.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/event.h"
#include "platform/socketio/socketio_url.h"

namespace Platform {

class MainThreadQueue;

struct SocketIoOptions {
    std::string url;                 // ws:, wss:, http: or https: (see socketio_url.h for paths)
    SocketIo::Query query;           // handshake query parameters
    bool reconnection = true;
    double reconnectionDelay = 1.0;      // seconds before the first retry
    double reconnectionDelayMax = 5.0;   // seconds; the longest wait
    double randomizationFactor = 0.5;    // 0..1, the jitter of each wait
    double connectTimeout = 20.0;        // seconds from the start of an attempt to the namespace answer
    size_t maxBufferedMessages = 1000;   // emits kept while not connected; more are dropped
    size_t maxIncomingBytes = 16u << 20; // largest WebSocket message accepted from the server
    std::string caFile;              // extra trusted certificates (PEM); the system's store is always used
    MainThreadQueue* queue = nullptr;    // where handlers run; null: MainThreadQueue::Main(); must outlive the client
};

enum class SocketIoLifecycle { Connect, Disconnect, ConnectError, Reconnect, ReconnectAttempt };

// One event from the server.
struct SocketIoMessage {
    std::string event;
    nlohmann::json args = nlohmann::json::array();   // the arguments after the name
    // Set when the server asked for an answer: call it once with the answer's arguments (an
    // array; anything else is sent as one argument). Dropped when the connection that carried
    // the question has ended. Main thread; safe to keep and call after the client is gone.
    std::function<void(nlohmann::json)> ack;
};

class SocketIoClient {
public:
    using EventHandler = std::function<void(const SocketIoMessage&)>;
    using LifecycleHandler = std::function<void(const std::string& detail)>;
    // The server's answer (its arguments, an array), or nothing when the connection ended first.
    using AckHandler = std::function<void(std::optional<nlohmann::json> args)>;

    explicit SocketIoClient(SocketIoOptions options);
    // Closes the connection and stops the network thread. Handlers already queued do not run.
    ~SocketIoClient();
    SocketIoClient(const SocketIoClient&) = delete;
    SocketIoClient& operator=(const SocketIoClient&) = delete;

    // Starts connecting (and keeps reconnecting after losses). Nothing while already connected,
    // connecting or waiting for a retry. A malformed URL fails the attempt with ConnectError and
    // no retry.
    void Connect();
    // Leaves the namespace, closes the WebSocket and stops retrying. Disconnect is notified when
    // a connection existed. Messages kept for the next connection are dropped (their acks run
    // with nothing); so are they after a refusal or a server-side disconnect.
    void Disconnect();
    // Query parameters of the next handshake (the current connection keeps its own).
    void SetQuery(SocketIo::Query query);

    // Sends an event with `args` (an array of the arguments after the name). Answers false, with
    // a log line, for an empty or reserved name; otherwise the message is sent now or, while
    // not connected, kept for the next connection (up to maxBufferedMessages). `ack`, when set,
    // asks the server for an answer and runs once: with the answer, or with nothing when the
    // connection that carried the question ends first or the message is dropped.
    bool Emit(std::string_view event, nlohmann::json args = nlohmann::json::array(), AckHandler ack = {});

    // Handlers for one event name, for every event, or for a lifecycle notification, each
    // subscribed until its Connection ends (the connection may outlive the client). Handlers
    // added while a message is dispatched take effect from the next message; one whose
    // connection ended is not called again. A handler's exception is logged and the others
    // still run.
    [[nodiscard]] Connection On(std::string event, EventHandler handler);
    [[nodiscard]] Connection OnAny(EventHandler handler);
    [[nodiscard]] Connection On(SocketIoLifecycle kind, LifecycleHandler handler);

    // The main thread's view: true between the Connect and the Disconnect notifications.
    bool isConnected() const;
    // The Socket.IO session id of the current connection; empty when not connected.
    const std::string& sid() const;
    const std::string& url() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Platform
