// The effects manager under a burst: one frame with 1,000 requests of a throttled kind (queued,
// shuffled at the frame's end, a few shown) against the same 1,000 requests of an unthrottled
// kind, each served at once by plain pooled activation. Both run the whole frame; pools settle
// during a warm-up so no clone is timed.

#include <vector>

#include "Ratio.h"
#include "engine/loop/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "presentation/FxManager.h"
#include "catalog/FxDatabase.h"

namespace {

using run::FxType;

constexpr int kRequests = 1000;
constexpr double kFrame = 1.0 / 60.0;
// Effects end after one frame, so pools stay at about two frames' worth of effects.
constexpr float kEffectSeconds = 0.01f;
constexpr std::int32_t kShownPerFlush = 10;

presentation::FxManager& MakeManager(engine::Engine& engine) {
    auto& resources = engine.System<engine::Resources>();
    resources.AddTemplate("Fx/Burst", [](engine::Engine& e) {
        auto effect = e.CreateTemplate("Effect");
        effect->AddComponent<engine::ParticleSystem>(kEffectSeconds);
        return effect;
    });
    resources.AddAsset(run::FxDatabase::kPath, [] {
        // No delay: every frame's burst is collected and flushed anew.
        return run::FxDatabase({{"Fx/Burst", FxType::Blood}, {"Fx/Burst", FxType::GreenPuff}},
                               run::FxDelayed{0.0f, kShownPerFlush, {FxType::Blood}});
    });
    auto& manager = engine.CreateObject("Fx").AddComponent<presentation::FxManager>();
    manager.Init();
    return manager;
}

std::vector<engine::Vector3> Positions() {
    std::vector<engine::Vector3> positions;
    for (int i = 0; i < kRequests; ++i)
        positions.emplace_back(static_cast<float>(i % 40), 0.0f, static_cast<float>(i / 40));
    return positions;
}

void RunBurstFrames(benchmark::State& state, FxType kind) {
    engine::Engine engine;
    presentation::FxManager& manager = MakeManager(engine);
    const std::vector<engine::Vector3> positions = Positions();
    const auto frame = [&] {
        for (const engine::Vector3& position : positions)
            manager.ShowFx(kind, position);
        engine.Step(kFrame);
    };
    for (int i = 0; i < 5; ++i) // pools reach their steady size
        frame();
    for (auto _ : state)
        frame();
    state.counters["pooled"] = static_cast<double>(manager.Pool(kind).size());
}

void BM_ThrottledBurst(benchmark::State& state) {
    RunBurstFrames(state, FxType::Blood);
}
BENCHMARK(BM_ThrottledBurst);

void BM_PlainPooledBurst(benchmark::State& state) {
    RunBurstFrames(state, FxType::GreenPuff);
}
BENCHMARK(BM_PlainPooledBurst);

} // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(argc, argv, {{"BM_ThrottledBurst", "BM_PlainPooledBurst", "", 0.25}});
}
