// One physics step over trigger colliders that run along a track, with the sweep-and-prune
// broad phase against the every-pair test of the same colliders. The track grows with the
// collider count (same density), so the per-collider time shows how the cost grows: ten times
// the colliders may cost at most twelve times as much (linear, with room for the caches).

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "Ratio.h"
#include "engine/loop/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

constexpr float kSpacing = 2.0f; // track length per collider
constexpr float kDeltaTime = 1.0f / 60.0f;

struct Track {
    explicit Track(std::size_t count) : length(static_cast<float>(count) * kSpacing) {
        std::mt19937 random(42);
        std::uniform_real_distribution<float> lane(-3.0f, 3.0f), along(0.0f, length), speed(2.0f, 12.0f);
        for (std::size_t i = 0; i < count; ++i) {
            GameObject& object = engine.CreateObject("mover");
            object.transform().SetPosition({lane(random), 0.5f, along(random)});
            Collider* collider = nullptr;
            if (i % 2 == 0) {
                auto& sphere = object.AddComponent<SphereCollider>();
                sphere.SetRadius(0.5f);
                collider = &sphere;
            } else {
                auto& box = object.AddComponent<BoxCollider>();
                box.SetSize({1.0f, 1.0f, 1.0f});
                collider = &box;
            }
            collider->SetIsTrigger(true);
            movers.push_back({&object.transform(), speed(random)});
        }
        engine.Step(kDeltaTime); // registers the colliders (and runs one step)
    }

    void Advance() {
        for (Mover& mover : movers) {
            Vector3 position = mover.transform->position();
            position.z += mover.speed * kDeltaTime;
            if (position.z > length)
                position.z -= length;
            mover.transform->SetPosition(position);
        }
    }

    struct Mover {
        Transform* transform;
        float speed;
    };
    Engine engine;
    float length;
    std::vector<Mover> movers;
};

void RunStep(benchmark::State& state, BroadPhase broadPhase) {
    const auto count = static_cast<std::size_t>(state.range(0));
    Track track(count);
    PhysicsWorld& world = track.engine.System<PhysicsWorld>();
    world.SetBroadPhase(broadPhase);
    for (auto _ : state) {
        track.Advance();
        world.Simulate(kDeltaTime);
    }
    const auto colliders = static_cast<double>(count);
    // Seconds per collider and step (shown in the time unit of the run).
    state.counters["per_collider"] = benchmark::Counter(
        colliders, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["contacts"] = static_cast<double>(world.ContactCount());
    state.counters["shape_tests"] = static_cast<double>(world.NarrowPhaseTests());
}

void BM_PhysicsStepSweepAndPrune(benchmark::State& state) {
    RunStep(state, BroadPhase::SweepAndPrune);
}
void BM_PhysicsStepBruteForce(benchmark::State& state) {
    RunStep(state, BroadPhase::BruteForce);
}

BENCHMARK(BM_PhysicsStepSweepAndPrune)->Arg(200)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepBruteForce)->Arg(200)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(
        argc, argv,
        {{"BM_PhysicsStepSweepAndPrune/2000", "BM_PhysicsStepSweepAndPrune/200", "", 12.0},
         // The broad phase against testing every pair: the sweep must win clearly at scale.
         {"BM_PhysicsStepSweepAndPrune/2000", "BM_PhysicsStepBruteForce/2000", "", 0.25}});
}
