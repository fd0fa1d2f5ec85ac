// One frame of a level whose obstacles and coins are the sample level's ("Levels/Full") repeated
// 1x, 10x, 100x and 1000x along a longer track: spinning and shuttling obstacles (tweens), their
// hit zones and the coins (physics triggers, per-frame hooks), with the runner group of the hero
// content running the track from its start (so its colliders meet the coins and obstacles and the
// trigger reports go out as in a run) and steered by a swipe every third of a second. The ratios
// show how the frame cost grows with the item count: at most 12x per 10x (linear, with room for
// the level outgrowing the CPU caches between 100x and 1000x). The level's own per-frame work is
// constant per item (only a drawn coin moves); the rest is the engine's physics and tween passes.
// Each repetition measures the same stretch of the run: frames 60 to 360 after the start.
//
// Where a measured frame allocates: set BENCH_ALLOCATION_STACKS=1 and the frame benchmark prints
// the most frequent allocation stacks when it ends (see AllocationCounter.h).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>

#include "AllocationCounter.h"
#include "Ratio.h"
#include "ScaledLevel.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

constexpr std::uint32_t kMeasuredFrames = 300;

void BM_LevelFrame(benchmark::State& state) {
    bench::ScaledLevel scaled(static_cast<int>(state.range(0)));
    std::optional<bench::AllocationStackWatch> stacks;
    if (std::getenv("BENCH_ALLOCATION_STACKS"))
        stacks.emplace(); // prints where the measured frames allocate
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        if (scaled.ended)
            state.SkipWithError("the run ended before the measurement did");
        scaled.Frame();
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["items"] = static_cast<double>(scaled.items);
    state.counters["contacts"] =
        static_cast<double>(scaled.engine.System<engine::PhysicsWorld>().ContactCount());
    state.counters["per_item"] =
        benchmark::Counter(static_cast<double>(scaled.items),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_LevelFrame)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(
        argc, argv,
        {{"BM_LevelFrame/10/iterations:300", "BM_LevelFrame/1/iterations:300", "", 12.0},
         {"BM_LevelFrame/100/iterations:300", "BM_LevelFrame/10/iterations:300", "", 12.0},
         {"BM_LevelFrame/1000/iterations:300", "BM_LevelFrame/100/iterations:300", "", 12.0},
         {"BM_LevelFrame/1000/iterations:300", "BM_LevelFrame/300/iterations:300", "", 1.2 * 1000.0 / 300.0}},
        // No heap allocation in a steady frame, at any scale.
        {{"BM_LevelFrame/1/iterations:300", "allocations_per_frame", 0.0, false},
         {"BM_LevelFrame/1000/iterations:300", "allocations_per_frame", 0.0, false}});
}
