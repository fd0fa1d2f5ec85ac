// The engine's random source: a launch starts from the system's entropy, so launches differ,
// unless the program fixed the start seed (test programs do); a given seed repeats its draws
// and the seed in use can be read back to repeat a run.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/loop/Engine.h"
#include "support/TestProgram.h"

namespace engine {
namespace {

std::vector<std::uint64_t> Draws(Random& random) {
    std::vector<std::uint64_t> draws;
    for (int i = 0; i < 4; ++i)
        draws.push_back(random.Next64());
    return draws;
}

TEST(Random, EnginesStartFromEntropyUnlessTheStartSeedIsFixed) {
    Random::FixStartSeed(std::nullopt);
    Engine first;
    Engine second;
    const std::uint64_t firstSeed = first.random().seed();
    const std::uint64_t secondSeed = second.random().seed();
    const std::vector<std::uint64_t> firstDraws = Draws(first.random());
    const std::vector<std::uint64_t> secondDraws = Draws(second.random());
    Random::FixStartSeed(testing_support::kTestSeed);

    EXPECT_NE(firstSeed, secondSeed);
    EXPECT_NE(firstDraws, secondDraws);
    // The seed read back repeats the run.
    Random again(firstSeed);
    EXPECT_EQ(Draws(again), firstDraws);

    Engine fixed;
    EXPECT_EQ(fixed.random().seed(), testing_support::kTestSeed);
    Random expected(testing_support::kTestSeed);
    EXPECT_EQ(Draws(fixed.random()), Draws(expected));
}

TEST(Random, SeedRestartsTheSequenceAndIsReportedBack) {
    Random random;
    random.Seed(99);
    EXPECT_EQ(random.seed(), 99u);
    const std::vector<std::uint64_t> draws = Draws(random);
    random.Seed(99);
    EXPECT_EQ(Draws(random), draws);
    random.Seed(100);
    EXPECT_NE(Draws(random), draws);
}

} // namespace
} // namespace engine
