#include "platform/http/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <map>
#include <mutex>

#include "platform/core/log.h"
#include "platform/core/settings.h"

namespace Platform {
namespace {

constexpr double DEFAULT_CONNECT_TIMEOUT = 10;    // seconds
constexpr double DEFAULT_TOTAL_TIMEOUT = 30;      // seconds
constexpr double DEFAULT_STALL_TIMEOUT = 15;      // seconds
constexpr int64_t DEFAULT_MAX_BODY_BYTES = 8 * 1024 * 1024;
constexpr int64_t DEFAULT_MAX_REDIRECTS = 5;
// Response headers are small; a server that keeps sending them is broken or hostile.
constexpr size_t MAX_HEADER_BYTES = 256 * 1024;
constexpr const char* USER_AGENT = "CosplayCloset/1.1";

void GlobalInit() {
    static std::once_flag s_once;
    std::call_once(s_once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) Log::Error("http: curl_global_init failed");
    });
}

// A time-out setting in seconds; zero, negative or unreadable values give the default, since
// curl would read zero as "no time-out".
double PositiveSetting(std::string_view key, double fallback) {
    const double v = Settings::GetDouble(key, fallback);
    if (v > 0 && std::isfinite(v)) return v;
    Log::Warning("http: " + std::string(key) + " must be a positive number of seconds; using the default");
    return fallback;
}

long Milliseconds(double seconds) {
    return static_cast<long>(std::min(std::ceil(seconds * 1000.0), static_cast<double>(LONG_MAX / 2)));
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

struct Transfer {
    uint64_t id = 0;
    CURL* easy = nullptr;
    curl_slist* requestHeaders = nullptr;
    HttpClient::Callback done;
    HttpResult result;
    size_t maxBody = 0;
    size_t headerBytes = 0;
    bool bodyTooLarge = false;
    bool headersTooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (requestHeaders) curl_slist_free_all(requestHeaders);
    }
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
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
        t->result.headers.clear();
        return n;
    }
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return n;
    t->result.headers.emplace_back(std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1))));
    return n;
}

struct Completion {
    uint64_t id = 0;
    HttpClient::Callback done;
    HttpResult result;
    bool cancelled = false;
};

}  // namespace

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    uint64_t nextId = 1;
    std::map<uint64_t, std::unique_ptr<Transfer>> transfers;
    std::vector<Completion> early;    // requests that failed before reaching curl
    std::vector<Completion> batch;    // completions of the Poll running now
    bool polling = false;

    void Fail(uint64_t id, Callback done, std::string error) {
        Completion c;
        c.id = id;
        c.done = std::move(done);
        c.result.error = std::move(error);
        early.push_back(std::move(c));
    }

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

HttpClient::HttpClient() : _impl(std::make_unique<Impl>()) {
    GlobalInit();
    _impl->multi = curl_multi_init();
    if (!_impl->multi) Log::Error("http: curl_multi_init failed; every request will fail");
}

HttpClient::~HttpClient() {
    for (auto& [id, t] : _impl->transfers)
        if (_impl->multi) curl_multi_remove_handle(_impl->multi, t->easy);
    _impl->transfers.clear();
    if (_impl->multi) curl_multi_cleanup(_impl->multi);
}

HttpClient& HttpClient::Main() {
    static HttpClient s_client;
    return s_client;
}

