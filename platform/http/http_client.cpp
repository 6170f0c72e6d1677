/*
 * Drives HTTP GETs through one curl multi handle on the caller's thread. Get checks the headers,
 * reads the settings and either hands a Transfer to curl or, when that fails, queues a Completion
 * in `early`; either way the callback waits for Poll. Poll takes the queued failures, lets curl
 * move the transfers along, turns the finished ones into Completions through Finish and then runs
 * the callbacks from `batch`. A request therefore sits in just one of `transfers`, `early` and
 * `batch` at a time, and Cancel and pendingCount look through all three.
 */
#include "platform/http/http_client.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <map>

#include <curl/curl.h>

#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/core/text.h"

namespace Platform {
namespace {

constexpr double DEFAULT_CONNECT_TIMEOUT = 10;    // seconds
constexpr double DEFAULT_TOTAL_TIMEOUT = 30;      // seconds
constexpr double DEFAULT_STALL_TIMEOUT = 15;      // seconds
constexpr int64_t DEFAULT_MAX_BODY_BYTES = 8 * 1024 * 1024;
constexpr int64_t DEFAULT_MAX_REDIRECTS = 5;
// Response headers are small; a server that keeps sending them is broken or hostile.
constexpr size_t MAX_HEADER_BYTES = 256 * 1024;
// The test RequestHeadersReachTheServer compares this text in full, so the two change together.
constexpr const char* USER_AGENT = "CosplayCloset/1.1";

// A time-out setting in seconds; zero, negative or unreadable values give the default, since
// curl would read zero as "no time-out".
double PositiveSetting(std::string_view key, double fallback) {
    const double v = Settings::GetDouble(key, fallback);
    if (v > 0 && std::isfinite(v)) return v;
    Log::Warning("http: " + std::string(key) + " must be a positive number of seconds; using the default");
    return fallback;
}

// Rounds up, so a tiny positive time-out never becomes 0, which curl would not take as a time-out
// of no length: 0.0004 s is 0.4 ms and gives 1. The upper bound keeps the cast to long within
// range for huge settings.
long Milliseconds(double seconds) {
    return static_cast<long>(std::min(std::ceil(seconds * 1000.0), static_cast<double>(LONG_MAX / 2)));
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// A request with its headers checked and its settings read, not yet handed to curl.
struct Request {
    uint64_t id = 0;
    std::string url;
    std::vector<std::string> headerLines;   // "Name: value"
    HttpClient::Callback done;
    double connectTimeout = 0;   // seconds
    double totalTimeout = 0;     // seconds
    double stallTimeout = 0;     // seconds
    int64_t maxBody = 0;
    int64_t maxRedirects = 0;
};

// One request in curl's hands. curl keeps raw pointers to this object and to its errorBuffer, so
// it must stay at one address until its easy handle has left the multi handle; that is why it
// lives behind a unique_ptr.
struct Transfer {
    uint64_t id = 0;
    CURL* easy = nullptr;
    curl_slist* requestHeaders = nullptr;
    HttpClient::Callback done;
    HttpResult result;
    size_t maxBody = 0;
    // Summed over all responses of the transfer, redirect hops included; OnHeader does not reset
    // it when a new status line arrives.
    size_t headerBytes = 0;
    bool bodyTooLarge = false;
    bool headersTooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The easy handle must already be out of the multi handle here. The header list goes last
    // because curl uses it without copying it.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (requestHeaders) curl_slist_free_all(requestHeaders);
    }
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Compares with the room left instead of adding sizes, so nothing can wrap around. With a cap
    // of 1000 and 900 bytes stored, 100 more fit and 101 abort. With a cap of 0 the first body
    // byte aborts.
    if (n > t->maxBody - std::min(t->maxBody, t->result.body.size())) {
        t->bodyTooLarge = true;
        return 0;   // anything but n aborts the transfer
    }
    t->result.body.append(data, n);
    return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    t->headerBytes += n;
    if (t->headerBytes > MAX_HEADER_BYTES) {
        t->headersTooLarge = true;
        return 0;
    }
    std::string_view line(data, n);
    // Each response (one per redirect hop, plus any 1xx) starts with its status line.
    if (line.rfind("HTTP/", 0) == 0) {
        // Drops the headers of the previous hop, so the result ends up with those of the last
        // response only.
        t->result.headers.clear();
        return n;
    }
    const size_t colon = line.find(':');
    // Skips lines that are not a header, such as the blank line that ends the block, while still
    // answering n so that the transfer goes on.
    if (colon == std::string_view::npos || colon == 0) return n;
    t->result.headers.emplace_back(std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1))));
    return n;
}

