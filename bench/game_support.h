#pragma once
// What the benchmarks of the whole game share: the game started as the executable starts it
// (settings, adverts, SDK start-up, splash, loading cover), headless in the software renderer
// at a chosen size, with a driver to bring it to the state to measure; and a way to run one
// such game per child process, so that one program can compare games of different sizes or
// catalogues in the same run (one game per process: the engine's services are process-wide).
//
// Header-only; the child's answers travel back through a pipe as doubles.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ad_commands.h"
#include "app/boot.h"
#include "app/options.h"
#include "engine/automation/driver.h"
#include "engine/core/application.h"
#include "engine/render/render_backend.h"
#include "platform/core/log.h"

namespace GameSupport {

namespace fs = std::filesystem;

constexpr double STEP = 1.0 / 60.0;
constexpr const char* HUB = "Game/Canvas/Screens/Home/Cards/BtnDollMaker";

struct Game {
    std::unique_ptr<Engine::Application> app;
    Engine::RenderBackend* backend = nullptr;
    std::unique_ptr<Engine::Driver> driver;
    fs::path data;
    std::string error;

    ~Game() {
        driver.reset();
        app.reset();
        std::error_code ec;
        fs::remove_all(data, ec);
    }

    void Frame() { app->Frame(STEP); }
    // Runs a driver line; false (with `error` set) when it fails.
    bool Run(const std::string& line) {
        const Engine::DriverResult result = driver->Execute(line);
        if (!result.ok) error = "'" + line + "' failed: " + result.error;
        return result.ok;
    }
    bool Holds(const std::string& line) const { return driver->Execute(line).ok; }
};

// Starts the game headless at `width` x `height` with `assets` (empty: the project's own) and
// settings that make the splash and the loading cover instant (`settings` come after them, so
// they may undo that); answers it on the hub, or nothing when the hub never showed. With
// `waitForHub` off it answers the game as soon as it has started.
inline std::unique_ptr<Game> Boot(int width, int height, const fs::path& assets = {},
                                  std::vector<std::pair<std::string, std::string>> settings = {}, bool waitForHub = true) {
    auto game = std::make_unique<Game>();
    game->data = fs::temp_directory_path() / ("cc-game-bench-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(game->data, ec);
    App::Options options;
    options.headless = true;
    options.seed = 1;
    options.dataDir = game->data.string();
    if (!assets.empty()) options.assetsDir = assets.string();
    options.windowWidth = width;
    options.windowHeight = height;
    options.settings = {{"splash.timeLoading", "0"}, {"loading.duration", "0"}};
    options.settings.insert(options.settings.end(), settings.begin(), settings.end());
    App::ConfigureProcess(options);
    Platform::Log::SetMinimumLevel(Platform::LogLevel::Warning);
    game->app = std::make_unique<Engine::Application>(App::MakeBackend(options));
    game->backend = dynamic_cast<Engine::RenderBackend*>(&game->app->backend());
    App::InstallAdverts(1);
    App::StartEngine(*game->app);
    game->driver = std::make_unique<Engine::Driver>(*game->app, STEP);
    if (!game->backend) return nullptr;
    if (!waitForHub) return game;
    for (int i = 0; i < 900; ++i) {
        game->Frame();
        if (game->Holds(std::string("expect ") + HUB + " active true") && game->Holds("expect Game/Canvas/Loading active false"))
            return game->Run("frames 5") ? std::move(game) : nullptr;
    }
    return nullptr;
}

// Runs `work` in a child process and answers what it returned; nothing when the child failed
// (its own messages go to stdout / stderr as usual).
inline std::optional<std::vector<double>> InChild(const std::function<std::optional<std::vector<double>>()>& work) {
    std::fflush(stdout);
    std::fflush(stderr);
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        ::close(fds[0]);
        const std::optional<std::vector<double>> out = work();
        bool ok = out.has_value();
        if (ok) {
            const uint64_t n = out->size();
            ok = ::write(fds[1], &n, sizeof n) == sizeof n;
            const auto* p = reinterpret_cast<const char*>(out->data());
            size_t left = out->size() * sizeof(double);
            while (ok && left > 0) {
                const ssize_t w = ::write(fds[1], p, left);
                ok = w > 0;
                if (ok) p += w, left -= static_cast<size_t>(w);
            }
        }
        std::fflush(stdout);
        std::fflush(stderr);
        ::_exit(ok ? 0 : 1);   // no destructors of the parent's state in the child
    }
    ::close(fds[1]);
    std::vector<double> in;
    uint64_t n = 0;
    bool ok = ::read(fds[0], &n, sizeof n) == sizeof n && n < (1u << 26);
    if (ok) {
        in.resize(n);
        auto* p = reinterpret_cast<char*>(in.data());
        size_t left = n * sizeof(double);
        while (ok && left > 0) {
            const ssize_t r = ::read(fds[0], p, left);
            ok = r > 0;
            if (ok) p += r, left -= static_cast<size_t>(r);
        }
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!ok || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return in;
}

// Whether the program was started for a short smoke run (scripts/test.sh passes a tiny
// --benchmark_min_time): the programs then measure fewer frames.
inline bool SmokeRun(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--benchmark_min_time=", 0) == 0) {
            try {
                return std::stod(a.substr(21)) < 0.05;
            } catch (...) {
                return false;
            }
        }
    }
    return false;
}

}  // namespace GameSupport
