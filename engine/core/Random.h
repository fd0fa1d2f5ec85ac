#pragma once
// The engine's random source: seedable, so runs and tests repeat exactly. One per engine
// instance; never read from a process-wide generator.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed) : m_generator(seed) {}

    void Seed(std::uint64_t seed) { m_generator.seed(seed); }
    // An integer in [min, max); min when the range is empty.
    std::int32_t Range(std::int32_t min, std::int32_t max);
    // A float in [min, max].
    float Range(float min, float max);
    // A float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }
    std::uint64_t Next64() { return m_generator(); }

private:
    std::mt19937_64 m_generator;
};

} // namespace engine
