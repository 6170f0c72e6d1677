// Start-up of `cosplay-closet --driver` against a minimal SDL program that makes the same kind of
// software renderer and draws one frame (minimal_sdl; timed to its exit, which adds well under
// a millisecond). The goals:
//
// BM_GameFirstFrame: wall time from process start to the first frame drawn (the splash), at
//   most 4 times the minimal program's, round by round.
//
// BM_GameStartupPaced: the game as shipped (the splash's 3 s, the loading pass's 1.6 s, both
//   given on the command line so the benchmark knows them), frames sent at 60 Hz on a fixed
//   schedule, as a phone's display would ask for them. Measured: how long after the designed
//   times (process start + splash + loading pass) the first frame with the hub taking input
//   has been drawn; at most 0.3 s. Work the game does during the waits without making frames
//   late is hidden, as it is for a player; work that makes frames late shows. Counters show the
//   parts: the first splash frame, the frame that builds the game scene, the first frame of the
//   loading cover, the frame that ends it, the time frames ran over their 16.7 ms.
//
// BM_GameStartup (no goal; shown for what it is): the splash's display time and the loading
//   pass set to zero, frames back to back: all the work of the start, none of it hidden.
//
// Each run uses a fresh data folder (a first launch each time) and ends at a frame that has
// been drawn with the hub (READY_PATH) active and taking input and the loading cover
// (COVER_PATH) no longer in its way. Prints the medians, the ratios and whether the goals hold.
//
//   bench_startup [--game PATH] [--minimal PATH] [google benchmark flags]
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_support.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;

constexpr int ROUNDS = 7;
constexpr const char* READY_PATH = "Game/Canvas/Screens/Home";
constexpr const char* COVER_PATH = "Game/Canvas/Loading";
constexpr int MAX_STEPS = 3000;   // 50 s of frames: a hung start fails the run

std::string g_game = CC_GAME_EXE, g_minimal = CC_MINIMAL_SDL_EXE;

struct Child {
    pid_t pid = -1;
    FILE* in = nullptr;    // its stdin
    FILE* out = nullptr;   // its stdout
};

// Starts `argv` with pipes on stdin and stdout (stderr discarded); pid -1 on failure.
Child Spawn(const std::vector<std::string>& argv) {
    Child c;
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0) return c;
    if (pipe(fromChild) != 0) {
        close(toChild[0]), close(toChild[1]);
        return c;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    close(fromChild[1]);
    if (rc != 0) {
        close(toChild[1]);
        close(fromChild[0]);
        return c;
    }
    c.pid = pid;
    c.in = fdopen(toChild[1], "w");
    c.out = fdopen(fromChild[0], "r");
    return c;
}

int Finish(Child& c) {
    if (c.in) fclose(c.in);
    if (c.out) fclose(c.out);
    c.in = c.out = nullptr;
    int status = 0;
    if (c.pid > 0) waitpid(c.pid, &status, 0);
    c.pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// One driver command; its JSON answer line, or "" when the game closed its output.
std::string Ask(Child& c, const std::string& line) {
    std::fprintf(c.in, "%s\n", line.c_str());
    std::fflush(c.in);
    std::string answer;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, c.out)) {
        answer += buf;
        if (!answer.empty() && answer.back() == '\n') break;
    }
    return answer;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

bool IsReady(const std::string& hub, const std::string& cover) {
    return hub.find("\"activeInHierarchy\":true") != std::string::npos &&
           hub.find("\"interactable\":true") != std::string::npos &&
           hub.find("\"blocksRaycasts\":true") != std::string::npos && cover.find("\"ok\":true") != std::string::npos &&
           (cover.find("\"activeInHierarchy\":false") != std::string::npos ||
            cover.find("\"blocksRaycasts\":false") != std::string::npos);
}

