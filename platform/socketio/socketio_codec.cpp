/*
 * Turns text frames into checked packets and back, in two layers. DecodeEnginePacket splits off
 * one type digit; the data of a message then belongs to DecodePacket, which reads namespace, ack
 * id and JSON from left to right, and the data of an open packet to ParseEngineOpen. Decoding
 * stops at the first thing refused, with the reason set by Fail or PayloadAllowed.
 * EncodeEventFrame and EncodeAckFrame fill a Packet and run both encoders, inner layer first; the
 * encoders do not apply the checks of PayloadAllowed.
 */
#include "platform/socketio/socketio_codec.h"

#include <array>

#include "platform/core/json_parse.h"

namespace Platform::SocketIo {

namespace {

using Json = nlohmann::json;

template <class T>
std::optional<T> Fail(std::string* error, const char* reason) {
    if (error) *error = reason;
    return std::nullopt;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Dump(const Json& value) {
    // Replacement instead of an exception: a handler's text with broken UTF-8 must not throw
    // from an emit.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A JSON number that is a whole number in [lo, hi].
std::optional<int64_t> WholeNumber(const Json& value, int64_t lo, int64_t hi) {
    if (value.is_number_integer()) {
        // The bound is tested before the cast because 18446744073709551615 would turn into -1 as
        // int64_t. For the same reason hi must not be negative.
        if (value.is_number_unsigned()) {
            const uint64_t u = value.get<uint64_t>();
            if (u > static_cast<uint64_t>(hi)) return std::nullopt;
            const auto v = static_cast<int64_t>(u);
            if (v < lo) return std::nullopt;
            return v;
        }
        const int64_t v = value.get<int64_t>();
        if (v < lo || v > hi) return std::nullopt;
        return v;
    }
    // JSON may spell a whole number as 25000.0 or 2.5e4. The negated range test also refuses NaN,
    // and it comes before the cast because converting an out-of-range double is undefined. 1.5 is
    // cut to 1, no longer equals d and is refused.
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (!(d >= static_cast<double>(lo) && d <= static_cast<double>(hi))) return std::nullopt;
        const auto v = static_cast<int64_t>(d);
        if (static_cast<double>(v) != d) return std::nullopt;
        return v;
    }
    return std::nullopt;
}

// Sets the reason itself, so DecodePacket need not call Fail after it. A JSON null counts as a
// payload: `0null` is refused, while a bare `0` never gets here.
bool PayloadAllowed(PacketType type, const Json& payload, std::string* error) {
    switch (type) {
    case PacketType::Connect:
        if (payload.is_object()) return true;
        if (error) *error = "connect payload is not an object";
        return false;
    case PacketType::Disconnect:
        if (error) *error = "disconnect packet carries a payload";
        return false;
    case PacketType::ConnectError:
        if (payload.is_object() || payload.is_string()) return true;
        if (error) *error = "connect error payload is neither an object nor a text";
        return false;
    case PacketType::Event:
    case PacketType::BinaryEvent:
        // Emptiness is tested before payload[0], which has no bounds check on a const array.
        if (!payload.is_array() || payload.empty()) {
            if (error) *error = "event payload is not an array with a name";
            return false;
        }
        if (!payload[0].is_string()) {
            if (error) *error = "event name is not a text";
            return false;
        }
        if (IsReservedEventName(payload[0].get_ref<const std::string&>())) {
            if (error) *error = "event name is reserved";
            return false;
        }
        return true;
    case PacketType::Ack:
    case PacketType::BinaryAck:
        if (payload.is_array()) return true;
        if (error) *error = "ack payload is not an array";
        return false;
    }
    return false;
}

}  // namespace

bool IsReservedEventName(std::string_view name) {
    static constexpr std::array<std::string_view, 6> RESERVED = {
        "connect", "connect_error", "disconnect", "disconnecting", "newListener", "removeListener"};
    for (std::string_view r : RESERVED)
        if (r == name) return true;
    return false;
}

std::optional<EnginePacket> DecodeEnginePacket(std::string_view frame, std::string* error) {
    if (frame.empty()) return Fail<EnginePacket>(error, "empty Engine.IO packet");
    const char c = frame[0];
    if (c < '0' || c > '6') return Fail<EnginePacket>(error, "unknown Engine.IO packet type");
    // EngineType values are the digit characters themselves, so after the range test a plain cast
    // is enough. `42["a"]` gives Message with data `2["a"]`; a lone `2` gives Ping with empty
    // data.
    return EnginePacket{static_cast<EngineType>(c), std::string(frame.substr(1))};
}

std::string EncodeEnginePacket(EngineType type, std::string_view data) {
    std::string out;
    out.reserve(1 + data.size());
    out.push_back(static_cast<char>(type));
    out.append(data);
    return out;
}

std::optional<EngineOpen> ParseEngineOpen(std::string_view data, std::string* error) {
    auto json = JsonParse(data, MAX_PAYLOAD_DEPTH);
    if (!json) return Fail<EngineOpen>(error, "open packet is not JSON");
    if (!json->is_object()) return Fail<EngineOpen>(error, "open packet is not an object");
    EngineOpen open;
    auto sid = json->find("sid");
    // The type test must precede get_ref, which throws when the value is not a string.
    if (sid == json->end() || !sid->is_string() || sid->get_ref<const std::string&>().empty())
        return Fail<EngineOpen>(error, "open packet has no sid");
    open.sid = sid->get<std::string>();

    constexpr int64_t DAY_MS = 24LL * 3600 * 1000;
    auto interval = json->find("pingInterval");
    auto timeout = json->find("pingTimeout");
    // A missing field and an unusable value both leave the optional empty and share one refusal.
    // DAY_MS is 86400000, so 25000 passes while 0 and 86400001 do not.
    std::optional<int64_t> pi, pt;
    if (interval != json->end()) pi = WholeNumber(*interval, 1, DAY_MS);
    if (timeout != json->end()) pt = WholeNumber(*timeout, 1, DAY_MS);
    if (!pi || !pt) return Fail<EngineOpen>(error, "open packet has no valid ping times");
    open.pingInterval = *pi;
    open.pingTimeout = *pt;

    if (auto mp = json->find("maxPayload"); mp != json->end()) {
        auto v = WholeNumber(*mp, 1, INT64_MAX / 2);
        if (!v) return Fail<EngineOpen>(error, "open packet has an invalid maxPayload");
        open.maxPayload = *v;
    }
    // Lenient, unlike maxPayload: a value that is not an array, or an entry that is not a string,
    // is skipped without refusing the packet.
    if (auto up = json->find("upgrades"); up != json->end() && up->is_array())
        for (const Json& u : *up)
            if (u.is_string()) open.upgrades.push_back(u.get<std::string>());
    return open;
}

std::optional<Packet> DecodePacket(std::string_view text, std::string* error) {
    if (text.empty()) return Fail<Packet>(error, "empty Socket.IO packet");
    if (text[0] < '0' || text[0] > '6') return Fail<Packet>(error, "unknown Socket.IO packet type");
    Packet p;
    p.type = static_cast<PacketType>(text[0] - '0');
    if (p.type == PacketType::BinaryEvent || p.type == PacketType::BinaryAck)
        return Fail<Packet>(error, "binary attachments are not supported");

    // i is the read position. In `2/chat,17["hi"]` the namespace ends at the comma at index 6, the
    // id takes 7 and 8, and the JSON starts at 9. Without a comma the rest of the text is the
    // namespace, as in `1/chat`.
    size_t i = 1;
    if (i < text.size() && text[i] == '/') {
        const size_t comma = text.find(',', i);
        const size_t end = comma == std::string_view::npos ? text.size() : comma;
        p.nsp = std::string(text.substr(i, end - i));
        i = comma == std::string_view::npos ? text.size() : comma + 1;
    }

    if (i < text.size() && IsDigit(text[i])) {
        size_t j = i;
        while (j < text.size() && IsDigit(text[j])) ++j;
        // Checked before the sum: 15 digits reach at most 999999999999999, so id cannot overflow.
        if (j - i > MAX_ACK_ID_DIGITS) return Fail<Packet>(error, "ack id is too long");
        uint64_t id = 0;
        for (size_t k = i; k < j; ++k) id = id * 10 + static_cast<uint64_t>(text[k] - '0');
        p.id = id;
        i = j;
    }

    if (i < text.size()) {
        auto payload = JsonParse(text.substr(i), MAX_PAYLOAD_DEPTH);
        if (!payload) return Fail<Packet>(error, "payload is not valid JSON");
        if (!PayloadAllowed(p.type, *payload, error)) return std::nullopt;
        p.data = std::move(*payload);
    } else if (p.type == PacketType::Event) {
        return Fail<Packet>(error, "event packet has no payload");
    } else if (p.type == PacketType::Ack) {
        return Fail<Packet>(error, "ack packet has no payload");
    }
    if (p.type == PacketType::Ack && !p.id) return Fail<Packet>(error, "ack packet has no id");
    return p;
}

std::string EncodePacket(const Packet& packet) {
    std::string out;
    out.push_back(static_cast<char>('0' + static_cast<int>(packet.type)));
    // The comma is written even when nothing follows. Without it, `/chat` and id 17 would run
    // together and decode as the namespace `/chat17`.
    if (!packet.nsp.empty() && packet.nsp != "/") {
        out += packet.nsp;
        out.push_back(',');
    }
    if (packet.id) out += std::to_string(*packet.id);
    if (packet.data) out += Dump(*packet.data);
    return out;
}

std::string EncodeEventFrame(std::string_view event, const nlohmann::json& args, std::optional<uint64_t> ackId) {
    Json payload = Json::array();
    payload.push_back(std::string(event));
    // A null counts as one argument and gives `["name",null]`; an empty array gives `["name"]`. An
    // argument that is itself an array must be wrapped by the caller: [[1,2]] sends one argument,
    // [1,2] sends two.
    if (args.is_array()) {
        for (const Json& a : args) payload.push_back(a);
    } else {
        payload.push_back(args);
    }
    Packet p;
    p.type = PacketType::Event;
    p.id = ackId;
    p.data = std::move(payload);
    return EncodeEnginePacket(EngineType::Message, EncodePacket(p));
}

std::string EncodeAckFrame(uint64_t id, const nlohmann::json& args) {
    Packet p;
    p.type = PacketType::Ack;
    p.id = id;
    // Same rule as for events: an array is the argument list, and null is sent as `[null]`.
    p.data = args.is_array() ? args : Json::array({args});
    return EncodeEnginePacket(EngineType::Message, EncodePacket(p));
}

}  // namespace Platform::SocketIo
