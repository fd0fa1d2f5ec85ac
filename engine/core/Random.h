#pragma once
// The engine's random source: seedable, so runs and tests repeat exactly. One per engine
// instance; never read from a process-wide generator. A new source starts from the operating
// system's entropy, so every launch differs, unless the program fixed the start seed (test
// programs do) or the source is given a seed; seed() tells which seed a run used.

#include <cstdint>
#include <optional>
#include <random>

namespace engine {

class Random {
public:
    // Starts from StartSeed().
    Random();
    explicit Random(std::uint64_t seed) : m_generator(seed), m_seed(seed) {}

    void Seed(std::uint64_t seed) {
        m_generator.seed(seed);
        m_seed = seed;
    }
    // The seed of the current sequence: the last one given to the constructor or to Seed.
    std::uint64_t seed() const { return m_seed; }
    // An integer in [min, max); min when the range is empty.
    std::int32_t Range(std::int32_t min, std::int32_t max);
    // A float in [min, max].
    float Range(float min, float max);
    // A float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }
    std::uint64_t Next64() { return m_generator(); }

    // 64 bits of the operating system's entropy.
    static std::uint64_t EntropySeed();
    // The seed new sources start from: the fixed start seed when one is set, else EntropySeed().
    static std::uint64_t StartSeed();
    // Fixes (or, with nullopt, frees) the start seed of every source made from now on.
    static void FixStartSeed(std::optional<std::uint64_t> seed);

private:
    std::mt19937_64 m_generator;
    std::uint64_t m_seed;
};

} // namespace engine
