#include "platform/http/curl_library.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <system_error>

#include "platform/core/log.h"
#include "platform/core/shared_library.h"
#include "platform/http/curl_api.h"

namespace Platform {
namespace {

// Longest an exiting process waits for a load still running (see Shared).
constexpr int EXIT_WAIT_MS = 5000;

std::atomic<bool> s_holdShared{false};

}  // namespace

void CurlLibrary::HoldSharedLoad() { s_holdShared = true; }

CurlLibrary& CurlLibrary::Main() {
    static CurlLibrary* s_library = [] {
        auto* library = new CurlLibrary(DEFAULT_FILE_NAME, !s_holdShared);
        // An exit while the load runs would tear down the log and the C runtime under it, and
        // curl's TLS set-up registers exit handlers of its own: let the load finish first.
        std::atexit([] { Main().Wait(EXIT_WAIT_MS); });
        return library;
    }();
    return *s_library;
}

CurlLibrary::CurlLibrary(std::string fileName, bool startNow) : _fileName(std::move(fileName)) {
    if (startNow) Start();
}

CurlLibrary::~CurlLibrary() {
    if (_thread.joinable()) _thread.join();
}

void CurlLibrary::Start() {
    std::lock_guard lock(_mutex);
    if (_started) return;
    _started = true;
    try {
        _thread = std::thread([this] { Load(); });
    } catch (const std::system_error& ex) {
        _finished = true;
        _error = std::string("cannot start the thread that loads ") + _fileName + ": " + ex.what();
        Log::Error("http: " + _error + "; every HTTP request will fail");
        _done.notify_all();
    }
}

void CurlLibrary::Load() {
    auto api = std::make_unique<CurlApi>();
    std::string error;
    void* handle = SharedLibrary::Open(_fileName, error);
    if (handle) {
        std::string missing;
#define CC_RESOLVE(field, function) CC_RESOLVE_FUNCTION(handle, api.get(), field, function, missing)
        CC_RESOLVE(globalInit, curl_global_init);
        CC_RESOLVE(easyInit, curl_easy_init);
        CC_RESOLVE(easyCleanup, curl_easy_cleanup);
        CC_RESOLVE(easySetopt, curl_easy_setopt);
        CC_RESOLVE(easyGetinfo, curl_easy_getinfo);
        CC_RESOLVE(easyStrerror, curl_easy_strerror);
        CC_RESOLVE(slistAppend, curl_slist_append);
        CC_RESOLVE(slistFreeAll, curl_slist_free_all);
        CC_RESOLVE(multiInit, curl_multi_init);
        CC_RESOLVE(multiCleanup, curl_multi_cleanup);
        CC_RESOLVE(multiAddHandle, curl_multi_add_handle);
        CC_RESOLVE(multiRemoveHandle, curl_multi_remove_handle);
        CC_RESOLVE(multiPerform, curl_multi_perform);
        CC_RESOLVE(multiPoll, curl_multi_poll);
        CC_RESOLVE(multiInfoRead, curl_multi_info_read);
#undef CC_RESOLVE
        if (SharedLibrary::Complete(handle, _fileName, missing, error)) {
            // Older curl builds do not guard their global set-up against concurrent calls, and
            // each loader of the same file calls it.
            static std::mutex s_globalInitMutex;
            std::lock_guard lock(s_globalInitMutex);
            if (const CURLcode code = api->globalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
                // The library stays loaded: a failed set-up may have left handlers behind.
                error = "curl_global_init failed (code " + std::to_string(static_cast<int>(code)) + ")";
            }
        }
    }
    if (!error.empty()) Log::Error("http: " + error + "; every HTTP request will fail");

    std::lock_guard lock(_mutex);
    _finished = true;
    if (error.empty()) _api = std::move(api);
    else _error = std::move(error);
    _done.notify_all();
}

const CurlApi* CurlLibrary::api() const {
    std::lock_guard lock(_mutex);
    return _api.get();
}

bool CurlLibrary::finished() const {
    std::lock_guard lock(_mutex);
    return _finished;
}

std::string CurlLibrary::error() const {
    std::lock_guard lock(_mutex);
    return _error;
}

bool CurlLibrary::Wait(int ms) {
    std::unique_lock lock(_mutex);
    if (ms > 0) _done.wait_for(lock, std::chrono::milliseconds(ms), [&] { return _finished || !_started; });
    return _finished;
}

}  // namespace Platform