HttpHandle HttpClient::Get(std::string url, HttpHeaders headers, Callback done, HttpOptions options) {
    Impl& im = *_impl;
    const uint64_t id = im.nextId++;
    if (!im.multi) {
        im.Fail(id, std::move(done), "HTTP client unavailable");
        return {id};
    }
    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->done = std::move(done);
    t->easy = curl_easy_init();
    if (!t->easy) {
        im.Fail(id, std::move(t->done), "cannot create a transfer");
        return {id};
    }
    for (const auto& [name, value] : headers) {
        // A line break would let a value smuggle in further headers.
        if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos) {
            im.Fail(id, std::move(t->done), "invalid request header");
            return {id};
        }
        std::string line = name + ": " + value;
        curl_slist* next = curl_slist_append(t->requestHeaders, line.c_str());
        if (!next) {
            im.Fail(id, std::move(t->done), "out of memory");
            return {id};
        }
        t->requestHeaders = next;
    }

    const double connectTimeout = PositiveSetting("http.connectTimeout", DEFAULT_CONNECT_TIMEOUT);
    const double totalTimeout = options.totalTimeout > 0 && std::isfinite(options.totalTimeout)
                                    ? options.totalTimeout
                                    : PositiveSetting("http.totalTimeout", DEFAULT_TOTAL_TIMEOUT);
    const double stallTimeout = PositiveSetting("http.stallTimeout", DEFAULT_STALL_TIMEOUT);
    const int64_t maxBody = std::max<int64_t>(0, Settings::GetInt("http.maxBodyBytes", DEFAULT_MAX_BODY_BYTES));
    const int64_t maxRedirects = std::clamp<int64_t>(Settings::GetInt("http.maxRedirects", DEFAULT_MAX_REDIRECTS), 0, 50);
    t->maxBody = static_cast<size_t>(maxBody);

    CURL* e = t->easy;
    bool set = true;
    auto opt = [&](CURLoption o, auto value) { set = set && curl_easy_setopt(e, o, value) == CURLE_OK; };
    opt(CURLOPT_ERRORBUFFER, t->errorBuffer);
    opt(CURLOPT_PRIVATE, t.get());
    opt(CURLOPT_NOSIGNAL, 1L);
    opt(CURLOPT_HTTPGET, 1L);
    opt(CURLOPT_PROTOCOLS_STR, "http,https");
    opt(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    opt(CURLOPT_FOLLOWLOCATION, 1L);
    opt(CURLOPT_MAXREDIRS, static_cast<long>(maxRedirects));
    opt(CURLOPT_SSL_VERIFYPEER, 1L);
    opt(CURLOPT_SSL_VERIFYHOST, 2L);
    opt(CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(connectTimeout));
    opt(CURLOPT_TIMEOUT_MS, Milliseconds(totalTimeout));
    opt(CURLOPT_LOW_SPEED_LIMIT, 1L);
    opt(CURLOPT_LOW_SPEED_TIME, std::max(1L, static_cast<long>(std::ceil(stallTimeout))));
    opt(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBody));
    opt(CURLOPT_ACCEPT_ENCODING, "");   // any encoding curl can decode; the cap counts decoded bytes
    opt(CURLOPT_USERAGENT, USER_AGENT);
    opt(CURLOPT_WRITEFUNCTION, &OnBody);
    opt(CURLOPT_WRITEDATA, t.get());
    opt(CURLOPT_HEADERFUNCTION, &OnHeader);
    opt(CURLOPT_HEADERDATA, t.get());
    if (t->requestHeaders) opt(CURLOPT_HTTPHEADER, t->requestHeaders);
    if (!set) {
        im.Fail(id, std::move(t->done), "cannot configure the transfer");
        return {id};
    }
    if (curl_easy_setopt(e, CURLOPT_URL, url.c_str()) != CURLE_OK) {
        im.Fail(id, std::move(t->done), "malformed URL");
        return {id};
    }
    if (curl_multi_add_handle(im.multi, e) != CURLM_OK) {
        im.Fail(id, std::move(t->done), "cannot start the transfer");
        return {id};
    }
    im.transfers.emplace(id, std::move(t));
    return {id};
}

bool HttpClient::Cancel(HttpHandle handle) {
    Impl& im = *_impl;
    if (!handle) return false;
    if (auto it = im.transfers.find(handle.id); it != im.transfers.end()) {
        curl_multi_remove_handle(im.multi, it->second->easy);
        im.transfers.erase(it);
        return true;
    }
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
    if (im.polling) return;
    struct Guard {
        Impl& im;
        ~Guard() {
            im.batch.clear();
            im.polling = false;
        }
    } guard{im};
    im.polling = true;

    im.batch.swap(im.early);
    if (im.multi && !im.transfers.empty()) {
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
        im.batch[i].cancelled = true;   // runs once
        Callback done = std::move(im.batch[i].done);
        HttpResult result = std::move(im.batch[i].result);
        if (!done) continue;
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
    GlobalInit();
    if (text.empty()) return {};
    if (text.size() > static_cast<size_t>(INT_MAX)) return {};
    // The handle argument has been ignored since curl 7.82.
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    if (!escaped) return {};
    std::string out(escaped);
    curl_free(escaped);
    return out;
}

}  // namespace Platform
