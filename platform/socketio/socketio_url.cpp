/*
 * Turns a server URL and extra query pairs into an Endpoint: secure flag, host, port, Host header
 * text and WebSocket request target. ParseEndpoint cuts the URL into scheme, authority, path and
 * query, and the first broken rule ends it through Fail with a reason. Later steps rely on earlier
 * cuts, so their order matters. The caller's pairs go through EscapeQueryComponent, while the
 * URL's own path and query are copied as written.
 */
#include "platform/socketio/socketio_url.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace Platform::SocketIo {

namespace {

std::optional<Endpoint> Fail(std::string* error, const char* reason) {
    if (error) *error = reason;
    return std::nullopt;
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool IsReservedKey(std::string_view key) {
    static constexpr std::array<std::string_view, 6> KEYS = {"EIO", "transport", "sid", "t", "j", "b64"};
    return std::find(KEYS.begin(), KEYS.end(), key) != KEYS.end();
}

bool IsHostChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '%' || c == '~';
}

}  // namespace

std::string EscapeQueryComponent(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(c);
        } else {
            // Works byte by byte, high half first: é is C3 A9 in UTF-8 and becomes %C3%A9. With a
            // signed char, the shift could give a negative index.
            out.push_back('%');
            out.push_back(HEX[u >> 4]);
            out.push_back(HEX[u & 15]);
        }
    }
    return out;
}

std::optional<Endpoint> ParseEndpoint(std::string_view url, const Query& query, std::string* error) {
    // Runs over the whole URL first, because path and query are later copied unescaped into the
    // target, where a space or line break would split the request line. Bytes from 0x80 up pass.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return Fail(error, "the server URL contains spaces or control characters");

    const size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) return Fail(error, "the server URL has no scheme");
    const std::string scheme = Lower(url.substr(0, schemeEnd));
    Endpoint ep;
    if (scheme == "ws" || scheme == "http") ep.secure = false;
    else if (scheme == "wss" || scheme == "https") ep.secure = true;
    else return Fail(error, "the server URL's scheme is not ws, wss, http or https");

    std::string_view rest = url.substr(schemeEnd + 3);
    // The fragment goes first, so that a / or ? inside it is not taken for the end of the
    // authority.
    if (const size_t hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
    const size_t authorityEnd = rest.find_first_of("/?");
    const std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view pathAndQuery = authorityEnd == std::string_view::npos ? std::string_view{} : rest.substr(authorityEnd);
    if (authority.find('@') != std::string_view::npos) return Fail(error, "the server URL carries user information");
    if (authority.empty()) return Fail(error, "the server URL has no host");

    std::string_view hostPart, portPart;
    bool ipv6 = false;
    // For [::1]:8080 close is 4, hostPart is ::1 and portPart is 8080. A close of 1 means empty
    // brackets. Only the characters are checked, not whether they form an address.
    if (authority.front() == '[') {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos || close == 1) return Fail(error, "the server URL has a malformed IPv6 host");
        hostPart = authority.substr(1, close - 1);
        for (char c : hostPart)
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return Fail(error, "the server URL has a malformed IPv6 host");
        ipv6 = true;
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return Fail(error, "the server URL has a malformed host");
            portPart = after.substr(1);
            if (portPart.empty()) return Fail(error, "the server URL has an empty port");
        }
    } else {
        // The last colon splits off the port, so an IPv6 address without brackets, such as ::1,
        // keeps a colon in hostPart and IsHostChar refuses it.
        const size_t colon = authority.rfind(':');
        hostPart = authority.substr(0, colon);
        if (colon != std::string_view::npos) {
            portPart = authority.substr(colon + 1);
            // An empty portPart later means the default port, so a bare colon has to be refused
            // here.
            if (portPart.empty()) return Fail(error, "the server URL has an empty port");
        }
        if (hostPart.empty()) return Fail(error, "the server URL has no host");
        for (char c : hostPart)
            if (!IsHostChar(c)) return Fail(error, "the server URL's host has characters a host name cannot have");
    }

    if (!portPart.empty()) {
        // Five digits give at most 99999, so the sum below cannot overflow int before the range
        // test.
        if (portPart.size() > 5) return Fail(error, "the server URL's port is out of range");
        int port = 0;
        for (char c : portPart) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return Fail(error, "the server URL's port is not a number");
            port = port * 10 + (c - '0');
        }
        if (port < 1 || port > 65535) return Fail(error, "the server URL's port is out of range");
        // Rebuilt from the number, so "0443" becomes "443" and matches the default-port test
        // below.
        ep.port = std::to_string(port);
    } else {
        ep.port = ep.secure ? "443" : "80";
    }
    ep.host = Lower(hostPart);
    const bool defaultPort = ep.port == (ep.secure ? "443" : "80");
    // The port is left out only when it is the scheme's default: 443 with wss gives the bare host,
    // 443 with ws gives host:443. An IPv6 host gets its brackets back.
    ep.hostHeader = (ipv6 ? "[" + ep.host + "]" : ep.host) + (defaultPort ? "" : ":" + ep.port);

    std::string_view path = pathAndQuery, urlQuery;
    if (const size_t q = pathAndQuery.find('?'); q != std::string_view::npos) {
        path = pathAndQuery.substr(0, q);
        urlQuery = pathAndQuery.substr(q + 1);
    }
    std::string target = (path.empty() || path == "/") ? std::string("/socket.io/") : std::string(path);
    if (target.back() != '/') target.push_back('/');
    target += "?EIO=4&transport=websocket";
    if (!urlQuery.empty()) {
        target.push_back('&');
        target.append(urlQuery);
    }
    for (const auto& [key, value] : query) {
        if (key.empty()) continue;
        // EIO and transport are already in the target, so a second value here would compete with
        // them. Reserved keys are left out and reported in ignoredKeys, while an empty key is
        // skipped without a report.
        if (IsReservedKey(key)) {
            ep.ignoredKeys.push_back(key);
            continue;
        }
        target.push_back('&');
        target += EscapeQueryComponent(key);
        target.push_back('=');
        target += EscapeQueryComponent(value);
    }
    ep.target = std::move(target);
    return ep;
}

}  // namespace Platform::SocketIo
