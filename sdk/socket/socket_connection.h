#pragma once
// A persistent Socket.IO connection to the maker's game server, as a component that survives
// scene changes: connection set-up, named messages dispatched to registered receivers, and
// records sent by the event name of their type.
//
//   class Board final : public Engine::Component, public SocketReceiver {
//       void ReceiveLeaderBoard(const SCLeaderBoard& board);           // event from the record type
//       void OnLink(ConnectionEvents change);
//       void RegisterSocketHandlers(SocketHandlers& h) override {
//           h.On<&Board::ReceiveLeaderBoard>(*this);
//           h.OnConnection<&Board::OnLink>(*this);
//       }
//   };
//   connection.Register(board);  ...  connection.UnRegister(board);   // before `board` goes away
//
// A handler reads the message's first argument into its record type (socket_records.h); a
// message that does not read, or a handler that throws, is logged as an error and otherwise
// ignored. Handlers run on the main thread, from the frame loop's drain of the main-thread
// queue, in registration order.
//
// Settings: serverLogger.serverAddress, the default of serverAddress (ws:, wss:, http: or
// https:; the path is the server's Socket.IO path, "/socket.io/" when empty).
//
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/type_name.h"
#include "platform/core/log.h"
#include "platform/socketio/socketio_client.h"
#include "sdk/socket/socket_records.h"

namespace Zintra::Sdk {

enum class ConnectionEvents { Connected = 0, Disconnected = 1, Error = 2 };

// The socket library's own events, for AddCallback.
enum class SocketEventType { Connect, Disconnect, Error, Reconnect };

// One registration. `Event` names a server event, or `EventType` a built-in one.
struct CallbackInfo {
    std::optional<std::string> Event;
    std::optional<SocketEventType> EventType;
    // For a server event: the message. For a built-in event: the event's name ("connect",
    // "disconnect", "error", "reconnect") and one argument, the library's detail text.
    std::function<void(const Platform::SocketIoMessage&)> Callback;
};

class SocketConnection;

// What a receiver hands to Register: its handlers, each recorded for UnRegister.
class SocketHandlers {
public:
    // `Method` is `void (Owner::*)(const Record&)` and Record carries EVENT_IO.
    template <auto Method, class Owner>
    void On(Owner& owner);
    // `Method` is `void (Owner::*)(const Record&)`, registered under `eventName` (the method's
    // own EventIO); Record needs no annotation.
    template <auto Method, class Owner>
    void On(Owner& owner, std::string_view eventName);
    // `Method` is `void (Owner::*)(ConnectionEvents)`: called with Connected on connect,
    // Disconnected on disconnect and Error on error.
    template <auto Method, class Owner>
    void OnConnection(Owner& owner);

private:
    friend class SocketConnection;
    SocketHandlers(SocketConnection& connection, const void* receiver) : _connection(connection), _receiver(receiver) {}
    SocketConnection& _connection;
    const void* _receiver;
};

// An object with handlers for Register.
class SocketReceiver {
public:
    virtual ~SocketReceiver() = default;
    virtual void RegisterSocketHandlers(SocketHandlers& handlers) = 0;
};

class SocketConnection : public Engine::Component, public SocketReceiver {
public:
    SocketConnection();
    ~SocketConnection() override;

    // Creates the connection manager for serverAddress: WebSocket transport, no automatic
    // connection, the handshake query from headers(); subscribes the reactions below and
    // registers this object. Replaces an earlier manager.
    void InitConnection();
    // Opens the connection once (creating the manager first when needed); later calls do nothing.
    void Connect();
    // Closes the connection; no reconnection follows.
    void Disconnect();
    bool IsConnected() const { return _isConnected; }
    // The connection manager; null before InitConnection.
    Platform::SocketIoClient* socketManager() const { return _socketManager.get(); }

    // Registers every handler of `receiver` once (a second call does nothing); UnRegister drops
    // them all and forgets the receiver. The receiver must be unregistered before it dies.
    void Register(SocketReceiver& receiver);
    void UnRegister(const void* receiver);
    void AddCallback(const void* receiver, std::string eventName, std::function<void(const Platform::SocketIoMessage&)> handler);
    void AddCallback(const void* receiver, SocketEventType eventType, std::function<void(const Platform::SocketIoMessage&)> handler);
    // The registrations of `receiver` (empty when none).
    std::vector<CallbackInfo> callbacks(const void* receiver) const;

    // Emits `eventName` with `obj` as its single argument. Nothing without a manager or event
    // name. What happens to a message sent while disconnected is the client's matter: it is kept
    // and sent once connected.
    void Send(std::string_view eventName, const nlohmann::json& obj);
    // Emits the record under its EVENT_IO name (absent fields left out). A type without EventIO
    // is not sent: "Emit unknown event: <type name>" is logged.
    template <class T>
    void Send(const T& record);

    // Handshake query parameters; "session" holds the session id after connecting. A change
    // applies from the next connection.
    const std::map<std::string, std::string>& headers() const { return _headers; }
    void SetHeader(std::string key, std::string value);

