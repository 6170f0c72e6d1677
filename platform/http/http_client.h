#pragma once
// HTTP GET client over libcurl's multi interface. No thread of its own: the frame loop calls
// Poll() once a frame (HttpClient::Main().Poll()), which moves every transfer along without
// blocking and runs the completions of the transfers that finished.
//
// curl's global set-up runs once, when the first client is made (on the main thread). When curl
// cannot be set up, every request fails through its completion like a network error (status 0,
// an `error` naming the reason), and the reason is logged once.
//
//  [x] GET with request headers; response status, headers and body
//  [x] only http and https, also for redirects; redirects followed up to a bound
//  [x] TLS peer and host verification always on (the system's CA store)
//  [x] connect, total and stall time-outs; a cap on the response size
//  [x] cancel by handle; the completion of a cancelled request never runs
//  [x] URL escaping of one component (Escape)
//  [ ] POST, PUT, uploads, cookies (not needed by the game)
//
// Settings, read by Get (the time-outs count from the moment curl takes the request up):
//   http.connectTimeout   seconds to set up the connection (default 10)
//   http.totalTimeout     seconds for the whole transfer (default 30); a request may ask for less
//                         or more through HttpOptions::totalTimeout
//   http.stallTimeout     seconds with less than one byte per second received before the transfer
//                         is abandoned (default 15; whole seconds, at least 1)
//   http.maxBodyBytes     largest response body accepted (default 8388608 = 8 MiB); a larger one
//                         fails the transfer
//   http.maxRedirects     redirects followed before the transfer fails (default 5)
//
// Outcome: `ok` is true only for a completed transfer with a status below 400. An HTTP error
// status (400 and above) fails the transfer but still gives `status`, `headers` and `body`. A
// network failure gives a readable `error` and no body (status 0 when no response arrived).
// The client itself logs nothing about requests, so a key in a URL reaches no log through it.
//
// Threads: main thread only (Get, Cancel, Poll and the completions all run there).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpResult {
    bool ok = false;          // transfer completed and status < 400
    int status = 0;           // last HTTP status; 0 when no response arrived
    std::string body;         // also kept for an HTTP error status
    std::string error;        // empty when ok
    HttpHeaders headers;      // of the final response (after redirects), in arrival order
};

struct HttpOptions {
    double totalTimeout = 0;  // seconds; 0 = the http.totalTimeout setting
};

// Names one request for Cancel. A default-made handle names none.
struct HttpHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const HttpHandle&) const = default;
};

class HttpClient {
public:
    using Callback = std::function<void(HttpResult)>;

    HttpClient();
    ~HttpClient();   // abandons pending transfers; their completions do not run
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The game's client, polled by the frame loop.
    static HttpClient& Main();

    // Starts a GET. `done` runs exactly once on a later Poll (never inside Get), unless the
    // request is cancelled first. A URL that is malformed or not http/https fails the same way,
    // on the next Poll.
    HttpHandle Get(std::string url, HttpHeaders headers, Callback done, HttpOptions options = {});

    // Stops a pending request; its completion never runs. Answers false when the handle names
    // no pending request (already completed, cancelled, or never made). Safe inside a completion.
    bool Cancel(HttpHandle handle);

    // Moves the transfers along and runs the completions of those that finished, in the order
    // curl reports them. Waits up to `waitMs` milliseconds first for network activity (the
    // frame loop passes 0; tools and tests may wait).
    // With nothing pending it returns at once. A completion may start or cancel requests; new
    // ones complete on a later Poll. A Poll from inside a completion does nothing.
    void Poll(int waitMs = 0);

    // Requests started and neither completed nor cancelled.
    size_t pendingCount() const;

    // Percent-escapes one URL component (RFC 3986): everything except ASCII letters, digits and
    // "-._~" becomes %XX (upper-case hex) of its UTF-8 bytes, so a space becomes %20. Needs no
    // library; any thread.
    static std::string Escape(std::string_view text);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Platform
