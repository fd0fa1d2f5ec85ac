// One physics step over trigger colliders that run along a track, against a plain sort-and-sweep
// over the same colliders: each step it places every collider's shape, sorts the boxes on their
// low end along the track, sweeps and tests the shapes of the boxes that meet (what one would
// write to find the touching pairs, with nothing kept between steps). Both find the same pairs
// (checked before and after the measurement); the engine's step also reports the entries, stays
// and exits. The track grows with the collider count (same density), so the per-collider time
// shows how the cost grows: ten times the colliders may cost at most twelve times as much
// (linear, with room for the caches). The every-pair test is measured at the small counts, as a
// reference.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <utility>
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

// The plain sort-and-sweep, along the track (z). It reports the touching pairs of colliders.
class PlainSweep {
public:
    using Pairs = std::vector<std::pair<const Collider*, const Collider*>>;

    explicit PlainSweep(std::vector<const Collider*> colliders) : m_colliders(std::move(colliders)) {
        m_shapes.resize(m_colliders.size());
    }

    const Pairs& Step() {
        m_entries.clear();
        for (std::uint32_t i = 0; i < m_colliders.size(); ++i) {
            m_shapes[i] = m_colliders[i]->WorldShape();
            const Bounds bounds = m_shapes[i].WorldBounds();
            const Vector3 low = bounds.min(), high = bounds.max();
            m_entries.push_back({low.z, high.z, low.x, high.x, low.y, high.y, i});
        }
        std::sort(m_entries.begin(), m_entries.end(),
                  [](const Entry& a, const Entry& b) { return a.lowZ < b.lowZ; });
        m_pairs.clear();
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            const Entry& first = m_entries[i];
            for (std::size_t k = i + 1; k < m_entries.size() && m_entries[k].lowZ <= first.highZ; ++k) {
                const Entry& second = m_entries[k];
                if (first.lowX <= second.highX && second.lowX <= first.highX && first.lowY <= second.highY &&
                    second.lowY <= first.highY &&
                    ShapesOverlap(m_shapes[first.index], m_shapes[second.index]))
                    m_pairs.emplace_back(m_colliders[first.index], m_colliders[second.index]);
            }
        }
        return m_pairs;
    }

private:
    struct Entry {
        float lowZ, highZ, lowX, highX, lowY, highY;
        std::uint32_t index;
    };
    std::vector<const Collider*> m_colliders;
    std::vector<CollisionShape> m_shapes;
    std::vector<Entry> m_entries;
    Pairs m_pairs;
};

std::vector<const Collider*> CollidersOf(const Track& track) {
    std::vector<const Collider*> colliders;
    for (const Track::Mover& mover : track.movers)
        colliders.push_back(mover.transform->gameObject().GetComponent<Collider>());
    return colliders;
}

// True when the engine's contacts after its last step are exactly the plain sweep's pairs of the
// same placements.
bool SamePairs(const PhysicsWorld& world, const PlainSweep::Pairs& pairs) {
    if (world.ContactCount() != pairs.size())
        return false;
    return std::all_of(pairs.begin(), pairs.end(),
                       [&](const auto& pair) { return world.AreTouching(*pair.first, *pair.second); });
}

// Each iteration moves the colliders along the track, then times `step` alone (moving them is
// the same work on both sides and not what is compared).
template <class Step> void MeasureSteps(benchmark::State& state, Track& track, Step&& step) {
    for (auto _ : state) {
        track.Advance();
        const auto start = std::chrono::steady_clock::now();
        step();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

void RunStep(benchmark::State& state, BroadPhase broadPhase) {
    const auto count = static_cast<std::size_t>(state.range(0));
    Track track(count);
    PhysicsWorld& world = track.engine.System<PhysicsWorld>();
    world.SetBroadPhase(broadPhase);
    MeasureSteps(state, track, [&] { world.Simulate(kDeltaTime); });
    const auto colliders = static_cast<double>(count);
    // Seconds per collider and step (shown in the time unit of the run).
    state.counters["per_collider"] = benchmark::Counter(
        colliders, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["contacts"] = static_cast<double>(world.ContactCount());
    state.counters["shape_tests"] = static_cast<double>(world.NarrowPhaseTests());
    PlainSweep plain(CollidersOf(track));
    if (!SamePairs(world, plain.Step()))
        state.SkipWithError("the engine's pairs differ from the plain sweep's");
}

void BM_PhysicsStepSweepAndPrune(benchmark::State& state) {
    RunStep(state, BroadPhase::SweepAndPrune);
}
void BM_PhysicsStepBruteForce(benchmark::State& state) {
    RunStep(state, BroadPhase::BruteForce);
}

// The same steps of the same track (the colliders still registered, so that moving them costs
// what it costs on the engine's side), the pairs found by the plain sweep.
void BM_PlainSortAndSweep(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    Track track(count);
    PhysicsWorld& world = track.engine.System<PhysicsWorld>();
    PlainSweep plain(CollidersOf(track));
    if (!SamePairs(world, plain.Step()))
        state.SkipWithError("the engine's pairs differ from the plain sweep's");
    std::size_t pairs = 0;
    MeasureSteps(state, track, [&] {
        pairs = plain.Step().size();
        benchmark::DoNotOptimize(pairs);
    });
    state.counters["per_collider"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["contacts"] = static_cast<double>(pairs);
    world.Simulate(kDeltaTime);
    if (!SamePairs(world, plain.Step()))
        state.SkipWithError("the engine's pairs differ from the plain sweep's");
}

BENCHMARK(BM_PhysicsStepSweepAndPrune)
    ->Arg(200)
    ->Arg(2000)
    ->Arg(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainSortAndSweep)
    ->Arg(200)
    ->Arg(2000)
    ->Arg(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepBruteForce)->Arg(200)->Arg(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(
        argc, argv,
        {{"BM_PhysicsStepSweepAndPrune/2000/manual_time", "BM_PhysicsStepSweepAndPrune/200/manual_time", "",
          12.0},
         {"BM_PhysicsStepSweepAndPrune/20000/manual_time", "BM_PhysicsStepSweepAndPrune/2000/manual_time", "",
          12.0},
         // The engine's step against the plain sort-and-sweep of the same colliders.
         {"BM_PhysicsStepSweepAndPrune/200/manual_time", "BM_PlainSortAndSweep/200/manual_time", "", 1.5},
         {"BM_PhysicsStepSweepAndPrune/2000/manual_time", "BM_PlainSortAndSweep/2000/manual_time", "", 1.5},
         {"BM_PhysicsStepSweepAndPrune/20000/manual_time", "BM_PlainSortAndSweep/20000/manual_time", "",
          1.5}});
}
