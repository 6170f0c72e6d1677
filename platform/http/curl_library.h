#pragma once
// Loads libcurl at run time (dlopen) on a background thread, resolves the functions the HTTP
// client calls and runs curl's global set-up there. The game does not link libcurl: the library
// and its thirty-odd dependencies (TLS, HTTP/2, IDN, Kerberos, LDAP, ...) cost several
// milliseconds of start-up, and most runs make their first request late or never.
//
// A failed load (library missing, a function missing, curl's set-up failing) logs one error line
// naming the reason; api() then stays nullptr and error() says why, so the HTTP client can fail
// each request the way it fails a network error.
//
// Threads: every method may be called from any thread. api(), finished() and error() never wait.
// The library, once loaded, is never unloaded.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace Platform {

struct CurlApi;   // curl_api.h

class CurlLibrary {
public:
    static constexpr const char* DEFAULT_FILE_NAME = "libcurl.so.4";

    // The process's library (DEFAULT_FILE_NAME). Its load starts on the first call; it is never
    // destroyed, so a load still running at exit touches nothing that has gone.
    static CurlLibrary& Main();
    // Called before the first Main(): the shared library's load waits for its Start() (a
    // start-up that loads one library at a time, after its first frame). Requests made
    // meanwhile wait in order, as they do during the load.
    static void HoldSharedLoad();

    // Loads `fileName` (a dlopen name or path). With `startNow` false nothing happens until Start().
    explicit CurlLibrary(std::string fileName, bool startNow = true);
    ~CurlLibrary();   // waits for a load still running
    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;

    // Starts the background load; does nothing when it has already started.
    void Start();

    // The resolved functions once the load succeeded; nullptr before that and after a failure.
    const CurlApi* api() const;
    // True once the load has succeeded or failed.
    bool finished() const;
    // Why the load failed; empty while loading and after a success.
    std::string error() const;
    const std::string& fileName() const { return _fileName; }

    // Waits up to `ms` milliseconds for the load to finish (not at all when it has not started);
    // answers finished().
    bool Wait(int ms);

private:
    void Load();

    const std::string _fileName;
    mutable std::mutex _mutex;
    std::condition_variable _done;
    std::thread _thread;
    bool _started = false;
    bool _finished = false;
    std::unique_ptr<CurlApi> _api;   // set together with _finished on success
    std::string _error;
};

}  // namespace Platform
