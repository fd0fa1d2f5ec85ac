// The tween system's cost: one frame with 1,000 running float tweens (only tweens run) against a
// plain loop that advances 1,000 clocks and computes the same eased values, and the heap
// allocations of such a frame once it runs steadily.

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "AllocationCounter.h"
#include "Ratio.h"
#include "engine/loop/Engine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenSystem.h"

namespace {

constexpr int kTweens = 1000;
constexpr double kFrame = 1.0 / 60.0;
constexpr engine::Ease kEases[] = {engine::Ease::Linear, engine::Ease::OutQuad, engine::Ease::InOutSine,
                                   engine::Ease::OutBack};

float DurationOf(int i) {
    return 0.5f + 0.001f * static_cast<float>(i);
}

void BM_FrameWith1000Tweens(benchmark::State& state) {
    engine::Engine engine;
    engine::TweenSystem& tweens = engine::TweenSystem::Of(engine);
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        float* value = &values[static_cast<std::size_t>(i)];
        tweens.FromTo([value](float v) { *value = v; }, 0.0f, 10.0f, DurationOf(i))
            .SetEase(kEases[i % 4])
            .SetLoops(-1, engine::LoopType::Restart);
    }
    engine.Step(kFrame); // they start moving
    engine.Step(kFrame);
    const std::uint64_t before = bench::AllocationCount();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        engine.Step(kFrame);
        ++frames;
    }
    benchmark::DoNotOptimize(values.data());
    state.counters["allocations_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameWith1000Tweens);

void BM_EmptyFrame(benchmark::State& state) {
    engine::Engine engine;
    engine::TweenSystem::Of(engine);
    engine.Step(kFrame);
    for (auto _ : state)
        engine.Step(kFrame);
}
BENCHMARK(BM_EmptyFrame);

// The same work without the system: advance each clock, wrap it at the end of the loop, ease.
void BM_PlainEasedLoop(benchmark::State& state) {
    struct Plain {
        float start;
        float change;
        float position;
        float duration;
        engine::Ease ease;
    };
    std::vector<Plain> plain;
    for (int i = 0; i < kTweens; ++i)
        plain.push_back({0.0f, 10.0f, 0.0f, DurationOf(i), kEases[i % 4]});
    std::vector<float> values(kTweens, 0.0f);
    const float dt = static_cast<float>(kFrame);
    for (auto _ : state) {
        for (std::size_t i = 0; i < plain.size(); ++i) {
            Plain& p = plain[i];
            p.position += dt;
            if (p.position >= p.duration)
                p.position -= p.duration;
            values[i] = p.start + p.change * engine::EaseValue(p.ease, p.position / p.duration);
        }
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainEasedLoop);

} // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(argc, argv, {{"BM_FrameWith1000Tweens", "BM_PlainEasedLoop", "", 2.0}});
}
