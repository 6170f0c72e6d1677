// The free wardrobe of the real game, headless at 540 x 960 in the software renderer: whole
// frames (input, update, tweens, layout, the animating character, drawing, present) of the
// costume-choice screen with the full catalogue's lists built, against a bare clear + present
// of the same target in the same run. The game starts as the executable does (settings,
// adverts, SDK start-up, splash, loading cover, hub); the benchmark opens the wardrobe from the
// hub, visits every tab once (two frames each, so every tab's pictures have been read and the
// pages of the tabs left behind released) and measures FRAMES frames per round on the hair
// tab, the longest list. It also prints the slowest tab visit (a tab's pages are read when it
// is shown) and the peak memory at the hub, before the wardrobe opens; WARDROBE_BENCH_TRACE=1
// prints the peak after each tab.
//
// Goals: p99 <= 16.7 ms, p50 <= 16 x bare, and the run's peak resident memory <= 150 MB.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/ad_commands.h"
#include "app/boot.h"
#include "app/options.h"
#include "bench/bench_support.h"
#include "bench/frame_support.h"
#include "engine/automation/driver.h"
#include "engine/core/application.h"
#include "engine/render/render_backend.h"
#include "framework/events/static_bus.h"
#include "game/catalogue/costume_type.h"
#include "game/catalogue/events.h"
#include "platform/core/log.h"