// An outcome waiting for its callback. `cancelled` also marks an entry whose callback has been
// started, so one flag keeps it from running again and from being counted as pending.
struct Completion {
    uint64_t id = 0;
    HttpClient::Callback done;
    HttpResult result;
    bool cancelled = false;
};

}  // namespace

// curl's process-wide set-up, made once on the thread that makes the first client (the main
// thread: no other thread of ours runs curl) and never undone, so no exit handler of the TLS
// library can run while a transfer is still being torn down. Empty, or why it failed.
const std::string& GlobalInitError() {
    static const std::string s_error = [] {
        const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (code == CURLE_OK) return std::string();
        std::string error = "curl_global_init failed (code " + std::to_string(static_cast<int>(code)) + ")";
        Log::Error("http: " + error + "; every HTTP request will fail");
        return error;
    }();
    return s_error;
}

struct HttpClient::Impl {
    Impl() {
        if (const std::string& error = GlobalInitError(); !error.empty()) {
            unavailable = "HTTP client unavailable: " + error;
        } else if (!(multi = curl_multi_init())) {
            Log::Error("http: curl_multi_init failed; every request will fail");
            unavailable = "HTTP client unavailable: curl_multi_init failed";
        }
    }

    CURLM* multi = nullptr;           // null when curl could not be set up
    std::string unavailable;          // the error of every request then
    // Starts at 1 because an id of 0 means "no request" in HttpHandle.
    uint64_t nextId = 1;
    std::map<uint64_t, std::unique_ptr<Transfer>> transfers;
    std::vector<Completion> early;    // requests that failed before reaching curl
    std::vector<Completion> batch;    // completions of the Poll running now
    bool polling = false;

    // Queues the failure instead of calling `done`, which keeps the promise that a completion
    // never runs inside Get.
    void Fail(uint64_t id, Callback done, std::string error) {
        Completion c;
        c.id = id;
        c.done = std::move(done);
        c.result.error = std::move(error);
        early.push_back(std::move(c));
    }

    // Makes the curl transfer of `r` and adds it to the multi handle; a failure completes on
    // the next Poll. Needs multi.
    void Start(Request r) {
        auto t = std::make_unique<Transfer>();
        t->id = r.id;
        t->done = std::move(r.done);
        t->easy = curl_easy_init();
        if (!t->easy) return Fail(r.id, std::move(t->done), "cannot create a transfer");
        for (const std::string& line : r.headerLines) {
            // A failed append returns null and leaves the old list intact, so the list is replaced
            // only on success and ~Transfer can still free it.
            curl_slist* next = curl_slist_append(t->requestHeaders, line.c_str());
            if (!next) return Fail(r.id, std::move(t->done), "out of memory");
            t->requestHeaders = next;
        }
        t->maxBody = static_cast<size_t>(r.maxBody);

        CURL* e = t->easy;
        bool set = true;
        // Stops at the first option curl refuses; `set` then stays false. curl_easy_setopt is
        // variadic and does not convert its argument, so numbers must be passed as exactly long or
        // curl_off_t, hence the 1L and the casts.
        auto opt = [&](CURLoption o, auto value) { set = set && curl_easy_setopt(e, o, value) == CURLE_OK; };
        opt(CURLOPT_ERRORBUFFER, t->errorBuffer);
        opt(CURLOPT_PRIVATE, t.get());
        // Keeps curl from using signals for its time-outs, since signal handlers belong to the
        // whole process.
        opt(CURLOPT_NOSIGNAL, 1L);
        opt(CURLOPT_HTTPGET, 1L);
        opt(CURLOPT_PROTOCOLS_STR, "http,https");
        opt(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        opt(CURLOPT_FOLLOWLOCATION, 1L);
        opt(CURLOPT_MAXREDIRS, static_cast<long>(r.maxRedirects));
        opt(CURLOPT_SSL_VERIFYPEER, 1L);
        opt(CURLOPT_SSL_VERIFYHOST, 2L);
        opt(CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(r.connectTimeout));
        opt(CURLOPT_TIMEOUT_MS, Milliseconds(r.totalTimeout));
        opt(CURLOPT_LOW_SPEED_LIMIT, 1L);
        // curl takes whole seconds here, so 1.5 becomes 2.
        opt(CURLOPT_LOW_SPEED_TIME, std::max(1L, static_cast<long>(std::ceil(r.stallTimeout))));
        // Lets curl refuse a response as soon as its announced length is over the cap. OnBody does
        // the counting for lengths that are not announced and for bodies that grow when decoded.
        opt(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBody));
        opt(CURLOPT_ACCEPT_ENCODING, "");   // any encoding curl can decode; the cap counts decoded bytes
        opt(CURLOPT_USERAGENT, USER_AGENT);
        opt(CURLOPT_WRITEFUNCTION, &OnBody);
        opt(CURLOPT_WRITEDATA, t.get());
        opt(CURLOPT_HEADERFUNCTION, &OnHeader);
        opt(CURLOPT_HEADERDATA, t.get());
        if (t->requestHeaders) opt(CURLOPT_HTTPHEADER, t->requestHeaders);
        if (!set) return Fail(r.id, std::move(t->done), "cannot configure the transfer");
        // curl copies the string, so the URL need not outlive this call. Many bad URLs are noticed
        // only when the transfer runs and are then reported through Finish.
        if (curl_easy_setopt(e, CURLOPT_URL, r.url.c_str()) != CURLE_OK)
            return Fail(r.id, std::move(t->done), "malformed URL");
        if (curl_multi_add_handle(multi, e) != CURLM_OK)
            return Fail(r.id, std::move(t->done), "cannot start the transfer");
        // Moving the unique_ptr leaves the Transfer where it is, so the pointers given to curl
        // above stay valid.
        transfers.emplace(r.id, std::move(t));
    }

