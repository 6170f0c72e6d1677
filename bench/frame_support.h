#pragma once
// What the whole-frame benchmarks share: timing a loop of frames with manual time, the p50/p99
// counters, and the bare baseline frame (clear + present of the same software target).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/bench_support.h"
#include "engine/render/render_backend.h"
#include "engine/render/renderer.h"

namespace FrameSupport {

// Runs `frame` once per benchmark iteration, timing each call; the times (ms) are appended to
// `all` and set as the p50_ms and p99_ms counters.
template <class F>
void TimeFrames(benchmark::State& state, std::vector<double>& all, F&& frame) {
    std::vector<double> frames;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        frame();
        const auto t = std::chrono::steady_clock::now() - t0;
        frames.push_back(std::chrono::duration<double, std::milli>(t).count());
        state.SetIterationTime(std::chrono::duration<double>(t).count());
    }
    state.counters["p50_ms"] = BenchSupport::Median(frames);
    state.counters["p99_ms"] = BenchSupport::Percentile(frames, 99);
    all.insert(all.end(), frames.begin(), frames.end());
}

// The baseline: a clear to the lilac background and a present, nothing else.
inline void BareFrames(benchmark::State& state, Engine::RenderBackend& backend, std::vector<double>& all) {
    const Engine::Color lilac = Engine::Color::FromBytes(244, 238, 252);
    TimeFrames(state, all, [&] {
        backend.renderer().Clear(lilac);
        backend.Render();
    });
}

}  // namespace FrameSupport
