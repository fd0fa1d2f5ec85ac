// The frame loop's own cost: a frame over 1,000 updating objects against 1,000 real virtual
// calls, resuming 1,000 waiting routines (the frame minus an empty frame) against the same
// calls, and heap allocations in a steady frame.

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "AllocationCounter.h"
#include "Ratio.h"
#include "baseline/PlainCalls.h"
#include "engine/loop/Engine.h"
#include "engine/routine/Routine.h"

namespace {

constexpr int kObjects = 1000;

struct Spinner : engine::ComponentOf<Spinner> {
    float angle = 0.0f;
    void Update() override { angle += 1.0f; }
};

void BM_FrameOverObjects(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < kObjects; ++i)
        engine.CreateObject("spinner").AddComponent<Spinner>();
    engine.Step(1.0 / 60); // starts them
    std::uint64_t before = bench::AllocationCount();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        engine.Step(1.0 / 60);
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameOverObjects);

// The same count of virtual calls, each a real indirect call (see baseline/PlainCalls.h).
void BM_PlainVirtualLoop(benchmark::State& state) {
    const auto objects = bench::baseline::MakeUpdatables(kObjects);
    for (auto _ : state) {
        for (const auto& object : objects)
            object->Update();
        benchmark::ClobberMemory();
    }
    float sum = 0.0f;
    for (const auto& object : objects)
        sum += object->Value();
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_PlainVirtualLoop);

struct Host : engine::ComponentOf<Host> {};

engine::Routine Forever(int& resumes) {
    while (true) {
        co_await engine::NextFrame{};
        ++resumes;
    }
}

void BM_FrameWithWaitingRoutines(benchmark::State& state) {
    engine::Engine engine;
    Host& host = engine.CreateObject("host").AddComponent<Host>();
    int resumes = 0;
    for (int i = 0; i < kObjects; ++i)
        host.StartRoutine(Forever(resumes));
    engine.Step(1.0 / 60);
    std::uint64_t before = bench::AllocationCount();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        engine.Step(1.0 / 60);
        ++frames;
    }
    benchmark::DoNotOptimize(resumes);
    state.counters["allocations_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameWithWaitingRoutines);

void BM_EmptyFrame(benchmark::State& state) {
    engine::Engine engine;
    engine.CreateObject("host").AddComponent<Host>();
    engine.Step(1.0 / 60);
    for (auto _ : state)
        engine.Step(1.0 / 60);
}
BENCHMARK(BM_EmptyFrame);

} // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(
        argc, argv,
        {{"BM_FrameOverObjects", "BM_PlainVirtualLoop", "", 1.5},
         {"BM_FrameWithWaitingRoutines", "BM_PlainVirtualLoop", "BM_EmptyFrame", 2.5}});
}
