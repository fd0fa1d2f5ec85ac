// Packs: copies share one array, the values end with the last pack that holds them, and an array
// reused for a later pack starts empty, also when packs are let go on another thread.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/observer/Pack.h"
#include "engine/core/Boxed.h"

namespace {

using Selvane::Pack;

TEST(Pack, CopiesShareTheArrayAndTheLastCopyEndsTheValues) {
    auto watched = std::make_shared<int>(5);
    std::weak_ptr<int> alive = watched;
    {
        Pack first = Pack::Of(std::int32_t{1}, std::move(watched));
        Pack second = first;
        EXPECT_EQ(first.Parameters, second.Parameters);
        EXPECT_EQ(first.Parameters.use_count(), 2u);
        first = Pack{};
        EXPECT_FALSE(first.HasParameters());
        EXPECT_FALSE(alive.expired());
        EXPECT_EQ(second.At<std::int32_t>(0), 1);
        // A boxed pack is the same pack.
        engine::Boxed boxed = second;
        EXPECT_EQ(engine::As<Pack>(boxed).Parameters, second.Parameters);
    }
    EXPECT_TRUE(alive.expired());
}

TEST(Pack, AReusedArrayStartsEmptyWhateverItHeldBefore) {
    for (int round = 0; round < 3; ++round) {
        Pack big = Pack::Of(std::string("a"), std::string("b"), std::string("c"), std::int32_t{round});
        EXPECT_EQ(big.Count(), 4u);
    }
    const Pack small = Pack::Of(std::int32_t{9});
    ASSERT_EQ(small.Count(), 1u);
    EXPECT_EQ(small.At<std::int32_t>(0), 9);
    const Pack fromArray(std::vector<engine::Boxed>{std::int64_t{3}, 2.5f});
    ASSERT_EQ(fromArray.Count(), 2u);
    EXPECT_EQ(fromArray.At<float>(1), 2.5f);
    EXPECT_THROW((void)fromArray[2], std::out_of_range);
    EXPECT_THROW((void)Pack{}[0], std::out_of_range);
}

TEST(Pack, PacksMadeOnOneThreadMayEndOnAnother) {
    std::vector<Pack> made;
    for (std::int32_t i = 0; i < 300; ++i)
        made.push_back(Pack::Of(i, std::string(40, 'x')));
    std::thread other([moved = std::move(made)]() mutable {
        for (std::int32_t i = 0; i < 300; ++i)
            EXPECT_EQ(moved[static_cast<std::size_t>(i)].At<std::int32_t>(0), i);
        moved.clear(); // kept for reuse on this thread, then gone with it
        const Pack again = Pack::Of(std::int32_t{1});
        EXPECT_EQ(again.Count(), 1u);
    });
    other.join();
    const Pack here = Pack::Of(std::int32_t{2});
    EXPECT_EQ(here.At<std::int32_t>(0), 2);
}

} // namespace
