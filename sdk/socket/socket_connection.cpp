/*
 * Owns one Socket.IO client and routes its messages to registered receivers. Start builds the
 * client through InitConnection, which subscribes the reactions before connecting and registers
 * this object too. Server messages go through Dispatch by event name and connection changes
 * through DispatchBuiltIn by kind; both read the one callback list that Register and AddCallback
 * fill and UnRegister trims. Sending goes the other way, wrapping one JSON value as the event's
 * argument.
 */
#include "sdk/socket/socket_connection.h"

#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "platform/core/settings.h"

namespace Zintra::Sdk {

namespace {
constexpr const char* SERVER_ADDRESS_SETTING = "serverLogger.serverAddress";
}

SocketConnection::SocketConnection() : _serverAddress(Platform::Settings::GetString(SERVER_ADDRESS_SETTING)) {}

SocketConnection::~SocketConnection() = default;

void SocketConnection::Awake() {
    Engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void SocketConnection::Start() {
    InitConnection();
    if (_autoConnect) Connect();
}

void SocketConnection::OnApplicationQuit() { _quitting = true; }

void SocketConnection::OnDestroy() {
    if (_quitting) Disconnect();
    UnRegister(this);
}

void SocketConnection::InitConnection() {
    Platform::SocketIoOptions options = _options;
    options.url = _serverAddress;
    options.query.assign(_headers.begin(), _headers.end());
    // The old client's subscriptions end before the assignment below destroys that client.
    // Clearing _connect afterwards matters too: left true, it would make Connect return without
    // opening the new one.
    _socketSubscriptions.Reset();
    _socketManager = std::make_unique<Platform::SocketIoClient>(std::move(options));
    _connect = false;
    _isConnected = false;

    using Platform::SocketIoLifecycle;
    _socketSubscriptions += _socketManager->On(SocketIoLifecycle::Connect, [this](const std::string& sid) { OnServerConnect(sid); });
    _socketSubscriptions += _socketManager->On(SocketIoLifecycle::Disconnect,
                                               [this](const std::string& reason) { OnServerDisconnect(reason); });
    _socketSubscriptions += _socketManager->On(SocketIoLifecycle::ConnectError, [this](const std::string& message) { OnError(message); });
    _socketSubscriptions += _socketManager->On(SocketIoLifecycle::Reconnect, [this](const std::string& attempts) { OnReconnect(attempts); });
    _socketSubscriptions += _socketManager->OnAny([this](const Platform::SocketIoMessage& message) { Dispatch(message); });
    Register(*this);
}

// _connect records that a connection was asked for, while _isConnected tells whether it is up. It
// stays set when the link drops, because the client retries by itself; Disconnect and
// InitConnection clear it.
void SocketConnection::Connect() {
    if (_connect) return;
    if (!_socketManager) InitConnection();
    _connect = true;
    _socketManager->Connect();
}

void SocketConnection::Disconnect() {
    _connect = false;
    if (_socketManager) _socketManager->Disconnect();
}

void SocketConnection::SetHeader(std::string key, std::string value) {
    _headers[std::move(key)] = std::move(value);
    if (_socketManager) _socketManager->SetQuery(Platform::SocketIo::Query(_headers.begin(), _headers.end()));
}

void SocketConnection::OnServerConnect(const std::string& sid) {
    SetHeader("session", sid);
    // Changes before the dispatch, so a handler that asks IsConnected already gets true.
    _isConnected = true;
    DispatchBuiltIn(SocketEventType::Connect, sid);
}

void SocketConnection::OnServerDisconnect(const std::string& reason) {
    _isConnected = false;
    DispatchBuiltIn(SocketEventType::Disconnect, reason);
}

void SocketConnection::OnReconnect(const std::string& attempts) {
    _isConnected = true;
    DispatchBuiltIn(SocketEventType::Reconnect, attempts);
}

void SocketConnection::OnError(const std::string& message) {
    // The client logs the reason; a failed attempt is retried by the client itself.
    DispatchBuiltIn(SocketEventType::Error, message);
}

void SocketConnection::Register(SocketReceiver& receiver) {
    const void* key = &receiver;
    // Registered by its most-derived address so UnRegister(this) from any base finds it.
    if (auto* component = dynamic_cast<const void*>(&receiver)) key = component;
    for (const Receiver& r : _callbacks)
        if (r.receiver == key) return;
    // The entry goes in before the handlers are asked for, so Add finds it by key, and a receiver
    // without handlers still counts as registered.
    _callbacks.push_back(Receiver{key, {}});
    SocketHandlers handlers(*this, key);
    receiver.RegisterSocketHandlers(handlers);
}

void SocketConnection::UnRegister(const void* receiver) {
    for (auto it = _callbacks.begin(); it != _callbacks.end(); ++it) {
        if (it->receiver == receiver) {
            _callbacks.erase(it);
            return;
        }
    }
}

// A key not yet listed gets its own entry at the end, so AddCallback works without Register.
// Within an entry, callbacks run in the order they were recorded.
void SocketConnection::Add(const void* receiver, CallbackInfo info) {
    for (Receiver& r : _callbacks) {
        if (r.receiver == receiver) {
            r.callbacks.push_back(std::move(info));
            return;
        }
    }
    _callbacks.push_back(Receiver{receiver, {}});
    _callbacks.back().callbacks.push_back(std::move(info));
}

void SocketConnection::AddCallback(const void* receiver, std::string eventName,
                                   std::function<void(const Platform::SocketIoMessage&)> handler) {
    // EventType stays empty, so DispatchBuiltIn skips this callback even when the server event is
    // named "connect".
    CallbackInfo info;
    info.Event = std::move(eventName);
    info.Callback = std::move(handler);
    Add(receiver, std::move(info));
}

void SocketConnection::AddCallback(const void* receiver, SocketEventType eventType,
                                   std::function<void(const Platform::SocketIoMessage&)> handler) {
    CallbackInfo info;
    info.EventType = eventType;
    info.Callback = std::move(handler);
    Add(receiver, std::move(info));
}

std::vector<CallbackInfo> SocketConnection::callbacks(const void* receiver) const {
    for (const Receiver& r : _callbacks)
        if (r.receiver == receiver) return r.callbacks;
    return {};
}

void SocketConnection::Send(std::string_view eventName, const nlohmann::json& obj) {
    if (!_socketManager || eventName.empty()) return;
    // The client takes a list of arguments: {"a":1} goes out as [{"a":1}], the same shape
    // ReadArgument expects when it takes args[0].
    _socketManager->Emit(eventName, nlohmann::json::array({obj}));
}

const char* SocketConnection::BuiltInName(SocketEventType type) {
    switch (type) {
    case SocketEventType::Connect: return "connect";
    case SocketEventType::Disconnect: return "disconnect";
    case SocketEventType::Error: return "error";
    case SocketEventType::Reconnect: return "reconnect";
    }
    return "";
}

void SocketConnection::Dispatch(const Platform::SocketIoMessage& message) {
    // Walk a copy: handlers may register or unregister receivers.
    const std::vector<Receiver> snapshot = _callbacks;
    bool handled = false;
    for (const Receiver& r : snapshot) {
        for (const CallbackInfo& info : r.callbacks) {
            if (!info.Event || *info.Event != message.event || !info.Callback) continue;
            // Set before the call, so a handler that throws still counts and the closing message
            // means that nobody listens.
            handled = true;
            // Handlers recorded by SocketHandlers::On catch what their method throws; this covers
            // callbacks given to AddCallback, so one such failure does not stop the rest.
            try {
                info.Callback(message);
            } catch (const std::exception& e) {
                Platform::Log::Error("SocketConnection: the handler of \"" + message.event + "\" failed: " + e.what());
            }
        }
    }
    if (!handled) Platform::Log::Debug("SocketConnection: no handler for \"" + message.event + "\"");
}

// An Error with the detail "timeout" becomes the event "error" with args ["timeout"], shaped like
// a server message. Reconnect has no ConnectionEvents value, so OnConnection handlers are not
// called for it.
void SocketConnection::DispatchBuiltIn(SocketEventType type, const std::string& detail) {
    Platform::SocketIoMessage message;
    message.event = BuiltInName(type);
    message.args = nlohmann::json::array({detail});
    // A change made by a handler takes effect from the next event: a receiver dropped meanwhile is
    // still called for this one.
    const std::vector<Receiver> snapshot = _callbacks;
    for (const Receiver& r : snapshot) {
        for (const CallbackInfo& info : r.callbacks) {
            if (!info.EventType || *info.EventType != type || !info.Callback) continue;
            try {
                info.Callback(message);
            } catch (const std::exception& e) {
                Platform::Log::Error(std::string("SocketConnection: a handler of \"") + message.event + "\" failed: " + e.what());
            }
        }
    }
}

}  // namespace Zintra::Sdk
