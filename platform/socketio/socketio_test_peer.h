#pragma once
// Tests only: starts the loopback Socket.IO server of tests/peers/socketio (the npm socket.io
// package on Node.js) and stops it again.
//
// Node is `$NODE` or the first `node` on PATH; the peer folder is
// `$CC_SOURCE_DIR/tests/peers/socketio` (the test command sets CC_SOURCE_DIR), else the source
// folder the build recorded. Unavailable() names what is missing (node, or the folder's
// node_modules, which scripts/test.sh installs with `npm ci`) so that a test can skip with that
// message.
//
// The server writes its port to a file in a fresh temporary folder; the constructor waits for
// it (at most 15 s). The server also exits by itself when its standard input (a pipe held here)
// closes, so nothing is left running if the test process dies.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace Platform::SocketIo::Testing {

inline std::filesystem::path PeerFolder() {
    if (const char* src = std::getenv("CC_SOURCE_DIR"); src && *src)
        return std::filesystem::path(src) / "tests" / "peers" / "socketio";
#ifdef CC_TEST_SOURCE_DIR
    return std::filesystem::path(CC_TEST_SOURCE_DIR) / "tests" / "peers" / "socketio";
#else
    return {};
#endif
}

inline std::optional<std::filesystem::path> FindNode() {
    if (const char* node = std::getenv("NODE"); node && *node) return std::filesystem::path(node);
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        const size_t end = dirs.find(':', start);
        const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty()) {
            std::filesystem::path candidate = std::filesystem::path(dir) / "node";
            if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return std::nullopt;
}

// Why the peer cannot run here, or nothing when it can.
inline std::optional<std::string> Unavailable() {
    if (!FindNode()) return "node is not installed (set NODE or put node on PATH)";
    const auto folder = PeerFolder();
    if (folder.empty() || !std::filesystem::exists(folder / "server.js"))
        return "the test peer folder was not found (set CC_SOURCE_DIR)";
    if (!std::filesystem::exists(folder / "node_modules" / "socket.io"))
        return "tests/peers/socketio/node_modules is missing (run `npm ci` there, as scripts/test.sh does)";
    return std::nullopt;
}

class Peer {
public:
    explicit Peer(std::vector<std::string> options = {}) {
        if (auto reason = Unavailable()) {
            error = *reason;
            return;
        }
        char pattern[] = "/tmp/socketio-peer-XXXXXX";
        if (!::mkdtemp(pattern)) {
            error = "no temporary folder";
            return;
        }
        _dir = pattern;
        const std::string node = FindNode()->string();
        const std::string script = (PeerFolder() / "server.js").string();
        const std::string portFile = (_dir / "port").string();
        std::vector<std::string> argv = {node, script, portFile};
        argv.insert(argv.end(), options.begin(), options.end());
        std::vector<char*> cargv;
        for (auto& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);

        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            error = "no pipe";
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
        const int rc = ::posix_spawn(&_pid, node.c_str(), &actions, nullptr, cargv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[0]);
        _stdin = fds[1];
        if (rc != 0) {
            _pid = -1;
            error = "node did not start";
            return;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < deadline) {
            std::ifstream in(portFile);
            int p = 0;
            if (in >> p && p > 0) {
                _port = p;
                return;
            }
            int status = 0;
            if (::waitpid(_pid, &status, WNOHANG) == _pid) {
                _pid = -1;
                error = "the test peer exited at start";
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        error = "the test peer did not report its port within 15 s";
    }

    ~Peer() { Stop(); }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    bool ok() const { return _port > 0; }
    int port() const { return _port; }
    std::string url(const std::string& scheme = "ws", const std::string& host = "127.0.0.1") const {
        return scheme + "://" + host + ":" + std::to_string(_port) + "/socket.io/";
    }

    void Stop() {
        if (_stdin >= 0) ::close(_stdin);
        _stdin = -1;
        if (_pid > 0) {
            ::kill(_pid, SIGTERM);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
            int status = 0;
            while (::waitpid(_pid, &status, WNOHANG) == 0) {
                if (std::chrono::steady_clock::now() > deadline) {
                    ::kill(_pid, SIGKILL);
                    ::waitpid(_pid, &status, 0);
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            _pid = -1;
        }
        if (!_dir.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(_dir, ec);
            _dir.clear();
        }
    }

    std::string error;

private:
    pid_t _pid = -1;
    int _stdin = -1;
    int _port = 0;
    std::filesystem::path _dir;
};

}  // namespace Platform::SocketIo::Testing
