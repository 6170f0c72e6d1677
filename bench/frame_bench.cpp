// Whole frames (input, update, tweens, layout, drawing and present) of real screens in the
// headless software renderer at 540 x 960, against a bare clear + present of the same target.
// Each screen runs FRAMES frames per round after a warm-up; the program prints the median and
// 99th-percentile frame and the median's ratio to the bare frame.
//
// Goals: p99 <= 16.7 ms and p50 <= 16 x bare. Another screen is one more entry in SCREENS: a
// function that starts it and the driver lines that bring it to the state to measure.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/frame_support.h"
#include "engine/automation/driver.h"
#include "engine/automation/ui_commands.h"
#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/render/render_backend.h"
#include "game/rig/character_demo.h"
#include "platform/core/log.h"

namespace {

constexpr int FRAMES = 200;
constexpr int WARM_FRAMES = 60;
constexpr int ROUNDS = 3;
constexpr double STEP = 1.0 / 60.0;

struct Screen {
    const char* name;
    void (*start)();                  // loads the screen (it replaces the active scene)
    std::vector<std::string> setup;   // driver lines run after the start, before the warm-up
};

void StartCharacterDemo() { Game::StartCharacterDemo(); }

// The character demo stands in for the wardrobe: the rig animating over a background, a panel
// of buttons and a grid of item pictures.
const Screen SCREENS[] = {
    {"CharacterDemoPictures", &StartCharacterDemo, {"frames 2", "tap DemoCanvas/Panel/BtnPictures"}},
};

Engine::Application* g_app = nullptr;
Engine::HeadlessBackend* g_backend = nullptr;
std::unique_ptr<Engine::Driver> g_driver;

// Frame times of every round, in ms, by benchmark name; the reporter's per-round means hide
// the tail.
std::vector<double> g_bare, g_screen[std::size(SCREENS)];

void BM_BareFrame(benchmark::State& state) { FrameSupport::BareFrames(state, *g_backend, g_bare); }

void BM_Screen(benchmark::State& state, size_t index) {
    const Screen& screen = SCREENS[index];
    screen.start();
    g_app->Frame(STEP);   // the load happens at the end of a frame
    for (const std::string& line : screen.setup) {
        const Engine::DriverResult result = g_driver->Execute(line);
        if (!result.ok) {
            state.SkipWithError(("setup '" + line + "' failed: " + result.error).c_str());
            return;
        }
    }
    for (int i = 0; i < WARM_FRAMES; ++i) g_app->Frame(STEP);
    FrameSupport::TimeFrames(state, g_screen[index], [] { g_app->Frame(STEP); });
    state.counters["draw_calls"] = g_backend->renderer().drawCalls();
    state.counters["peak_rss_mib"] = static_cast<double>(BenchSupport::PeakRssKiB()) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Platform::Log::SetMinimumLevel(Platform::LogLevel::Warning);

    auto backend = std::make_unique<Engine::HeadlessBackend>(Engine::HeadlessOptions{{540, 960}, STEP});
    g_backend = backend.get();
    auto app = std::make_unique<Engine::Application>(std::move(backend));
    g_app = app.get();
    Engine::Input::InstallFrameHook();
    Engine::RegisterUICommands();
    g_driver = std::make_unique<Engine::Driver>(*g_app, STEP);

    for (int round = 0; round < ROUNDS; ++round) {
        const std::string suffix = "/round:" + std::to_string(round);
        benchmark::RegisterBenchmark(("BM_BareFrame" + suffix).c_str(), BM_BareFrame)
            ->Unit(benchmark::kMillisecond)->Iterations(FRAMES)->UseManualTime();
        for (size_t i = 0; i < std::size(SCREENS); ++i)
            benchmark::RegisterBenchmark((std::string("BM_") + SCREENS[i].name + suffix).c_str(), BM_Screen, i)
                ->Unit(benchmark::kMillisecond)->Iterations(FRAMES)->UseManualTime();
    }
    BenchSupport::RoundReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto bare = reporter.times["BM_BareFrame"];
    for (size_t i = 0; i < std::size(SCREENS); ++i) {
        const auto r = BenchSupport::RoundRatio(reporter.times[std::string("BM_") + SCREENS[i].name], bare);
        if (!r || g_screen[i].empty()) continue;   // filtered out
        const double p50 = BenchSupport::Median(g_screen[i]), p99 = BenchSupport::Percentile(g_screen[i], 99);
        const double bareP50 = BenchSupport::Median(g_bare);
        std::printf("%s: p50 %.3f ms, p99 %.3f ms over %zu frames (goal p99 <= 16.7); bare p50 %.3f ms\n",
                    SCREENS[i].name, p50, p99, g_screen[i].size(), bareP50);
        std::printf("ratio %s p50/bare p50 = %.2f (goal <= 16)\n", SCREENS[i].name, bareP50 > 0 ? p50 / bareP50 : 0);
        BenchSupport::PrintRatio(std::string(SCREENS[i].name) + " mean/bare mean", *r);
    }
    g_driver.reset();
    app.reset();
    return 0;
}