namespace {

namespace fs = std::filesystem;

constexpr int FRAMES = 200;
constexpr int WARM_FRAMES = 60;
constexpr int ROUNDS = 3;
constexpr double STEP = 1.0 / 60.0;
constexpr const char* HUB = "Game/Canvas/Screens/Home/Cards/BtnDollMaker";
constexpr const char* SCREEN = "Game/Canvas/Screens/CostumeChoice";

Engine::Application* g_app = nullptr;
Engine::RenderBackend* g_backend = nullptr;
std::unique_ptr<Engine::Driver> g_driver;
bool g_ready = false;
std::string g_error;
long g_rssBeforeGame = 0, g_rssAtHub = 0, g_rssAfterTabs = 0;
double g_slowestTabMs = 0;
std::string g_slowestTab;
std::vector<double> g_bare, g_wardrobe;

bool Run(const std::string& line) {
    const Engine::DriverResult result = g_driver->Execute(line);
    if (!result.ok) g_error = "'" + line + "' failed: " + result.error;
    return result.ok;
}

// Splash, loading cover and hub (their waits are zero here), then the wardrobe with every tab
// visited once; ends on the hair tab.
bool OpenWardrobe() {
    for (int i = 0; i < 600; ++i) {
        g_app->Frame(STEP);
        if (g_driver->Execute(std::string("expect ") + HUB + " active true").ok &&
            g_driver->Execute("expect Game/Canvas/Loading active false").ok)
            break;
    }
    if (!Run("frames 5")) return false;
    g_rssAtHub = BenchSupport::PeakRssKiB();
    if (!Run(std::string("tap ") + HUB) || !Run("frames 30")) return false;
    if (!Run(std::string("expect ") + SCREEN + " active true")) return false;
    for (Game::CostumeType type : Game::CostumeTypeHelper::types()) {
        if (!Game::CostumeTypeHelper::IsSlot(type)) continue;
        const auto t0 = std::chrono::steady_clock::now();
        Zintra::Framework::StaticBus<Game::EventCostumeChoiceTabItem>::Post(Game::EventCostumeChoiceTabItem(type));
        g_app->Frame(STEP);
        g_app->Frame(STEP);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        const std::string name(Game::CostumeTypeHelper::Name(type));
        if (ms > g_slowestTabMs) g_slowestTabMs = ms, g_slowestTab = name;
        if (std::getenv("WARDROBE_BENCH_TRACE"))
            std::printf("tab %-20s %6.2f ms, peak %.1f MiB\n", name.c_str(), ms, static_cast<double>(BenchSupport::PeakRssKiB()) / 1024.0);
    }
    Zintra::Framework::StaticBus<Game::EventCostumeChoiceTabItem>::Post(Game::EventCostumeChoiceTabItem(Game::CostumeType::Hair));
    for (int i = 0; i < WARM_FRAMES; ++i) g_app->Frame(STEP);
    g_rssAfterTabs = BenchSupport::PeakRssKiB();
    return true;
}

void BM_BareFrame(benchmark::State& state) { FrameSupport::BareFrames(state, *g_backend, g_bare); }

void BM_WardrobeFrame(benchmark::State& state) {
    if (!g_ready) {
        state.SkipWithError(g_error.c_str());
        return;
    }
    FrameSupport::TimeFrames(state, g_wardrobe, [] { g_app->Frame(STEP); });
    state.counters["draw_calls"] = g_backend->renderer().drawCalls();
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    std::error_code ec;
    const fs::path data = fs::temp_directory_path() / ("cc-wardrobe-bench-" + std::to_string(::getpid()));
    fs::remove_all(data, ec);
    App::Options options;
    options.headless = true;
    options.seed = 1;
    options.dataDir = data.string();
    options.settings = {{"splash.timeLoading", "0"}, {"loading.duration", "0"}};
    App::ConfigureProcess(options);
    Platform::Log::SetMinimumLevel(Platform::LogLevel::Warning);
    g_rssBeforeGame = BenchSupport::PeakRssKiB();
    auto app = std::make_unique<Engine::Application>(App::MakeBackend(options));
    g_app = app.get();
    g_backend = dynamic_cast<Engine::RenderBackend*>(&app->backend());
    App::InstallAdverts(1);
    App::StartEngine(*app);
    g_driver = std::make_unique<Engine::Driver>(*g_app, STEP);
    g_ready = g_backend && OpenWardrobe();

    for (int round = 0; round < ROUNDS; ++round) {
        const std::string suffix = "/round:" + std::to_string(round);
        benchmark::RegisterBenchmark(("BM_BareFrame" + suffix).c_str(), BM_BareFrame)
            ->Unit(benchmark::kMillisecond)->Iterations(FRAMES)->UseManualTime();
        benchmark::RegisterBenchmark(("BM_WardrobeFrame" + suffix).c_str(), BM_WardrobeFrame)
            ->Unit(benchmark::kMillisecond)->Iterations(FRAMES)->UseManualTime();
    }
    BenchSupport::RoundReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    if (!g_ready) std::printf("the wardrobe did not open: %s\n", g_error.c_str());
    const auto r = BenchSupport::RoundRatio(reporter.times["BM_WardrobeFrame"], reporter.times["BM_BareFrame"]);
    if (r && !g_wardrobe.empty()) {
        const double p50 = BenchSupport::Median(g_wardrobe), p99 = BenchSupport::Percentile(g_wardrobe, 99);
        const double bareP50 = BenchSupport::Median(g_bare);
        std::printf("wardrobe: p50 %.3f ms, p99 %.3f ms over %zu frames (goal p99 <= 16.7); bare p50 %.3f ms\n", p50, p99,
                    g_wardrobe.size(), bareP50);
        std::printf("ratio wardrobe p50/bare p50 = %.2f (goal <= 16)\n", bareP50 > 0 ? p50 / bareP50 : 0);
        BenchSupport::PrintRatio("wardrobe mean/bare mean", *r);
    }
    if (g_ready) {
        std::printf("slowest tab visit (the event and two frames): %.2f ms, %s\n", g_slowestTabMs, g_slowestTab.c_str());
        std::printf("peak resident memory after the wardrobe and every tab: %.1f MiB (goal <= 150); before the game: %.1f MiB; "
                    "at the hub: %.1f MiB\n",
                    static_cast<double>(g_rssAfterTabs) / 1024.0, static_cast<double>(g_rssBeforeGame) / 1024.0,
                    static_cast<double>(g_rssAtHub) / 1024.0);
    }
    g_driver.reset();
    app.reset();
    fs::remove_all(data, ec);
    return 0;
}
