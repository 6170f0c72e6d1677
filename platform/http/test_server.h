#pragma once
// Test helpers only (never linked into the game): a real HTTP server on 127.0.0.1 (cpp-httplib)
// running on its own thread, a gate that lets a handler hang until the test releases it, and a
// bounded poll loop for HttpClient.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/http/http_client.h"

namespace Platform::Testing {

// Holds handlers back until Open(); a waiting handler gives up after `limit` anyway, so a
// failing test can never hang the server thread for long.
class Gate {
public:
    bool Wait(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        std::unique_lock lock(_mutex);
        return _cv.wait_for(lock, limit, [&] { return _open; });
    }
    void Open() {
        {
            std::lock_guard lock(_mutex);
            _open = true;
        }
        _cv.notify_all();
    }
private:
    std::mutex _mutex;
    std::condition_variable _cv;
    bool _open = false;
};

// A loopback server on a free port. Register routes on server() before Start(). The destructor
// opens the gate and stops the server.
class TestServer {
public:
    TestServer() {
        // Loopback requests must not go to a proxy of the machine running the tests.
        for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
            ::unsetenv(name);
        _server.set_keep_alive_max_count(1);   // one request per connection: stop() returns promptly
    }
    ~TestServer() { Stop(); }
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    httplib::Server& server() { return _server; }
    Gate& gate() { return _gate; }

    // Binds 127.0.0.1 on a free port and serves on a thread. Answers false when that failed.
    bool Start() {
        _port = _server.bind_to_any_port("127.0.0.1");
        if (_port <= 0) return false;
        _thread = std::thread([this] { _server.listen_after_bind(); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!_server.is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return _server.is_running();
    }

    void Stop() {
        _gate.Open();
        if (_thread.joinable()) {
            _server.stop();
            _thread.join();
        }
    }

    int port() const { return _port; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

private:
    httplib::Server _server;
    Gate _gate;
    std::thread _thread;
    int _port = 0;
};

// Runs frames (Poll, then `everyFrame` when given) until `done` answers true or `limit` has
// passed; answers `done()`.
inline bool PollUntil(HttpClient& client, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(5),
                      const std::function<void()>& everyFrame = {}) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (int frame = 0; frame < 100000 && !done() && std::chrono::steady_clock::now() < deadline; ++frame) {
        client.Poll(5);
        if (everyFrame) everyFrame();
        if (client.pendingCount() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

}  // namespace Platform::Testing
