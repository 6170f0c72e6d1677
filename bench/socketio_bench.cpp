// The socket client's emit -> server ack round trip against node's own socket.io client, both
// talking to the same npm socket.io server (tests/peers/socketio) on loopback in the same
// run: one "echo" with an ack at a time, each waiting for its answer before the next. Our
// client delivers the ack on the main thread (its queue drained in a loop, as a frame loop
// polling as fast as it can would); node's runs on its event loop. Rounds alternate the two.
//
// Goal: our mean round trip <= 1.2 x node's (median of the per-round ratios). Without node or
// the peer's node_modules (`npm ci` in tests/peers/socketio) it prints why and measures
// nothing.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_support.h"
#include "platform/core/log.h"
#include "platform/core/main_thread_queue.h"
#include "platform/socketio/socketio_client.h"
#include "platform/socketio/socketio_test_peer.h"

namespace {

using namespace std::chrono_literals;
using Platform::SocketIo::Testing::Peer;

constexpr int ROUNDS = 5;
int g_trips = 2000;

// Node's client: the mean round trip in microseconds, or nothing.
std::optional<double> NodeRoundTrip(const Peer& peer, int trips) {
    const std::string node = Platform::SocketIo::Testing::FindNode()->string();
    const std::string script = (Platform::SocketIo::Testing::PeerFolder() / "bench_client.js").string();
    char pattern[] = "/tmp/socketio-bench-XXXXXX";
    const int fd = ::mkstemp(pattern);
    if (fd < 0) return std::nullopt;
    std::vector<std::string> argv = {node, script, peer.url(), std::to_string(trips)};
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fd, 1);
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, node.c_str(), &actions, nullptr, cargv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fd);
    std::optional<double> mean;
    if (rc == 0) {
        // The script gives up by itself after 30 s; this bound only guards against a hang.
        const auto deadline = std::chrono::steady_clock::now() + 40s;
        int status = 0;
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(5ms);
        }
        std::ifstream in(pattern);
        std::string word;
        double us = 0;
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && in >> word >> us && word == "mean_us") mean = us;
    }
    ::unlink(pattern);
    return mean;
}

// Our client: the mean round trip in microseconds, or nothing.
std::optional<double> OurRoundTrip(const Peer& peer, int trips) {
    Platform::MainThreadQueue queue;
    Platform::SocketIoOptions options;
    options.url = peer.url();
    options.reconnection = false;
    options.queue = &queue;
    Platform::SocketIoClient client(options);
    bool connected = false;
    const auto onConnect = client.On(Platform::SocketIoLifecycle::Connect, [&](const std::string&) { connected = true; });
    client.Connect();
    auto pumpUntil = [&](const bool& flag, std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!flag) {
            queue.Drain();
            if (std::chrono::steady_clock::now() > deadline) return false;
        }
        return true;
    };
    if (!pumpUntil(connected, 10s)) return std::nullopt;
    auto trip = [&](int n) {
        bool answered = false;
        client.Emit("echo", nlohmann::json::array({{{"n", n}, {"text", "round trip"}}}),
                    [&](std::optional<nlohmann::json>) { answered = true; });
        return pumpUntil(answered, 5s);
    };
    for (int i = 0; i < 50; ++i)
        if (!trip(i)) return std::nullopt;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < trips; ++i)
        if (!trip(i)) return std::nullopt;
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    client.Disconnect();
    return us / trips;
}

}  // namespace

int main(int argc, char** argv) {
    bool smoke = false;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind("--benchmark_min_time=0.0", 0) == 0) smoke = true;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Platform::Log::SetMinimumLevel(Platform::LogLevel::Warning);
    if (auto reason = Platform::SocketIo::Testing::Unavailable()) {
        std::printf("socket.io peer unavailable: %s; nothing measured\n", reason->c_str());
        return 0;
    }
    if (smoke) g_trips = 100;
    Peer peer;
    if (!peer.ok()) {
        std::printf("the test peer did not start: %s\n", peer.error.c_str());
        return 1;
    }
    std::vector<double> ours, nodes, ratios;
    for (int round = 0; round < (smoke ? 1 : ROUNDS); ++round) {
        const auto n = NodeRoundTrip(peer, g_trips);
        const auto o = OurRoundTrip(peer, g_trips);
        if (!n || !o) {
            std::printf("round %d: %s failed\n", round, !n ? "node's client" : "our client");
            continue;
        }
        nodes.push_back(*n), ours.push_back(*o), ratios.push_back(*o / *n);
        std::printf("round %d: ours %.1f us, node's %.1f us per round trip\n", round, *o, *n);
    }
    benchmark::Shutdown();
    if (ratios.empty()) return 1;
    std::printf("emit -> ack round trip over %d trips: ours %.1f us, node's socket.io client %.1f us (medians)\n", g_trips,
                BenchSupport::Median(ours), BenchSupport::Median(nodes));
    std::printf("ratio ours/node = %.3f (goal <= 1.2; per-round range %.3f .. %.3f)\n", BenchSupport::Median(ratios),
                *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()));
    return 0;
}
