// One full frame of the UI demo screen (input, update, tweens, layout, the UI render pass and
// present) in the headless software renderer at 540 x 960, against a bare clear + present of
// the same frame. Prints both times in milliseconds and their ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "engine/automation/demo_ui.h"
#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/render_backend.h"
#include "engine/ui/ui_renderer.h"

namespace {

Engine::Application* g_app = nullptr;
Engine::HeadlessBackend* g_backend = nullptr;

void BM_UIDemoFrame(benchmark::State& state) {
    for (auto _ : state) g_app->Frame(1.0 / 60.0);
    const auto stats = Engine::UI::UIRenderer::lastStats();
    state.counters["graphics_drawn"] = stats.drawn;
    state.counters["graphics_culled"] = stats.culled;
    state.counters["draw_calls"] = g_backend->renderer().drawCalls();
}

void BM_ClearPresent(benchmark::State& state) {
    Engine::Renderer& r = g_backend->renderer();
    const Engine::Color lilac = Engine::Color::FromBytes(244, 238, 252);
    for (auto _ : state) {
        r.Clear(lilac);
        g_backend->Render();
    }
}

// Rounds alternate the two benchmarks; the ratio is the median of the per-round ratios.
constexpr int ROUNDS = 5;

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    auto backend = std::make_unique<Engine::HeadlessBackend>(Engine::HeadlessOptions{{540, 960}, 1.0 / 60.0});
    g_backend = backend.get();
    auto app = std::make_unique<Engine::Application>(std::move(backend));
    g_app = app.get();
    Engine::StartUIDemo();
    for (int i = 0; i < 60; ++i) g_app->Frame(1.0 / 60.0);   // fonts, textures and layouts warm

    for (int round = 0; round < ROUNDS; ++round) {
        const std::string suffix = "/round:" + std::to_string(round);
        benchmark::RegisterBenchmark(("BM_UIDemoFrame" + suffix).c_str(), BM_UIDemoFrame)->Unit(benchmark::kMillisecond)->MinTime(0.3);
        benchmark::RegisterBenchmark(("BM_ClearPresent" + suffix).c_str(), BM_ClearPresent)->Unit(benchmark::kMillisecond)->MinTime(0.3);
    }
    BenchSupport::RoundReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& frame = reporter.times["BM_UIDemoFrame"];
    const auto& bare = reporter.times["BM_ClearPresent"];
    app.reset();
    const auto r = BenchSupport::RoundRatio(frame, bare);
    if (!r) return 0;   // filtered out
    std::printf("UI demo frame %.3f ms, bare clear + present %.3f ms (medians of %zu rounds)\n", r->measured,
                r->baseline, r->rounds);
    BenchSupport::PrintRatio("frame/bare", *r);
    return 0;
}
