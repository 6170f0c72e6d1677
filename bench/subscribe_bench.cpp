// Subscribing and unsubscribing N distinct receivers, at N = 300 and N = 3,000 in the same run,
// on the static event bus (by value: Subscribe, then Unsubscribe in subscription order, the
// hardest order for a list searched from its end) and on the callback list (scoped connections
// made, then ended in subscription order). A post runs in the middle so the list is walked while
// it is full. Goal: the 3,000 run costs at most 12x the 300 run (linear: 10x).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "engine/core/event.h"
#include "framework/events/static_bus.h"

namespace {

using Zintra::Framework::IEvent;
using Zintra::Framework::StaticBus;

struct EventTick : IEvent {};

struct Receiver {
    long calls = 0;
    void StaticBus_Tick(const EventTick&) { ++calls; }
    void OnTick() { ++calls; }
};

using TickBus = StaticBus<EventTick>;
using TickHandler = Engine::Delegate<const EventTick&>;

void BusSubscribeUnsubscribe(benchmark::State& state, size_t n) {
    std::vector<Receiver> receivers(n);
    for (auto _ : state) {
        for (auto& r : receivers) TickBus::Subscribe(TickHandler::From<&Receiver::StaticBus_Tick>(r));
        TickBus::Post(EventTick{});
        for (auto& r : receivers) TickBus::Unsubscribe(TickHandler::From<&Receiver::StaticBus_Tick>(r));
        benchmark::ClobberMemory();
    }
    if (TickBus::count() != 0) state.SkipWithError("subscriptions left behind");
}

void ListConnectEnd(benchmark::State& state, size_t n) {
    std::vector<Receiver> receivers(n);
    Engine::Event<> event;
    std::vector<Engine::Connection> connections(n);
    for (auto _ : state) {
        for (size_t i = 0; i < n; ++i) connections[i] = event.Connect(Engine::Delegate<>::From<&Receiver::OnTick>(receivers[i]));
        event.Invoke();
        for (auto& c : connections) c.Reset();
        benchmark::ClobberMemory();
    }
    if (event.Count() != 0) state.SkipWithError("subscriptions left behind");
}

void BM_Bus300(benchmark::State& state) { BusSubscribeUnsubscribe(state, 300); }
void BM_Bus3000(benchmark::State& state) { BusSubscribeUnsubscribe(state, 3000); }
void BM_List300(benchmark::State& state) { ListConnectEnd(state, 300); }
void BM_List3000(benchmark::State& state) { ListConnectEnd(state, 3000); }

constexpr int ROUNDS = 7;

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const std::pair<const char*, BenchSupport::BenchFn> benches[] = {
        {"BM_Bus300", BM_Bus300}, {"BM_Bus3000", BM_Bus3000}, {"BM_List300", BM_List300}, {"BM_List3000", BM_List3000}};
    BenchSupport::RegisterRounds(benches, ROUNDS, 0.1);
    BenchSupport::RoundReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    for (const char* kind : {"Bus", "List"}) {
        const auto r = BenchSupport::RoundRatio(reporter.times["BM_" + std::string(kind) + "3000"],
                                                reporter.times["BM_" + std::string(kind) + "300"]);
        if (!r) continue;   // filtered out
        std::printf("%s: 3000 subscribers %.3f ms, 300 subscribers %.3f ms (medians of %zu rounds)\n", kind, r->measured,
                    r->baseline, r->rounds);
        BenchSupport::PrintRatio(std::string(kind) + " 3000/300", *r, "goal <= 12");
    }
    return 0;
}
