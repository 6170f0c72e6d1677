/*
 * Checks ParseEndpoint from three sides: accepted URLs compared field by field, reserved handshake
 * keys dropped and listed, and malformed URLs refused with a reason. The tests share no state and
 * call the parser directly.
 */
#include "platform/socketio/socketio_url.h"

#include <gtest/gtest.h>

namespace Platform::SocketIo {
namespace {

// Each row adds a rule of its own. "Example.com" comes back in lower case, "#frag" vanishes while
// x=1 stays ahead of k, and the pair with an empty key is skipped. Port 80 written out for ws is
// the default, so hostHeader is "h" and not "h:80".
TEST(SocketIoUrl, BuildsTheWebSocketTargetFromUrlAndQuery) {
    struct Case {
        std::string url;
        Query query;
        bool secure;
        std::string host, port, hostHeader, target;
    } cases[] = {
        {"ws://127.0.0.1:3000/socket.io/", {}, false, "127.0.0.1", "3000", "127.0.0.1:3000", "/socket.io/?EIO=4&transport=websocket"},
        {"http://Example.com", {}, false, "example.com", "80", "example.com", "/socket.io/?EIO=4&transport=websocket"},
        {"https://example.com/", {{"session", "a b&c=d"}}, true, "example.com", "443", "example.com",
         "/socket.io/?EIO=4&transport=websocket&session=a%20b%26c%3Dd"},
        {"wss://example.com:8443/game/io?x=1#frag", {{"k", "é"}}, true, "example.com", "8443", "example.com:8443",
         "/game/io/?EIO=4&transport=websocket&x=1&k=%C3%A9"},
        {"ws://[::1]:9000", {}, false, "::1", "9000", "[::1]:9000", "/socket.io/?EIO=4&transport=websocket"},
        {"ws://h:80/socket.io", {{"a", "1"}, {"", "dropped"}}, false, "h", "80", "h", "/socket.io/?EIO=4&transport=websocket&a=1"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto ep = ParseEndpoint(c.url, c.query, &error);
        // Stops the test here, because the checks below dereference the optional.
        ASSERT_TRUE(ep) << c.url << ": " << error;
        EXPECT_EQ(ep->secure, c.secure) << c.url;
        EXPECT_EQ(ep->host, c.host) << c.url;
        EXPECT_EQ(ep->port, c.port) << c.url;
        EXPECT_EQ(ep->hostHeader, c.hostHeader) << c.url;
        EXPECT_EQ(ep->target, c.target) << c.url;
    }
}

TEST(SocketIoUrl, TransportKeysInTheQueryAreLeftOutAndReported) {
    auto ep = ParseEndpoint("ws://h:1/", {{"EIO", "3"}, {"transport", "polling"}, {"session", "s"}, {"sid", "x"}});
    ASSERT_TRUE(ep);
    EXPECT_EQ(ep->target, "/socket.io/?EIO=4&transport=websocket&session=s");
    // The reported keys keep the order they had in the query.
    EXPECT_EQ(ep->ignoredKeys, (std::vector<std::string>{"EIO", "transport", "sid"}));
}

TEST(SocketIoUrl, RefusesUnusableUrlsWithoutQuotingThem) {
    const char* bad[] = {
        "", "127.0.0.1:3000", "ftp://h/", "ws://", "ws:///socket.io/", "ws://h:/", "ws://h:0/", "ws://h:65536/",
        "ws://h:12ab/", "ws://user:secret@h/", "ws://h h/", "ws://h/pa th", "ws://h/\n", "ws://[::1/", "ws://[zz]/",
        "ws://ho$t/", "ws://[::1]x/",
    };
    for (const char* url : bad) {
        std::string error;
        EXPECT_FALSE(ParseEndpoint(url, {}, &error)) << url;
        EXPECT_FALSE(error.empty()) << url;
        // Matters for the "user:secret@h" row, the one URL that contains the word.
        EXPECT_EQ(error.find("secret"), std::string::npos);
    }
}

}  // namespace
}  // namespace Platform::SocketIo
