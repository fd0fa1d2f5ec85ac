// The cost of one listener call on the game stream and on an observer object, against a direct
// virtual call: a dispatch of one prepared event to 10 or 100 method-bound listeners (each a
// separately allocated object) against the same count of real virtual calls with the event as
// argument (see baseline/PlainCalls.h). The ratios are per listener, since both sides make one
// call per listener. Heap allocations per dispatch are reported too.

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "Ratio.h"
#include "baseline/PlainCalls.h"
#include "core/events/GameStream.h"
#include "core/observer/EObject.h"
#include "core/observer/Pack.h"
#include "engine/loop/Engine.h"

namespace {

using Selvane::StreamEventType;
using Stream = Selvane::GameStream<StreamEventType>;

struct StreamListener {
    int heard = 0;
    void OnEvent(const Selvane::BaseEvent& e) {
        if (e.Type().Value() >= 0)
            ++heard;
    }
};

struct ResponseListener {
    int heard = 0;
    void OnResponse(Selvane::Observable* sender, const Selvane::ERespond&) {
        if (sender)
            ++heard;
    }
};

void CountAllocations(benchmark::State& state, std::uint64_t before) {
    state.counters["allocations_per_dispatch"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}

void BM_StreamDispatch(benchmark::State& state) {
    engine::Engine engine;
    std::vector<std::unique_ptr<StreamListener>> listeners;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        listeners.push_back(std::make_unique<StreamListener>());
        Stream::AddEventListener(StreamEventType::Global_PostData,
                                 engine::MakeListener(listeners.back().get(), &StreamListener::OnEvent));
    }
    const Selvane::StreamEvent event(StreamEventType::Global_PostData, Selvane::Pack::Of(std::int32_t{1}));
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        Stream::DispatchEvent(event);
    CountAllocations(state, before);
    int heard = 0;
    for (const auto& listener : listeners)
        heard += listener->heard;
    benchmark::DoNotOptimize(heard);
}
BENCHMARK(BM_StreamDispatch)->Arg(10)->Arg(100);

void BM_ObserverDispatch(benchmark::State& state) {
    engine::Engine engine;
    Selvane::EObject observable;
    std::vector<std::unique_ptr<ResponseListener>> listeners;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        listeners.push_back(std::make_unique<ResponseListener>());
        observable.AddEventListener(
            engine::MakeListener(listeners.back().get(), &ResponseListener::OnResponse));
    }
    const Selvane::ERespond response(StreamEventType::PostData, Selvane::Pack::Of(std::int32_t{1}));
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        observable.DispatchEvent(response);
    CountAllocations(state, before);
    int heard = 0;
    for (const auto& listener : listeners)
        heard += listener->heard;
    benchmark::DoNotOptimize(heard);
}
BENCHMARK(BM_ObserverDispatch)->Arg(10)->Arg(100);

// One real virtual call per listener, with the event as argument.
void BM_PlainVirtualCalls(benchmark::State& state) {
    const auto receivers = bench::baseline::MakeReceivers(static_cast<std::size_t>(state.range(0)));
    const Selvane::StreamEvent event(StreamEventType::Global_PostData, Selvane::Pack::Of(std::int32_t{1}));
    for (auto _ : state) {
        for (const auto& receiver : receivers)
            receiver->Receive(&event);
        benchmark::ClobberMemory();
    }
    int heard = 0;
    for (const auto& receiver : receivers)
        heard += receiver->Count();
    benchmark::DoNotOptimize(heard);
}
BENCHMARK(BM_PlainVirtualCalls)->Arg(10)->Arg(100);

} // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(argc, argv,
                                {{"BM_StreamDispatch/10", "BM_PlainVirtualCalls/10", "", 3.0},
                                 {"BM_StreamDispatch/100", "BM_PlainVirtualCalls/100", "", 3.0},
                                 {"BM_ObserverDispatch/10", "BM_PlainVirtualCalls/10", "", 2.0},
                                 {"BM_ObserverDispatch/100", "BM_PlainVirtualCalls/100", "", 2.0}});
}
