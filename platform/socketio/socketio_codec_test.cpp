/*
 * Pins the exact text of frames and packets in both directions, calling the codec's free functions
 * directly with no connection. Tables of accepted texts list the expected fields, and tables of
 * refused texts must give both no result and a reason. The last tests encode values, compare the
 * text or decode it again, so that the two directions are held to each other.
 */
#include "platform/socketio/socketio_codec.h"

#include <gtest/gtest.h>


namespace Platform::SocketIo {
namespace {

using Json = nlohmann::json;

TEST(EngineIoCodec, DecodesEveryPacketTypeAndKeepsTheDataVerbatim) {
    struct Case {
        std::string frame;
        EngineType type;
        std::string data;
    } cases[] = {
        {"0{\"sid\":\"a\"}", EngineType::Open, "{\"sid\":\"a\"}"},
        {"1", EngineType::Close, ""},
        {"2", EngineType::Ping, ""},
        {"2probe", EngineType::Ping, "probe"},
        {"3", EngineType::Pong, ""},
        {"42[\"x\"]", EngineType::Message, "2[\"x\"]"},
        {"5", EngineType::Upgrade, ""},
        {"6", EngineType::Noop, ""},
    };
    for (const Case& c : cases) {
        auto p = DecodeEnginePacket(c.frame);
        ASSERT_TRUE(p) << c.frame;
        EXPECT_EQ(p->type, c.type) << c.frame;
        EXPECT_EQ(p->data, c.data) << c.frame;
        // Encoding the decoded parts must restore the frame byte for byte, so nothing may be
        // trimmed or normalised on the way in.
        EXPECT_EQ(EncodeEnginePacket(p->type, p->data), c.frame);
    }
}

TEST(EngineIoCodec, RefusesEmptyFramesAndUnknownTypes) {
    // std::string elements are needed for the last entry: it is one NUL byte, which as a const
    // char* would be an empty text and repeat the first case.
    for (const std::string& frame : std::vector<std::string>{"", "7", "9abc", "x", "b4AAA", std::string("\0", 1)}) {
        std::string error;
        EXPECT_FALSE(DecodeEnginePacket(frame, &error)) << frame;
        EXPECT_FALSE(error.empty());
    }
}

TEST(EngineIoCodec, ParsesTheServersOpenRecord) {
    auto open = ParseEngineOpen(R"({"sid":"Ab_1","upgrades":[],"pingInterval":25000,"pingTimeout":20000,"maxPayload":1000000})");
    ASSERT_TRUE(open);
    EXPECT_EQ(open->sid, "Ab_1");
    EXPECT_EQ(open->pingInterval, 25000);
    EXPECT_EQ(open->pingTimeout, 20000);
    EXPECT_EQ(open->maxPayload, 1000000);
    EXPECT_TRUE(open->upgrades.empty());

    // Leaves out maxPayload, so the struct's default of 1000000 has to survive, and writes
    // pingTimeout as 200.0, which is parsed as a floating-point number and must still count as
    // whole.
    auto older = ParseEngineOpen(R"({"sid":"s","upgrades":["websocket"],"pingInterval":300,"pingTimeout":200.0})");
    ASSERT_TRUE(older);
    EXPECT_EQ(older->maxPayload, 1000000);
    EXPECT_EQ(older->pingTimeout, 200);
    EXPECT_EQ(older->upgrades, std::vector<std::string>{"websocket"});
}

TEST(EngineIoCodec, RefusesOpenRecordsThatWouldBreakTheHeartbeat) {
    // From the third row on, each record spoils one field and keeps the others valid, so the
    // refusal comes from that field. 1.5 is caught by the cast back to double, 1e300 by the range
    // test ahead of the cast, and 18446744073709551615 by the unsigned comparison.
    const char* bad[] = {
        "",
        "[]",
        R"({"pingInterval":1,"pingTimeout":1})",                        // no sid
        R"({"sid":"","pingInterval":1,"pingTimeout":1})",               // empty sid
        R"({"sid":"s","pingTimeout":1})",                               // no interval
        R"({"sid":"s","pingInterval":0,"pingTimeout":1})",              // zero
        R"({"sid":"s","pingInterval":-5,"pingTimeout":1})",             // negative
        R"({"sid":"s","pingInterval":1.5,"pingTimeout":1})",            // fraction
        R"({"sid":"s","pingInterval":"25000","pingTimeout":1})",        // text
        R"({"sid":"s","pingInterval":1e300,"pingTimeout":1})",          // absurd
        R"({"sid":"s","pingInterval":18446744073709551615,"pingTimeout":1})",
        R"({"sid":"s","pingInterval":1,"pingTimeout":1,"maxPayload":0})",
        R"({"sid":7,"pingInterval":1,"pingTimeout":1})",
    };
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(ParseEngineOpen(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(SocketIoCodec, DecodesThePacketsOfTheProtocol) {
    // An empty {} for id or data means absent, which differs from id 0 and from the empty array in
    // "30[]". In "317[true]" the 3 is the type and 17 the id. Json{{"sid", "q1"}} builds an
    // object, because its inner list is a pair that starts with a text.
    struct Case {
        std::string text;
        PacketType type;
        std::string nsp;
        std::optional<uint64_t> id;
        std::optional<Json> data;
    } cases[] = {
        {"0", PacketType::Connect, "/", {}, {}},
        {"0{\"sid\":\"q1\"}", PacketType::Connect, "/", {}, Json{{"sid", "q1"}}},
        {"0/admin,{\"token\":\"t\"}", PacketType::Connect, "/admin", {}, Json{{"token", "t"}}},
        {"1", PacketType::Disconnect, "/", {}, {}},
        {"1/admin,", PacketType::Disconnect, "/admin", {}, {}},
        {"2[\"hello\",1,{\"a\":[true,null]}]", PacketType::Event, "/", {}, Json::parse(R"(["hello",1,{"a":[true,null]}])")},
        {"217[\"ask\"]", PacketType::Event, "/", 17, Json::parse(R"(["ask"])")},
        {"2/chat,5[\"m\"]", PacketType::Event, "/chat", 5, Json::parse(R"(["m"])")},
        {"317[true]", PacketType::Ack, "/", 17, Json::parse("[true]")},
        {"30[]", PacketType::Ack, "/", 0, Json::array()},
        {"4{\"message\":\"no\"}", PacketType::ConnectError, "/", {}, Json{{"message", "no"}}},
        {"4\"plain\"", PacketType::ConnectError, "/", {}, Json("plain")},
        {"2999999999999999[\"x\"]", PacketType::Event, "/", 999999999999999ULL, Json::parse(R"(["x"])")},
    };
    for (const Case& c : cases) {
        std::string error;
        auto p = DecodePacket(c.text, &error);
        // The reason is printed with the text, so a failure shows which check in DecodePacket
        // refused it.
        ASSERT_TRUE(p) << c.text << ": " << error;
        EXPECT_EQ(p->type, c.type) << c.text;
        EXPECT_EQ(p->nsp, c.nsp) << c.text;
        EXPECT_EQ(p->id, c.id) << c.text;
        EXPECT_EQ(p->data, c.data) << c.text;
    }
}

TEST(SocketIoCodec, RefusesWhatTheReferenceParserRefuses) {
    // A digit after the type is an id: "35" is an ack for 5 without payload, and
    // "21234567890123456" starts an event whose id has 16 digits, one too many. "51-" and "6"
    // already stop at the type. The row ending in "trailing" shows that the JSON must fill the
    // rest of the text.
    const char* bad[] = {
        "",
        "7",
        "x[\"a\"]",
        "2",                          // event without payload
        "2[\"a\"",                    // truncated JSON
        "2{\"a\":1}",                 // event payload not an array
        "2[]",                        // no event name
        "2[42]",                      // name not a text
        "2[\"connect\"]",             // reserved names
        "2[\"disconnect\",1]",
        "2[\"removeListener\"]",
        "3[true]",                    // ack without id
        "35",                         // ack without payload
        "35{}",                       // ack payload not an array
        "0[1]",                       // connect payload not an object
        "1{}",                        // disconnect with payload
        "4[1]",                       // connect error neither object nor text
        "51-[\"a\",{\"_placeholder\":true,\"num\":0}]",   // binary: not supported
        "6",
        "21234567890123456[\"x\"]",   // ack id beyond 15 digits
        "2[\"a\"]trailing",
        "2[\"\xff\"]",                // invalid UTF-8
    };
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(DecodePacket(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(SocketIoCodec, PayloadNestingIsBounded) {
    std::string deep = "2[\"n\",";
    // With 32 as the bound this opens 37 arrays inside the payload's own, 38 levels in all. The
    // brackets balance and the name is valid, so depth is the only ground for refusal.
    for (int i = 0; i < MAX_PAYLOAD_DEPTH + 5; ++i) deep += "[";
    for (int i = 0; i < MAX_PAYLOAD_DEPTH + 5; ++i) deep += "]";
    deep += "]";
    EXPECT_FALSE(DecodePacket(deep));
}

TEST(SocketIoCodec, EncodedFramesAreWhatTheServerExpectsAndDecodeBack) {
    EXPECT_EQ(EncodeEventFrame("init_session", Json::array({Json{{"accessToken", "t"}}})),
              R"(42["init_session",{"accessToken":"t"}])");
    EXPECT_EQ(EncodeEventFrame("echo", Json::array({1, "two"}), 17), R"(4217["echo",1,"two"])");
    EXPECT_EQ(EncodeEventFrame("no_args", Json::array()), R"(42["no_args"])");
    // The object is passed without an array around it and must still arrive as the one argument
    // after the name.
    EXPECT_EQ(EncodeEventFrame("single", Json{{"k", "v"}}), R"(42["single",{"k":"v"}])");
    EXPECT_EQ(EncodeAckFrame(17, Json::array({"ok"})), R"(4317["ok"])");
    EXPECT_EQ(EncodePacket(Packet{PacketType::Connect, "/", {}, {}}), "0");
    EXPECT_EQ(EncodePacket(Packet{PacketType::Disconnect, "/admin", {}, {}}), "1/admin,");

    // Mixes non-ASCII text, a fraction, a negative number and null under id 42, so the text starts
    // with 242[. Packet's == then compares type, nsp, id and payload together.
    const Packet round{PacketType::Event, "/", 42, Json::parse(R"(["ünïcode","é",{"x":[1.5,-2,null]}])")};
    auto back = DecodePacket(EncodePacket(round));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, round);
}

TEST(SocketIoCodec, EncodingBrokenUtf8NeverThrowsAndStaysDecodable) {
    std::string frame;
    ASSERT_NO_THROW(frame = EncodeEventFrame("log", Json::array({std::string("bad \xff\xfe text")})));
    auto engine = DecodeEnginePacket(frame);
    ASSERT_TRUE(engine);
    auto packet = DecodePacket(engine->data);
    ASSERT_TRUE(packet);
    // Index 0 is the event name, so the text is at 1. The bytes FF and FE are each invalid and
    // each become one U+FFFD, written EF BF BD.
    EXPECT_EQ((*packet->data)[1], "bad \xEF\xBF\xBD\xEF\xBF\xBD text");
}

}  // namespace
}  // namespace Platform::SocketIo
