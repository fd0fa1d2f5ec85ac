// One frame of a level whose obstacles and coins are the sample level's ("Levels/Full") repeated
// 1x, 10x, 100x and 1000x along a longer track: spinning and shuttling obstacles (tweens), their
// hit zones and the coins (physics triggers, per-frame hooks). The ratios show how the frame cost
// grows with the item count; it must grow no worse than linearly (goal: at most 10x per 10x). The
// level's own per-frame work is constant per item (only a drawn coin moves); the rest is the
// engine's physics and tween passes. Between 100x and 300x the level's objects outgrow the CPU
// caches, which raises the cost per item once; 300x against 1000x shows the growth beyond that.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/Ratio.h"
#include "content/Content.h"
#include "content/ContentData.h"
#include "content/run/LevelLayout.h"
#include "content/run/RunPaths.h"
#include "engine/loop/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "run/level/LevelManagerObject.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kSampleLength = 80.0f; // track length of the sample level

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

struct ScaledLevel {
    explicit ScaledLevel(int scale) {
        content::RegisterAll(engine);
        const auto sample = content::ReadDataRecord<content::LevelLayout>(
            std::string(content::runpaths::kLevelFull) + ".json");
        const content::LevelLayout layout = Scaled(sample, scale);
        items = layout.Items.size();
        level = content::BuildLevelTemplate(engine, layout);
        engine.Instantiate(*level);
        engine.RunFrames(90, kFrame); // starts, registrations and the delayed motions
    }

    engine::Engine engine;
    std::unique_ptr<engine::GameObject> level;
    std::size_t items = 0;
};

void BM_LevelFrame(benchmark::State& state) {
    ScaledLevel scaled(static_cast<int>(state.range(0)));
    for (auto _ : state)
        scaled.engine.Step(kFrame);
    state.counters["items"] = static_cast<double>(scaled.items);
    state.counters["contacts"] =
        static_cast<double>(scaled.engine.System<engine::PhysicsWorld>().ContactCount());
    state.counters["per_item"] =
        benchmark::Counter(static_cast<double>(scaled.items),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_LevelFrame)->Arg(1)->Arg(10)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(argc, argv,
                                {{"BM_LevelFrame/10", "BM_LevelFrame/1", "", 10.0},
                                 {"BM_LevelFrame/100", "BM_LevelFrame/10", "", 10.0},
                                 {"BM_LevelFrame/1000", "BM_LevelFrame/100", "", 10.0},
                                 {"BM_LevelFrame/1000", "BM_LevelFrame/300", "", 1000.0 / 300.0}});
}
