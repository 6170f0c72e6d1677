#pragma once
// Test helpers of the event log: a real loopback log server that records every request and
// answers as the test says, and an engine run whose frames the test steps. Each frame is
// followed by a settle step that lets the HTTP transfers of that frame finish (bounded in real
// time), so the game time at which a request was sent is exact and repeatable.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "platform/core/main_thread_queue.h"
#include "platform/core/settings.h"
#include "platform/http/http_client.h"
#include "platform/http/test_server.h"

namespace Zintra::Sdk::Testing {

struct Reply {
    int status = 200;
    std::string body = R"({"status":0})";
    bool hang = false;   // hold the answer until the test server stops (or 10 s)
};

struct Hit {
    std::string target;   // path and query exactly as sent
    float gameTime = -1;  // game time of the frame that sent it
};

class LogServer {
public:
    using Responder = std::function<Reply(const std::string& target)>;

    LogServer() {
        _server.server().Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            Reply reply;
            {
                std::lock_guard lock(_mutex);
                _hits.push_back({req.target, -1});
                reply = _responder ? _responder(req.target) : Reply{};
            }
            if (reply.hang) _server.gate().Wait();
            res.status = reply.status;
            res.set_content(reply.body, "application/json");
        });
        EXPECT_TRUE(_server.Start());
    }

    // "http://127.0.0.1:<port>/log/v1" by default.
    std::string BaseUrl(const std::string& path = "/log/v1") const { return _server.Url(path); }
    void Respond(Responder responder) {
        std::lock_guard lock(_mutex);
        _responder = std::move(responder);
    }
    // Stamps the requests seen since the last call with `gameTime`.
    void Stamp(float gameTime) {
        std::lock_guard lock(_mutex);
        for (auto& h : _hits)
            if (h.gameTime < 0) h.gameTime = gameTime;
    }
    std::vector<Hit> hits() {
        std::lock_guard lock(_mutex);
        return _hits;
    }
    // The requests whose target starts with `prefix`.
    std::vector<Hit> HitsStartingWith(const std::string& prefix) {
        std::vector<Hit> out;
        for (auto& h : hits())
            if (h.target.rfind(prefix, 0) == 0) out.push_back(h);
        return out;
    }
    void Release() { _server.gate().Open(); }
    void Stop() { _server.Stop(); }

private:
    Platform::Testing::TestServer _server;
    std::mutex _mutex;
    Responder _responder;
    std::vector<Hit> _hits;
};

// A session answer with this id.
inline Reply SessionOk(const std::string& id = "s-1") { return {200, R"({"status":0,"sessionId":")" + id + R"("})", false}; }
inline bool IsSession(const std::string& target) { return target.find("/session_start/") != std::string::npos; }

// A loaded scene "Main" and an application on the null backend, stepped by the test.
class EngineRun {
public:
    explicit EngineRun(float frameSeconds = 0.05f) : _dt(frameSeconds) {
        Engine::Time::Reset();
        Engine::SceneManager::UnloadAll();
        Engine::SceneManager::ClearRegistry();
        Engine::SceneManager::Register("Main", 0, [](Engine::Scene&) {});
        Engine::SceneManager::LoadScene("Main");
        _app = std::make_unique<Engine::Application>(std::make_unique<Engine::NullBackend>(frameSeconds));
    }
    ~EngineRun() {
        _app.reset();
        Engine::SceneManager::UnloadAll();
        Platform::MainThreadQueue::Main().Drain();
        // Transfers still open belong to this test only; let them fail fast and finish.
        for (int i = 0; i < 200 && Platform::HttpClient::Main().pendingCount() > 0; ++i) Platform::HttpClient::Main().Poll(5);
    }
    Engine::Application& app() { return *_app; }

    // One frame, then the HTTP transfers it started are given up to `settle` of real time.
    void Step(LogServer* server = nullptr, std::chrono::milliseconds settle = std::chrono::milliseconds(3000)) {
        _app->Frame(_dt);
        Settle(server, settle);
    }
    void Settle(LogServer* server, std::chrono::milliseconds settle = std::chrono::milliseconds(3000)) {
        auto& http = Platform::HttpClient::Main();
        const auto deadline = std::chrono::steady_clock::now() + settle;
        while (http.pendingCount() > 0 && std::chrono::steady_clock::now() < deadline) http.Poll(5);
        if (server) server->Stamp(Engine::Time::time());
    }
    // Steps until `done` answers true or `gameSeconds` of game time have passed. What other
    // threads do meanwhile (libcurl loading, a loopback server answering) runs on the wall
    // clock, which a busy machine slows against the game's: once the game time is up, frames
    // go on, a millisecond apart, for up to WALL_GRACE of real time before giving up.
    bool RunUntil(const std::function<bool()>& done, float gameSeconds, LogServer* server = nullptr) {
        constexpr auto WALL_GRACE = std::chrono::seconds(5);
        const float end = Engine::Time::time() + gameSeconds;
        const auto wallEnd = std::chrono::steady_clock::now() + WALL_GRACE;
        for (int i = 0; i < 100000 && !done(); ++i) {
            if (Engine::Time::time() >= end) {
                if (std::chrono::steady_clock::now() >= wallEnd) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            Step(server);
        }
        return done();
    }
    void RunFor(float gameSeconds, LogServer* server = nullptr) {
        const float end = Engine::Time::time() + gameSeconds;
        for (int i = 0; i < 100000 && Engine::Time::time() < end; ++i) Step(server);
    }

private:
    float _dt;
    std::unique_ptr<Engine::Application> _app;
};

}  // namespace Zintra::Sdk::Testing
