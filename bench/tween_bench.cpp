// One TweenManager update of 10,000 running float tweens (endless Yoyo loops of 1..3 s, OutQuad)
// against a bare loop over a plain struct per tween doing the same work: a function-pointer ease
// and loop handling. Goal: manager / bare loop <= 3 (about 25 ns per tween), and no allocation
// per update (operator new is counted in this program; the counter is "allocs_per_op").
// The getter/setter path (std::function setter per tween) is measured too, for information.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"

namespace {

std::atomic<size_t> g_allocations{0};

}  // namespace

// Counting replacements of the global allocation functions. GCC flags free() on memory from a
// replaced operator new as mismatched; here both sides are ours and use malloc/free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace Engine;

constexpr int TWEENS = 10000;
constexpr float FRAME = 1.0f / 60;

float DurationOf(int i) { return 1.0f + float(i % 200) / 100.0f; }   // 1 .. 3 s

// The baseline: what a hand-written loop over plain records costs.
struct PlainTween {
    float* target;
    float start, change, duration, position;
    int loops, completedLoops;
    bool yoyo;
    EaseFunction ease;
};

void UpdatePlain(std::vector<PlainTween>& tweens, float dt) {
    for (PlainTween& t : tweens) {
        t.position += dt;
        if (t.position >= t.duration) {
            t.position -= t.duration;
            ++t.completedLoops;
            if (t.loops > 0 && t.completedLoops >= t.loops) {
                t.position = t.duration;
                t.completedLoops = t.loops;
            }
        }
        float u = t.position / t.duration;
        if (t.yoyo && (t.completedLoops & 1)) u = 1 - u;
        *t.target = t.start + t.change * t.ease(u, 0, 0);
    }
}

void BM_BareLoop(benchmark::State& state) {
    std::vector<float> values(TWEENS, 0);
    std::vector<PlainTween> tweens;
    tweens.reserve(TWEENS);
    const EaseFunction ease = EaseFunctionOf(Ease::OutQuad);
    for (int i = 0; i < TWEENS; ++i) tweens.push_back({&values[i], 0, 1, DurationOf(i), 0, -1, 0, true, ease});

    const size_t before = g_allocations.load();
    for (auto _ : state) {
        UpdatePlain(tweens, FRAME);
        benchmark::ClobberMemory();
    }
    const size_t after = g_allocations.load();
    state.counters["allocs_per_op"] = double(after - before) / double(state.iterations());
    state.counters["ns_per_tween"] = benchmark::Counter(double(TWEENS) * double(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(values.data());
}

void BM_TweenManager(benchmark::State& state) {
    std::vector<float> values(TWEENS, 0);
    for (int i = 0; i < TWEENS; ++i)
        Tween::To(&values[i], 1, DurationOf(i)).SetEase(Ease::OutQuad).SetLoops(-1, LoopType::Yoyo);
    TweenManager::Update(UpdateType::Normal, FRAME, FRAME);   // first step reads the start values

    const size_t before = g_allocations.load();
    for (auto _ : state) {
        TweenManager::Update(UpdateType::Normal, FRAME, FRAME);
        benchmark::ClobberMemory();
    }
    const size_t after = g_allocations.load();
    state.counters["allocs_per_op"] = double(after - before) / double(state.iterations());
    state.counters["ns_per_tween"] = benchmark::Counter(double(TWEENS) * double(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(values.data());
    TweenManager::KillAll();
}

void BM_TweenManagerSetter(benchmark::State& state) {
    std::vector<float> values(TWEENS, 0);
    for (int i = 0; i < TWEENS; ++i) {
        float* v = &values[i];
        Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, DurationOf(i))
            .SetEase(Ease::OutQuad).SetLoops(-1, LoopType::Yoyo);
    }
    TweenManager::Update(UpdateType::Normal, FRAME, FRAME);

    const size_t before = g_allocations.load();
    for (auto _ : state) {
        TweenManager::Update(UpdateType::Normal, FRAME, FRAME);
        benchmark::ClobberMemory();
    }
    const size_t after = g_allocations.load();
    state.counters["allocs_per_op"] = double(after - before) / double(state.iterations());
    state.counters["ns_per_tween"] = benchmark::Counter(double(TWEENS) * double(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(values.data());
    TweenManager::KillAll();
}

// The benchmarks run in alternating rounds, and the ratio is taken per round and then the
// median: a slow spell of the machine then hits both sides of a round instead of one benchmark.
constexpr int ROUNDS = 9;

void PrintRatio(const char* label, const std::vector<double>& side, const std::vector<double>& bare, const char* goal) {
    const auto r = BenchSupport::RoundRatio(side, bare);
    if (!r) return;   // filtered out
    std::printf("%s: %.1f ns per tween, bare loop %.1f ns per tween (medians of %zu rounds)\n", label,
                r->measured / TWEENS, r->baseline / TWEENS, r->rounds);
    BenchSupport::PrintRatio(std::string(label) + "/bare", *r, goal);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    for (int round = 0; round < ROUNDS; ++round) {
        const std::string suffix = "/round:" + std::to_string(round);
        benchmark::RegisterBenchmark(("BM_TweenManager" + suffix).c_str(), BM_TweenManager)->MinTime(0.1);
        benchmark::RegisterBenchmark(("BM_BareLoop" + suffix).c_str(), BM_BareLoop)->MinTime(0.1);
        benchmark::RegisterBenchmark(("BM_TweenManagerSetter" + suffix).c_str(), BM_TweenManagerSetter)->MinTime(0.1);
    }
    BenchSupport::RoundReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& bare = reporter.times["BM_BareLoop"];
    PrintRatio("manager", reporter.times["BM_TweenManager"], bare, "goal <= 3");
    PrintRatio("setter", reporter.times["BM_TweenManagerSetter"], bare, "for information");
    return 0;
}
