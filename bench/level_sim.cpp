// A whole level played headless: the sample level ("Levels/Full") with its end-of-track fight, the
// runner group from the hero content, the flow's run-data answers, and scripted swipes left and
// right every third of a second, from the run's start to the fight's result. Reported: frames and simulated
// seconds of the run, simulated seconds per wall-clock second (of the run, and of the level's build and run
// together), heap allocations per frame, and the ratio of a
// mid-run frame with the group to a frame of the level alone, measured in the same run.
//
// Instructions per frame: run it under callgrind, collecting only inside LevelSim::Frame:
//   valgrind --tool=callgrind --toggle-collect='*LevelSim::Frame*' bench_level_sim
//     --benchmark_filter=BM_LevelFrame/1   (one command line)
// and divide the total instructions by the 460 frames (60 to settle, 400 measured).
//
// Where a measured frame allocates: set BENCH_ALLOCATION_STACKS=1 and the frame benchmark prints
// the most frequent allocation stacks when it ends (see AllocationCounter.h).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

#include "AllocationCounter.h"
#include "Ratio.h"
#include "Steering.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "run/hero/RunnerHero.h"
#include "run/level/LevelManagerObject.h"
#include "startup/PlayableWorld.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr std::uint32_t kMaxFrames = 60 * 600;
constexpr std::uint32_t kSwipeEvery = 20;

struct LevelSim {
    engine::Engine engine;
    run::RunnerHero* hero = nullptr;
    std::optional<startup::PlayableWorld> world;
    run::LevelManagerObject* level = nullptr;
    bool ended = false;
    std::uint32_t frames = 0;

    // withGroup false: the level alone (its obstacles, coins and platform), the baseline.
    explicit LevelSim(bool withGroup = true) {
        engine::Log::SetEnabled(false);
        startup::PlayableWorld::Options options; // the full sample level; remote values: defaults
        options.runners =
            withGroup ? startup::PlayableWorld::Runners::Join : startup::PlayableWorld::Runners::Stay;
        world.emplace(engine, std::move(options));
        hero = world->Hero();
        level = &world->Level();
        world->Responder().SetWinHandler([this](run::ConfettiType, const engine::Boxed&) { ended = true; });
        world->Responder().SetLoseHandler([this] { ended = true; });
        world->StartRun();
    }

    // One frame, with a swipe every kSwipeEvery frames.
    [[gnu::noinline]] void Frame() {
        bench::Steer(engine, frames, kSwipeEvery);
        engine.Step(kFrame);
        ++frames;
    }

    void Run() {
        while (!ended && frames < kMaxFrames)
            Frame();
    }
};

void BM_LevelSim(benchmark::State& state) {
    std::uint32_t frames = 0;
    std::uint64_t allocations = 0;
    bool finished = true;
    // The level's build (the world, the level, the group) is left out of the timed run; it is
    // timed apart, for the figure that counts it too.
    double buildSeconds = 0.0, runSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto buildStart = std::chrono::steady_clock::now();
        auto sim = std::make_unique<LevelSim>();
        const auto runStart = std::chrono::steady_clock::now();
        buildSeconds += std::chrono::duration<double>(runStart - buildStart).count();
        state.ResumeTiming();
        const std::uint64_t before = bench::AllocationCount();
        sim->Run();
        runSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - runStart).count();
        allocations += bench::AllocationCount() - before;
        frames = sim->frames;
        finished = finished && sim->ended;
        state.PauseTiming();
        sim.reset();
        state.ResumeTiming();
    }
    const double simulated = static_cast<double>(frames) * kFrame;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["simulated_s"] = simulated;
    state.counters["sim_s_per_wall_s"] =
        benchmark::Counter(simulated, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["sim_s_per_wall_s_with_build"] =
        simulated * static_cast<double>(state.iterations()) / (buildSeconds + runSeconds);
    state.counters["build_ms"] = 1000.0 * buildSeconds / static_cast<double>(state.iterations());
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations) /
        (static_cast<double>(frames) * static_cast<double>(state.iterations()));
    state.counters["reached_the_end"] = finished ? 1.0 : 0.0;
}
BENCHMARK(BM_LevelSim)->Unit(benchmark::kMillisecond);

// One frame of the level in mid-run (state.range(0): with the runner group, or the level alone).
void BM_LevelFrame(benchmark::State& state) {
    LevelSim sim(state.range(0) != 0);
    for (int i = 0; i < 60; ++i)
        sim.Frame();
    std::optional<bench::AllocationStackWatch> stacks;
    if (std::getenv("BENCH_ALLOCATION_STACKS"))
        stacks.emplace(); // prints where the measured frames allocate
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        if (sim.ended)
            state.SkipWithError("the level ended before the measurement did");
        sim.Frame();
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelFrame)->Arg(1)->Arg(0)->Iterations(400)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // The group (leader, steering, labels, bar, cameras, mover) may at most double the level's frame.
    // A whole level at least 5,000 times faster than real time; no heap allocation in a steady
    // frame of the run.
    return bench::RunWithRatios(
        argc, argv, {{"BM_LevelFrame/1/iterations:400", "BM_LevelFrame/0/iterations:400", "", 2.0}},
        {{"BM_LevelSim", "sim_s_per_wall_s", 5000.0, true},
         {"BM_LevelFrame/1/iterations:400", "allocations_per_frame", 0.0, false}});
}
