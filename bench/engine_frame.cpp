// The frame loop's own cost: a frame over 1,000 updating objects against a plain loop of virtual
// calls, resuming waiting routines against virtual calls, and heap allocations in a steady frame.

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "AllocationCounter.h"
#include "Ratio.h"
#include "engine/loop/Engine.h"
#include "engine/routine/Routine.h"

namespace {

constexpr int kObjects = 1000;

struct Spinner : engine::ComponentOf<Spinner> {
    float angle = 0.0f;
    void Update() override { angle += 1.0f; }
};

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
};
struct PlainSpinner final : PlainBase {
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

void BM_PlainVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> objects;
    for (int i = 0; i < kObjects; ++i)
        objects.push_back(std::make_unique<PlainSpinner>());
    for (auto _ : state) {
        for (auto& object : objects)
            object->Update();
        benchmark::ClobberMemory();
    }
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
    for (auto _ : state)
        engine.Step(1.0 / 60);
    benchmark::DoNotOptimize(resumes);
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
        {{"BM_FrameOverObjects", "BM_PlainVirtualLoop", "", 2.0},
         {"BM_FrameWithWaitingRoutines", "BM_PlainVirtualLoop", "BM_EmptyFrame", 3.0}});
}
