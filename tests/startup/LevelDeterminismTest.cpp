// A level played twice on one seed goes the same way frame by frame: positions, counts, money and
// the events dispatched.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "startup/StateHash.h"

namespace {

constexpr std::size_t kFrames = 1500;

TEST(LevelDeterminismTest, TheSampleLevelPlayedTwiceOnOneSeedGivesTheSameStateEveryFrame) {
    const std::vector<std::uint64_t> first = startup::PlaySampleLevelHashes(1, kFrames);
    const std::vector<std::uint64_t> second = startup::PlaySampleLevelHashes(1, kFrames);
    ASSERT_EQ(first.size(), kFrames);
    EXPECT_EQ(startup::FirstDifference(first, second), -1) << "the first frame that differs";
    // The state moves as the level plays, so equal lists are not the same few values repeated.
    EXPECT_GT(std::set<std::uint64_t>(first.begin(), first.end()).size(), kFrames / 2);
}

TEST(LevelDeterminismTest, TheFirstDifferenceIsTheFirstUnequalFrameOrTheShorterEnd) {
    const struct {
        std::vector<std::uint64_t> a, b;
        std::int64_t expected;
    } cases[] = {
        {{1, 2, 3}, {1, 2, 3}, -1},
        {{1, 2, 3}, {1, 5, 3}, 1},
        {{1, 2}, {1, 2, 3}, 2},
        {{}, {}, -1},
    };
    for (const auto& test : cases)
        EXPECT_EQ(startup::FirstDifference(test.a, test.b), test.expected);
}

} // namespace
