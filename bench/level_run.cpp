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
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "AllocationCounter.h"
#include "Ratio.h"
#include "Steering.h"
#include "content/ContentData.h"
#include "content/run/LevelLayout.h"
#include "content/run/RunPaths.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "startup/PlayableWorld.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kSampleLength = 80.0f; // track length of the sample level
constexpr std::uint32_t kSwipeEvery = 20;
constexpr std::uint32_t kSettleFrames = 60;
constexpr std::uint32_t kMeasuredFrames = 300;

bool IsObstacleOrCoin(const std::string& path) {
    using namespace content::runpaths;
    for (const char* kind : {kMovingCyl, kMovingSaw, kRotators, kGraterThorns, kGoldCoin})
        if (path == kind)
            return true;
    return false;
}

// The sample layout with its obstacles and coins repeated `scale` times, one copy per track length.
content::LevelLayout Scaled(const content::LevelLayout& sample, int scale) {
    content::LevelLayout layout;
    layout.Name = "Scaled";
    layout.Sections.push_back(
        {{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, kSampleLength * static_cast<float>(scale)}}, 2.5f});
    for (int copy = 0; copy < scale; ++copy)
        for (content::LevelItem item : sample.Items) {
            if (!IsObstacleOrCoin(item.Template))
                continue;
            item.Position[2] += kSampleLength * static_cast<float>(copy);
            layout.Items.push_back(item);
        }
    return layout;
}

// The world as a run has it (startup::PlayableWorld), on the scaled level in place of a stored one.
struct ScaledLevel {
    explicit ScaledLevel(int scale) {
        engine::Log::SetEnabled(false);
        startup::PlayableWorld::Options options; // remote values: defaults
        options.buildLevel = [this, scale](engine::Engine& built) -> engine::GameObject& {
            const auto sample = content::ReadDataRecord<content::LevelLayout>(
                std::string(content::runpaths::kLevelFull) + ".json");
            const content::LevelLayout layout = Scaled(sample, scale);
            items = layout.Items.size();
            levelTemplate = content::BuildLevelTemplate(built, layout);
            return built.Instantiate(*levelTemplate);
        };
        world.emplace(engine, std::move(options));
        world->Responder().SetWinHandler([this](run::ConfettiType, const engine::Boxed&) { ended = true; });
        world->Responder().SetLoseHandler([this] { ended = true; });
        world->StartRun();
        for (std::uint32_t i = 0; i < kSettleFrames; ++i)
            Frame(); // starts, registrations and the delayed motions
    }

    void Frame() {
        bench::Steer(engine, frames, kSwipeEvery);
        engine.Step(kFrame);
        ++frames;
    }

    engine::Engine engine;
    std::unique_ptr<engine::GameObject> levelTemplate;
    std::optional<startup::PlayableWorld> world;
    std::size_t items = 0;
    std::uint32_t frames = 0;
    bool ended = false;
};

void BM_LevelFrame(benchmark::State& state) {
    ScaledLevel scaled(static_cast<int>(state.range(0)));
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
         {"BM_LevelFrame/1000/iterations:300", "BM_LevelFrame/300/iterations:300", "",
          1.2 * 1000.0 / 300.0}},
        // No heap allocation in a steady frame, at any scale.
        {{"BM_LevelFrame/1/iterations:300", "allocations_per_frame", 0.0, false},
         {"BM_LevelFrame/1000/iterations:300", "allocations_per_frame", 0.0, false}});
}
