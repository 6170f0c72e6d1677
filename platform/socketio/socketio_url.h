#pragma once
// Where a Socket.IO client opens its WebSocket: the server URL and the handshake query turned
// into host, port and request target. Pure functions; thread-safe.
//
//   ws://127.0.0.1:3000/socket.io/ + {session=ab c}
//     -> host 127.0.0.1, port 3000, target /socket.io/?EIO=4&transport=websocket&session=ab%20c
//
// Schemes ws and http give a plain connection (default port 80), wss and https a TLS one
// (default port 443). An empty path or "/" means the usual "/socket.io/"; any other path is the
// Engine.IO path of the server (a trailing '/' is added). A query already in the URL is kept
// after EIO and transport, then the handshake query follows, every key and value
// percent-escaped. Keys the transport sets itself (EIO, transport, sid, t, j, b64) are left out
// of the handshake query and reported in `ignoredKeys`.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform::SocketIo {

using Query = std::vector<std::pair<std::string, std::string>>;

struct Endpoint {
    bool secure = false;
    std::string host;        // without brackets for IPv6 literals
    std::string port;        // decimal
    std::string hostHeader;  // "host[:port]" as sent in the Host header
    std::string target;      // path and query of the WebSocket request
    std::vector<std::string> ignoredKeys;
};

// Answers nothing for an unknown scheme, a missing or malformed host, a port outside 1..65535,
// user information ("user@host"), and control characters or spaces anywhere in the URL. The
// reason (when `error` is given) quotes no part of the URL, which may carry a token.
std::optional<Endpoint> ParseEndpoint(std::string_view url, const Query& query, std::string* error = nullptr);

// RFC 3986 escaping of one query component: all but letters, digits and "-._~" become %XX.
std::string EscapeQueryComponent(std::string_view text);

}  // namespace Platform::SocketIo