    const std::string& serverAddress() const { return _serverAddress; }
    void setServerAddress(std::string address) { _serverAddress = std::move(address); }
    bool autoConnect() const { return _autoConnect; }
    void setAutoConnect(bool value) { _autoConnect = value; }
    bool quitting() const { return _quitting; }

    // Options of the manager made by InitConnection (reconnection timing, TLS trust, the
    // queue handlers run from); url and query are filled in from serverAddress and headers.
    Platform::SocketIoOptions& connectionOptions() { return _options; }

    void RegisterSocketHandlers(SocketHandlers&) override {}

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // Reactions to the connection; derived classes call the base first.
    virtual void OnServerConnect(const std::string& sid);
    virtual void OnServerDisconnect(const std::string& reason);
    virtual void OnReconnect(const std::string& attempts);
    virtual void OnError(const std::string& message);

    bool _isConnected = false;

private:
    friend class SocketHandlers;
    struct Receiver {
        const void* receiver = nullptr;
        std::vector<CallbackInfo> callbacks;
    };

    void Add(const void* receiver, CallbackInfo info);
    void Dispatch(const Platform::SocketIoMessage& message);
    void DispatchBuiltIn(SocketEventType type, const std::string& detail);
    static const char* BuiltInName(SocketEventType type);
    template <class Record>
    static bool ReadArgument(const Platform::SocketIoMessage& message, Record& record);

    std::unique_ptr<Platform::SocketIoClient> _socketManager;
    Platform::Connections _socketSubscriptions;   // the handlers above, ended with this object
    Platform::SocketIoOptions _options;
    std::map<std::string, std::string> _headers;
    std::string _serverAddress;
    bool _autoConnect = true;
    bool _connect = false;
    bool _quitting = false;
    std::vector<Receiver> _callbacks;   // in registration order
};

// ---------------------------------------------------------------- templates

namespace SocketDetail {
template <class M>
struct HandlerOf;
template <class C, class A>
struct HandlerOf<void (C::*)(A)> {
    using Owner = C;
    using Arg = std::remove_cvref_t<A>;
};
}  // namespace SocketDetail

template <class Record>
bool SocketConnection::ReadArgument(const Platform::SocketIoMessage& message, Record& record) {
    if (message.args.empty()) {
        Platform::Log::Error("SocketConnection: \"" + message.event + "\" arrived without a record");
        return false;
    }
    std::string error;
    auto read = ReadRecord<Record>(message.args[0], &error);
    if (!read) {
        Platform::Log::Error("SocketConnection: \"" + message.event + "\" is not a readable " +
                             Engine::ShortTypeName<Record>() + " (" + error + ")");
        return false;
    }
    record = std::move(*read);
    return true;
}

template <auto Method, class Owner>
void SocketHandlers::On(Owner& owner, std::string_view eventName) {
    using Record = typename SocketDetail::HandlerOf<decltype(Method)>::Arg;
    CallbackInfo info;
    info.Event = std::string(eventName);
    info.Callback = [&owner](const Platform::SocketIoMessage& message) {
        Record record;
        if (!SocketConnection::ReadArgument(message, record)) return;
        try {
            (owner.*Method)(record);
        } catch (const std::exception& e) {
            Platform::Log::Error("SocketConnection: the handler of \"" + message.event + "\" failed: " + e.what());
        }
    };
    _connection.Add(_receiver, std::move(info));
}

template <auto Method, class Owner>
void SocketHandlers::On(Owner& owner) {
    using Record = typename SocketDetail::HandlerOf<decltype(Method)>::Arg;
    static_assert(EventIOAnnotated<Record>, "the handler's record type names no event: pass the event name");
    On<Method>(owner, Record::EVENT_IO.Name);
}

template <auto Method, class Owner>
void SocketHandlers::OnConnection(Owner& owner) {
    static_assert(std::is_same_v<typename SocketDetail::HandlerOf<decltype(Method)>::Arg, ConnectionEvents>,
                  "a connection handler takes one ConnectionEvents");
    const std::pair<SocketEventType, ConnectionEvents> kinds[] = {
        {SocketEventType::Connect, ConnectionEvents::Connected},
        {SocketEventType::Disconnect, ConnectionEvents::Disconnected},
        {SocketEventType::Error, ConnectionEvents::Error},
    };
    for (auto [type, change] : kinds) {
        CallbackInfo info;
        info.EventType = type;
        info.Callback = [&owner, change = change](const Platform::SocketIoMessage&) { (owner.*Method)(change); };
        _connection.Add(_receiver, std::move(info));
    }
}

template <class T>
void SocketConnection::Send(const T& record) {
    if (!_socketManager) return;
    if constexpr (EventIOAnnotated<T>) {
        Send(T::EVENT_IO.Name, RecordJson(record));
    } else {
        Platform::Log::Warning("Emit unknown event: " + Engine::ShortTypeName<T>());
    }
}

}  // namespace Zintra::Sdk