    // Needs a transfer already removed from the multi handle: `t` is destroyed on return, and its
    // easy handle with it.
    Completion Finish(std::unique_ptr<Transfer> t, CURLcode code) {
        long status = 0;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
        HttpResult& r = t->result;
        r.status = static_cast<int>(status);
        if (code == CURLE_OK && status >= 400) {
            r.ok = false;
            r.error = "HTTP status " + std::to_string(status);
        } else if (code == CURLE_OK) {
            r.ok = true;
        } else {
            r.ok = false;
            // The size flags come before curl's own text, because a callback that aborts shows up
            // in curl only as a general write error.
            if (t->bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED)
                r.error = "response body larger than " + std::to_string(t->maxBody) + " bytes";
            else if (t->headersTooLarge)
                r.error = "response headers larger than " + std::to_string(MAX_HEADER_BYTES) + " bytes";
            else if (t->errorBuffer[0] != '\0')
                r.error = Trim(t->errorBuffer);
            else
                r.error = curl_easy_strerror(code);
            r.body.clear();   // a partial body is not an answer
        }
        return Completion{t->id, std::move(t->done), std::move(r), false};
    }
};

HttpClient::HttpClient() : _impl(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() {
    Impl& im = *_impl;
    // Handles leave the multi handle first, then are cleaned up by clear(), and the multi handle
    // goes last. Without a multi handle the map is empty, since Start is the only place that fills
    // it.
    for (auto& [id, t] : im.transfers) curl_multi_remove_handle(im.multi, t->easy);
    im.transfers.clear();
    if (im.multi) curl_multi_cleanup(im.multi);
}

HttpClient& HttpClient::Main() {
    static HttpClient s_client;
    return s_client;
}

HttpHandle HttpClient::Get(std::string url, HttpHeaders headers, Callback done, HttpOptions options) {
    Impl& im = *_impl;
    Request r;
    r.id = im.nextId++;
    r.url = std::move(url);
    for (const auto& [name, value] : headers) {
        // A line break would let a value smuggle in further headers.
        if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos) {
            im.Fail(r.id, std::move(done), "invalid request header");
            return {r.id};
        }
        r.headerLines.push_back(name + ": " + value);
    }
    r.done = std::move(done);
    r.connectTimeout = PositiveSetting("http.connectTimeout", DEFAULT_CONNECT_TIMEOUT);
    // A request's own time-out counts only when positive and finite; 0, a negative number, NaN or
    // infinity falls back to the setting.
    r.totalTimeout = options.totalTimeout > 0 && std::isfinite(options.totalTimeout)
                         ? options.totalTimeout
                         : PositiveSetting("http.totalTimeout", DEFAULT_TOTAL_TIMEOUT);
    r.stallTimeout = PositiveSetting("http.stallTimeout", DEFAULT_STALL_TIMEOUT);
    r.maxBody = Settings::GetInt("http.maxBodyBytes", DEFAULT_MAX_BODY_BYTES, 0, INT64_MAX);
    r.maxRedirects = Settings::GetInt("http.maxRedirects", DEFAULT_MAX_REDIRECTS, 0, 50);

    const HttpHandle handle{r.id};
    if (im.multi) im.Start(std::move(r));
    else im.Fail(r.id, std::move(r.done), im.unavailable);
    return handle;
}

