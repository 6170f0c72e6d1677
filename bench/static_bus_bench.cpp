// StaticBus<T>::Post to three member-function subscribers against a direct loop over three
// std::function objects doing the same work. Goal: post / direct <= 1.3, and no allocation per
// post (operator new is counted in this program; the counter is "allocs_per_op").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "framework/events/static_bus.h"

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

using Zintra::Framework::IEvent;
using Zintra::Framework::StaticBus;

struct EventScore : IEvent {
    explicit EventScore(int value) : _value(value) {}
    int value() const { return _value; }
private:
    int _value;
};

struct ScoreCounter {
    long total = 0;
    void StaticBus_Score(const EventScore& e) { total += e.value(); }
};

constexpr int SUBSCRIBERS = 3;

void BM_StaticBusPost(benchmark::State& state) {
    ScoreCounter counters[SUBSCRIBERS];
    for (auto& c : counters)
        StaticBus<EventScore>::Subscribe(Engine::Delegate<const EventScore&>::From<&ScoreCounter::StaticBus_Score>(c));
    EventScore event(1);

    const size_t before = g_allocations.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(&event);
        StaticBus<EventScore>::Post(event);
        benchmark::ClobberMemory();
    }
    const size_t after = g_allocations.load();

    state.counters["allocs_per_op"] = double(after - before) / double(state.iterations());
    for (auto& c : counters) {
        benchmark::DoNotOptimize(c.total);
        StaticBus<EventScore>::Unsubscribe(Engine::Delegate<const EventScore&>::From<&ScoreCounter::StaticBus_Score>(c));
    }
}

void BM_DirectFunctionLoop(benchmark::State& state) {
    ScoreCounter counters[SUBSCRIBERS];
    std::vector<std::function<void(const EventScore&)>> handlers;
    for (auto& c : counters) handlers.emplace_back([&c](const EventScore& e) { c.StaticBus_Score(e); });
    EventScore event(1);

    const size_t before = g_allocations.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(&event);
        for (const auto& h : handlers) h(event);
        benchmark::ClobberMemory();
    }
    const size_t after = g_allocations.load();

    state.counters["allocs_per_op"] = double(after - before) / double(state.iterations());
    for (auto& c : counters) benchmark::DoNotOptimize(c.total);
}

// The two benchmarks run in alternating rounds, and the ratio is taken per round and then the
// median: a slow spell of the machine then hits both sides of a round instead of one benchmark.
constexpr int ROUNDS = 9;

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    for (int round = 0; round < ROUNDS; ++round) {
        const std::string suffix = "/round:" + std::to_string(round);
        benchmark::RegisterBenchmark(("BM_StaticBusPost" + suffix).c_str(), BM_StaticBusPost)->MinTime(0.1);
        benchmark::RegisterBenchmark(("BM_DirectFunctionLoop" + suffix).c_str(), BM_DirectFunctionLoop)->MinTime(0.1);
    }
    BenchSupport::RoundReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& post = reporter.times["BM_StaticBusPost"];
    const auto& direct = reporter.times["BM_DirectFunctionLoop"];
    const auto r = BenchSupport::RoundRatio(post, direct);
    if (!r) return 0;   // filtered out
    std::printf("post %.2f ns, direct %.2f ns (medians of %zu rounds)\n", r->measured, r->baseline, r->rounds);
    BenchSupport::PrintRatio("post/direct", *r, "goal <= 1.3");
    return 0;
}
