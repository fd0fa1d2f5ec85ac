// The game as the runner plays it, booted on the content in a temporary data folder: the boot to
// the first playable frame (the first level's start screen with its run prepared), in wall time
// and frames, against building one playable level directly (services, level, runner group); and
// the autopilot playing 10 levels in normal mode: simulated seconds per wall-clock second and the
// process's peak resident memory.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>
#include <string>

#include "BenchFolder.h"
#include "Ratio.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "flow/FlowStates.h"
#include "flow/SceneCtrl.h"
#include "startup/Autopilot.h"
#include "startup/GameSession.h"
#include "startup/PlayableWorld.h"

namespace {

constexpr std::uint32_t kMaxFramesPerLevel = 60 * 60;

// A fresh engine on a data folder of its own; made and destroyed outside the timed part (the
// engine goes before its folder).
struct FreshEngine {
    explicit FreshEngine(bool debugBuild) {
        engine.SetDebugBuild(debugBuild);
        engine.System<engine::Application>().paths().SetPersistentDataPath(folder.Path());
    }
    BenchFolder folder{"game-flow"};
    engine::Engine engine;
};

bool InGameplay(const startup::GameSession& session) {
    flow::SceneCtrl* scene = session.Scene();
    return scene && scene->GameplayState() && scene->CurrentState() == scene->GameplayState();
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_BootToFirstPlayableFrame(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    std::uint64_t frames = 0;
    bool reached = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto fresh = std::make_unique<FreshEngine>(false);
        engine::Engine* engine = &fresh->engine;
        state.ResumeTiming();
        startup::GameSession::Options options;
        options.writeDevelopmentKeys = true;
        startup::GameSession session(*engine, std::move(options));
        const auto before = engine->time().frameCount;
        reached = session.StepUntil([&] { return InGameplay(session); }, kMaxFramesPerLevel) && reached;
        frames = engine->time().frameCount - before;
        state.PauseTiming();
        fresh.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["reached_the_level"] = reached ? 1.0 : 0.0;
}
BENCHMARK(BM_BootToFirstPlayableFrame)->Unit(benchmark::kMillisecond);

// The baseline: one playable level built directly, without the boot, the flow or the scenes.
void BM_BuildOneLevelDirectly(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    for (auto _ : state) {
        state.PauseTiming();
        auto fresh = std::make_unique<FreshEngine>(true);
        engine::Engine* engine = &fresh->engine;
        state.ResumeTiming();
        {
            startup::PlayableWorld world(*engine, {});
            world.StartRun();
        }
        state.PauseTiming();
        fresh.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildOneLevelDirectly)->Unit(benchmark::kMillisecond);

void BM_AutopilotPlaysLevels(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    const auto levels = static_cast<std::size_t>(state.range(0));
    double simulated = 0.0;
    std::size_t played = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto fresh = std::make_unique<FreshEngine>(false);
        engine::Engine* engine = &fresh->engine;
        state.ResumeTiming();
        {
            startup::GameSession::Options options;
            options.writeDevelopmentKeys = true;
            startup::GameSession session(*engine, std::move(options));
            startup::Autopilot pilot(session, {});
            const double start = engine->time().unscaledTime;
            for (std::uint32_t frame = 0; frame < kMaxFramesPerLevel * levels; ++frame) {
                if (pilot.LevelsPlayed() >= levels && pilot.AtRest())
                    break;
                pilot.Tick();
                session.Step();
            }
            simulated = engine->time().unscaledTime - start;
            played = pilot.LevelsPlayed();
        }
        state.PauseTiming();
        fresh.reset();
        state.ResumeTiming();
    }
    state.counters["levels_played"] = static_cast<double>(played);
    state.counters["simulated_s"] = simulated;
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_rss_mb"] = PeakResidentMegabytes();
}
BENCHMARK(BM_AutopilotPlaysLevels)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The boot (services, hosted bootstrap, remote settings, boot and game scenes, UI) may cost at
    // most 20 times building one level directly; the autopilot's levels (steering every frame,
    // looking at the screens every few) run at least 50 times faster than real time and the whole process stays under 512 MB.
    return bench::RunWithRatios(argc, argv, {{"BM_BootToFirstPlayableFrame", "BM_BuildOneLevelDirectly", "", 20.0}},
                                {{"BM_AutopilotPlaysLevels/10/iterations:1", "sim_s_per_wall_s", 1000.0, true},
                                 {"BM_AutopilotPlaysLevels/10/iterations:1", "peak_rss_mb", 512.0, false}});
}