bool HttpClient::Cancel(HttpHandle handle) {
    Impl& im = *_impl;
    if (!handle) return false;
    if (auto it = im.transfers.find(handle.id); it != im.transfers.end()) {
        // Must come before the erase, which destroys the easy handle. Completions run after Poll
        // has finished its curl calls, so a Cancel made in one never re-enters curl.
        curl_multi_remove_handle(im.multi, it->second->easy);
        im.transfers.erase(it);
        return true;
    }
    // Entries are marked, not erased, because Poll may be walking `batch` by index at this moment.
    for (auto* list : {&im.early, &im.batch}) {
        for (auto& c : *list) {
            if (c.id == handle.id && !c.cancelled) {
                c.cancelled = true;
                return true;
            }
        }
    }
    return false;
}

void HttpClient::Poll(int waitMs) {
    Impl& im = *_impl;
    // A nested Poll would swap and clear the batch the outer one is still walking.
    if (im.polling) return;
    struct Guard {
        Impl& im;
        ~Guard() {
            im.batch.clear();
            im.polling = false;
        }
    } guard{im};
    im.polling = true;

    // `batch` is empty here, as Guard cleared it, so this also empties `early`. Failures queued by
    // the completions below land in `early` and wait for the next Poll.
    im.batch.swap(im.early);
    if (im.multi && !im.transfers.empty()) {
        // Does not wait when failures are already at hand to be delivered.
        if (waitMs > 0 && im.batch.empty()) curl_multi_poll(im.multi, nullptr, 0, waitMs, nullptr);
        int running = 0;
        curl_multi_perform(im.multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(im.multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* raw = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
            const CURLcode code = msg->data.result;   // read before the handle is removed
            curl_multi_remove_handle(im.multi, msg->easy_handle);
            auto it = raw ? im.transfers.find(raw->id) : im.transfers.end();
            if (it == im.transfers.end()) continue;
            std::unique_ptr<Transfer> t = std::move(it->second);
            im.transfers.erase(it);
            im.batch.push_back(im.Finish(std::move(t), code));
        }
    }

    // Index, not iterators: a completion's Cancel may mark later entries.
    for (size_t i = 0; i < im.batch.size(); ++i) {
        if (im.batch[i].cancelled) continue;
        // Set before the call, so that inside its own completion a request is no longer pending
        // and Cancel answers false for it.
        im.batch[i].cancelled = true;   // runs once
        Callback done = std::move(im.batch[i].done);
        HttpResult result = std::move(im.batch[i].result);
        if (!done) continue;
        // A throwing completion is logged and the rest of the batch still runs.
        try {
            done(std::move(result));
        } catch (const std::exception& ex) {
            Log::Error(std::string("http: a request completion threw: ") + ex.what());
        } catch (...) {
            Log::Error("http: a request completion threw an unknown exception");
        }
    }
}

size_t HttpClient::pendingCount() const {
    const Impl& im = *_impl;
    size_t n = im.transfers.size();
    for (const auto* list : {&im.early, &im.batch})
        for (const auto& c : *list) n += c.cancelled ? 0 : 1;
    return n;
}

std::string HttpClient::Escape(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // char may be signed; without the cast a byte such as 0xC3 would be negative and index
        // outside HEX. As 195 it gives HEX[12] and HEX[3], so "%C3".
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(HEX[c >> 4]);
            out.push_back(HEX[c & 0x0F]);
        }
    }
    return out;
}

}  // namespace Platform