void BM_GameStartup(benchmark::State& state) {
    for (auto _ : state) {
        std::error_code ec;
        const fs::path data = fs::temp_directory_path() / ("cc-startup-" + std::to_string(getpid()));
        fs::remove_all(data, ec);
        fs::create_directories(data, ec);
        const auto t0 = std::chrono::steady_clock::now();
        Child game = Spawn({g_game, "--driver", "--data-dir", data.string(), "--set", "splash.timeLoading=0", "--set",
                            "loading.duration=0"});
        if (game.pid < 0) {
            state.SkipWithError(("cannot start " + g_game).c_str());
            return;
        }
        bool ready = false;
        for (int i = 0; i < MAX_STEPS && !ready; ++i) {
            if (Ask(game, "frames 1").empty()) break;
            // The frame just run drew the hub and takes input when the hub is active and takes
            // raycasts and the loading cover above it has stopped taking them (it may still be
            // fading out: that fade is the loading pass, not start-up work).
            const std::string hub = Ask(game, std::string("query ") + READY_PATH);
            const std::string cover = Ask(game, std::string("query ") + COVER_PATH);
            ready = IsReady(hub, cover);
        }
        // Start-up ends at readiness; the game's shutdown (saving, freeing) is not part of it.
        const auto t = std::chrono::steady_clock::now() - t0;
        if (ready) Ask(game, "app quit");
        // The queries made before the hub existed count as failed commands in the exit code, so
        // only readiness is checked.
        Finish(game);
        fs::remove_all(data, ec);
        if (!ready) {
            state.SkipWithError((std::string(READY_PATH) + " never took input").c_str());
            return;
        }
        state.SetIterationTime(Seconds(t));
    }
}

void BM_GameFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        std::error_code ec;
        const fs::path data = fs::temp_directory_path() / ("cc-startup-first-" + std::to_string(getpid()));
        fs::remove_all(data, ec);
        fs::create_directories(data, ec);
        const auto t0 = std::chrono::steady_clock::now();
        Child game = Spawn({g_game, "--driver", "--data-dir", data.string()});
        if (game.pid < 0) {
            state.SkipWithError(("cannot start " + g_game).c_str());
            return;
        }
        const bool drawn = Ask(game, "frames 1").find("\"ok\":true") != std::string::npos;
        const auto t = std::chrono::steady_clock::now() - t0;
        Ask(game, "app quit");
        Finish(game);
        fs::remove_all(data, ec);
        if (!drawn) {
            state.SkipWithError("the first frame failed");
            return;
        }
        state.SetIterationTime(Seconds(t));
    }
}

// The designed waits of the paced run, seconds (the shipped values, given explicitly).
constexpr double SPLASH_SECONDS = 3.0;
constexpr double LOADING_SECONDS = 1.6;
constexpr double LATE_GOAL_MS = 300;
constexpr double FIRST_FRAME_GOAL = 4;

void BM_GameStartupPaced(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr auto FRAME = std::chrono::nanoseconds(16'666'667);
    for (auto _ : state) {
        std::error_code ec;
        const fs::path data = fs::temp_directory_path() / ("cc-startup-paced-" + std::to_string(getpid()));
        fs::remove_all(data, ec);
        fs::create_directories(data, ec);
        const auto t0 = Clock::now();
        Child game = Spawn({g_game, "--driver", "--data-dir", data.string(), "--set",
                            "splash.timeLoading=" + std::to_string(SPLASH_SECONDS), "--set",
                            "loading.duration=" + std::to_string(LOADING_SECONDS)});
        if (game.pid < 0) {
            state.SkipWithError(("cannot start " + g_game).c_str());
            return;
        }
        // Phases: 0 splash, 1 the frame after the scene was built (first cover frame), 2 loading.
        int phase = 0;
        double firstFrame = 0, build = 0, firstCover = 0, last = 0, overruns = 0;
        bool ready = false, alive = true;
        Clock::time_point first{}, readyAt{};
        for (int i = 0; i < MAX_STEPS && alive && !ready; ++i) {
            if (i > 0) std::this_thread::sleep_until(first + FRAME * i);
            const auto sent = Clock::now();
            alive = !Ask(game, "frames 1").empty();
            const auto done = Clock::now();
            const double took = Seconds(done - sent);
            const std::string hub = Ask(game, std::string("query ") + READY_PATH);
            const std::string cover = Ask(game, std::string("query ") + COVER_PATH);
            const bool built = cover.find("\"ok\":true") != std::string::npos;
            ready = IsReady(hub, cover);
            if (i == 0) {
                first = done;
                firstFrame = Seconds(done - t0);
            } else if (ready) {
                last = took;
                readyAt = done;
            } else if (phase == 0 && built) {
                build = took;
                phase = 1;
            } else if (phase == 1) {
                firstCover = took;
                phase = 2;
            } else {
                overruns += std::max(0.0, took - Seconds(FRAME));
            }
        }
        if (ready) Ask(game, "app quit");
        Finish(game);
        fs::remove_all(data, ec);
        if (!ready) {
            state.SkipWithError((std::string(READY_PATH) + " never took input").c_str());
            return;
        }
        state.counters["first_splash_ms"] = firstFrame * 1e3;
        state.counters["build_ms"] = build * 1e3;
        state.counters["first_cover_ms"] = firstCover * 1e3;
        state.counters["ready_frame_ms"] = last * 1e3;
        state.counters["overruns_ms"] = overruns * 1e3;
        // How long after the designed moment the hub took input (0 when on time or earlier).
        const double late = Seconds(readyAt - t0) - (SPLASH_SECONDS + LOADING_SECONDS);
        state.counters["ready_after_start_ms"] = Seconds(readyAt - t0) * 1e3;
        state.SetIterationTime(std::max(late, 0.0));
    }
}

