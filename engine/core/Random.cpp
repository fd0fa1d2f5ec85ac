#include "engine/core/Random.h"

#include <atomic>
#include <chrono>

namespace engine {
namespace {

// Whether a start seed is fixed, and its value; read when any engine is made, on any thread.
std::atomic<bool> g_startSeedFixed{false};
std::atomic<std::uint64_t> g_startSeed{0};

} // namespace

Random::Random() : Random(StartSeed()) {}

std::int32_t Random::Range(std::int32_t min, std::int32_t max) {
    if (max <= min)
        return min;
    std::uniform_int_distribution<std::int32_t> distribution(min, max - 1);
    return distribution(m_generator);
}

float Random::Range(float min, float max) {
    if (!(max > min))
        return min;
    // 24 random bits give every float step of [0, 1] with the ends included.
    auto bits = static_cast<std::uint32_t>(m_generator() >> 40);
    float unit = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
    return min + (max - min) * unit;
}

std::uint64_t Random::EntropySeed() {
    try {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ static_cast<std::uint64_t>(device());
    } catch (const std::exception&) {
        // No entropy device: the clock still makes launches differ.
        return static_cast<std::uint64_t>(
                   std::chrono::high_resolution_clock::now().time_since_epoch().count()) *
               0x9e3779b97f4a7c15ull;
    }
}

std::uint64_t Random::StartSeed() {
    if (g_startSeedFixed.load())
        return g_startSeed.load();
    return EntropySeed();
}

void Random::FixStartSeed(std::optional<std::uint64_t> seed) {
    g_startSeed.store(seed.value_or(0));
    g_startSeedFixed.store(seed.has_value());
}

} // namespace engine
