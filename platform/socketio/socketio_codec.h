#pragma once
// Engine.IO 4 and Socket.IO 5 packets as text, without any transport: pure functions that can be
// tested and fuzzed alone. The client (socketio_client.h) carries one Engine.IO packet per
// WebSocket text frame.
//
//   Engine.IO packet   <type digit><data>        0 open, 1 close, 2 ping, 3 pong, 4 message,
//                                                5 upgrade, 6 noop
//   Socket.IO packet   <type digit>[<namespace>,][<ack id>][<JSON payload>]   inside a message
//                      0 connect, 1 disconnect, 2 event, 3 ack, 4 connect error,
//                      5 binary event, 6 binary ack
//
//   42["name",{"a":1}]     an event;  4217["name"]  the same asking for ack 17;  4317[true]  ack 17
//
//  [x] every packet type of both layers, namespaces, ack ids, payload checks of the reference
//      parser (connect: object, disconnect: none, event: array starting with a name, ack: array)
//  [x] payload JSON parsed with a nesting bound; invalid UTF-8 refused; encoding never throws
//  [ ] binary attachments (placeholders in a following binary frame): refused when decoding
//
// Decoders answer nothing for malformed text and, when `error` is given, a short reason that
// quotes no part of the input. They never throw. Thread-safe (no shared state).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Platform::SocketIo {

// Nesting bound of Socket.IO payloads and of the Engine.IO open record.
constexpr int MAX_PAYLOAD_DEPTH = 32;
// Longest ack id accepted: 15 digits stay exact as a JavaScript number.
constexpr size_t MAX_ACK_ID_DIGITS = 15;

enum class EngineType : char {
    Open = '0',
    Close = '1',
    Ping = '2',
    Pong = '3',
    Message = '4',
    Upgrade = '5',
    Noop = '6',
};

struct EnginePacket {
    EngineType type = EngineType::Noop;
    std::string data;   // everything after the type digit
    bool operator==(const EnginePacket&) const = default;
};

std::optional<EnginePacket> DecodeEnginePacket(std::string_view frame, std::string* error = nullptr);
std::string EncodeEnginePacket(EngineType type, std::string_view data = {});

// The data of the server's open packet: 0{"sid":"…","upgrades":[],"pingInterval":25000,
// "pingTimeout":20000,"maxPayload":1000000}. Times in milliseconds, sizes in bytes.
struct EngineOpen {
    std::string sid;
    std::vector<std::string> upgrades;
    int64_t pingInterval = 0;
    int64_t pingTimeout = 0;
    int64_t maxPayload = 1000000;   // kept when the server does not send it
};

// Refuses a missing or empty sid and ping times that are not whole numbers between 1 ms and one
// day; a maxPayload, when present, must be a positive whole number.
std::optional<EngineOpen> ParseEngineOpen(std::string_view data, std::string* error = nullptr);

enum class PacketType : int {
    Connect = 0,
    Disconnect = 1,
    Event = 2,
    Ack = 3,
    ConnectError = 4,
    BinaryEvent = 5,
    BinaryAck = 6,
};

struct Packet {
    PacketType type = PacketType::Event;
    std::string nsp = "/";                // namespace; "/" is the default one
    std::optional<uint64_t> id;           // ack id
    std::optional<nlohmann::json> data;   // payload; nothing when the packet carries none
    bool operator==(const Packet&) const = default;
};

// Decodes the data of an Engine.IO message. Refused: an unknown type, binary packets, a
// namespace that does not start with '/', an ack id longer than MAX_ACK_ID_DIGITS, a payload
// that is not JSON (or nests deeper than MAX_PAYLOAD_DEPTH), a payload the packet type does not
// allow, an event whose first element is not a text or is a reserved name ("connect",
// "connect_error", "disconnect", "disconnecting", "newListener", "removeListener"), and an ack
// without id or array.
std::optional<Packet> DecodePacket(std::string_view text, std::string* error = nullptr);

// The Socket.IO text of `packet` (without the Engine.IO "4"). Text that is not valid UTF-8 is
// written with U+FFFD replacement characters instead of failing.
std::string EncodePacket(const Packet& packet);

// The whole WebSocket frame of one event: "42[...]" or "42<id>[...]" on the default namespace.
// `args` is an array of the arguments after the name (anything else is sent as one argument).
std::string EncodeEventFrame(std::string_view event, const nlohmann::json& args,
                             std::optional<uint64_t> ackId = std::nullopt);
// The frame answering ack `id` of the default namespace: "43<id>[...]".
std::string EncodeAckFrame(uint64_t id, const nlohmann::json& args);

// True for the event names the protocol keeps for itself (see DecodePacket).
bool IsReservedEventName(std::string_view name);

}  // namespace Platform::SocketIo