void BM_MinimalSdl(benchmark::State& state) {
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        Child c = Spawn({g_minimal});
        if (c.pid < 0) {
            state.SkipWithError(("cannot start " + g_minimal).c_str());
            return;
        }
        const int code = Finish(c);
        const auto t = std::chrono::steady_clock::now() - t0;
        if (code != 0) {
            state.SkipWithError(("the minimal program exited with " + std::to_string(code)).c_str());
            return;
        }
        state.SetIterationTime(Seconds(t));
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--game" || a == "--minimal") && i + 1 < argc) (a == "--game" ? g_game : g_minimal) = argv[++i];
        else rest.push_back(argv[i]);
    }
    int restCount = static_cast<int>(rest.size());
    if (benchmark::ReportUnrecognizedArguments(restCount, rest.data())) return 1;

    for (int round = 0; round < ROUNDS; ++round) {
        const std::string suffix = "/round:" + std::to_string(round);
        benchmark::RegisterBenchmark(("BM_GameStartup" + suffix).c_str(), BM_GameStartup)
            ->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
        benchmark::RegisterBenchmark(("BM_MinimalSdl" + suffix).c_str(), BM_MinimalSdl)
            ->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
        benchmark::RegisterBenchmark(("BM_GameFirstFrame" + suffix).c_str(), BM_GameFirstFrame)
            ->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
        benchmark::RegisterBenchmark(("BM_GameStartupPaced" + suffix).c_str(), BM_GameStartupPaced)
            ->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
    }
    BenchSupport::RoundReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& minimal = reporter.times["BM_MinimalSdl"];
    if (const auto r = BenchSupport::RoundRatio(reporter.times["BM_GameStartup"], minimal)) {
        std::printf("start-up to the interactive hub, waits set to zero: %.1f ms, minimal SDL program %.1f ms (medians of %zu runs)\n",
                    r->measured, r->baseline, r->rounds);
        BenchSupport::PrintRatio("startup/minimal", *r);
    }
    if (const auto r = BenchSupport::RoundRatio(reporter.times["BM_GameFirstFrame"], minimal)) {
        std::printf("first frame on screen: %.1f ms, minimal SDL program %.1f ms (medians of %zu runs)\n", r->measured,
                    r->baseline, r->rounds);
        BenchSupport::PrintRatio("first_frame/minimal", *r, "goal <= 4");
        std::printf("first frame goal: %s\n", r->median <= FIRST_FRAME_GOAL ? "met" : "not met");
    }
    if (const auto& late = reporter.times["BM_GameStartupPaced"]; !late.empty()) {
        const double median = BenchSupport::Median(late);
        std::printf("hub interactive %.1f ms after the designed %.1f s of splash and loading pass (median of %zu runs, "
                    "range %.1f .. %.1f; goal <= %.0f ms): %s\n",
                    median, SPLASH_SECONDS + LOADING_SECONDS, late.size(), *std::min_element(late.begin(), late.end()),
                    *std::max_element(late.begin(), late.end()), LATE_GOAL_MS, median <= LATE_GOAL_MS ? "met" : "not met");
    }
    return 0;
}
