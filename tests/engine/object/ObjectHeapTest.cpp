/*
 * Tests object_heap directly through Allocate and Free, and indirectly through components,
 * standard containers and shared records. The direct tests look at alignment, overlap, contents,
 * reuse of freed slots and use from several threads at once. Free takes the block's size along
 * with its address, so tests with mixed sizes keep the two as a pair until the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/AddressSanitizer.h"
#include "engine/loop/Engine.h"
#include "engine/object/ObjectHeap.h"

namespace engine {
namespace {

struct Small : ComponentOf<Small> {
    int value = 7;
};
// Needs 64-byte alignment, more than the 16 bytes checked for plain Allocate calls.
struct alignas(64) Aligned : ComponentOf<Aligned> {
    float lanes[16] = {};
};
struct Large : ComponentOf<Large> {
    std::array<std::uint8_t, 4096> bytes{};
};

TEST(ObjectHeap, SlotsAreAlignedDistinctAndWritable) {
    std::vector<std::pair<std::byte*, std::size_t>> blocks;
    // 15, 16, 17 and 1024, 1025 sit on both sides of a boundary, where an error in rounding the
    // size would show.
    for (std::size_t size : {1u, 15u, 16u, 17u, 56u, 64u, 100u, 1000u, 1024u, 1025u, 5000u})
        for (int i = 0; i < 50; ++i) {
            auto* memory = static_cast<std::byte*>(object_heap::Allocate(size));
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(memory) % 16, 0u);
            // Writes every requested byte, so a slot shorter than asked for would be overrun here.
            std::fill(memory, memory + size, std::byte{0xab});
            blocks.emplace_back(memory, size);
        }
    std::sort(blocks.begin(), blocks.end());
    // With the blocks sorted by address, comparing neighbours is enough to rule out any overlap: a
    // 17-byte block must end at or before the start of the next one.
    for (std::size_t i = 1; i < blocks.size(); ++i)
        EXPECT_LE(blocks[i - 1].first + blocks[i - 1].second, blocks[i].first) << "blocks overlap";
    for (auto [memory, size] : blocks)
        object_heap::Free(memory, size);
}

// Slabs of two classes taken in turn, past several 2 MB regions: every slot keeps what was written
// to it, and no two overlap.
TEST(ObjectHeap, SlabsAcrossRegionsKeepTheirContents) {
    std::vector<std::pair<std::byte*, std::size_t>> blocks;
    // 4000 rounds of 1024 + 496 bytes make 6,080,000 bytes, more than two 2 MB regions can hold.
    for (int i = 0; i < 4000; ++i)
        for (std::size_t size : {1024u, 496u}) {
            auto* memory = static_cast<std::byte*>(object_heap::Allocate(size));
            // The fill is the block's index cut to one byte, so it repeats every 256 blocks:
            // blocks 0 and 256 both hold 0. The overlap check below covers pairs that the contents
            // cannot tell apart.
            std::fill(memory, memory + size, static_cast<std::byte>(blocks.size()));
            blocks.emplace_back(memory, size);
        }
    // Must come before the sort, which would break the match between a block's index and its fill.
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const auto [memory, size] = blocks[i];
        ASSERT_TRUE(std::all_of(memory, memory + size, [&](std::byte b) { return b == static_cast<std::byte>(i); }))
            << "slot " << i << " was overwritten";
    }
    std::sort(blocks.begin(), blocks.end());
    for (std::size_t i = 1; i < blocks.size(); ++i)
        ASSERT_LE(blocks[i - 1].first + blocks[i - 1].second, blocks[i].first) << "blocks overlap";
    for (auto [memory, size] : blocks)
        object_heap::Free(memory, size);
}

TEST(ObjectHeap, ObjectsMadeInTurnLieSideBySideAndFreedSlotsAreReused) {
    if (kAddressSanitized)
        GTEST_SKIP() << "address-sanitizer builds take objects from the general heap";
    // A multiple of 16, so slots of this size can lie end to end without padding.
    constexpr std::size_t kSize = 48;
    void* first = object_heap::Allocate(kSize);
    void* second = object_heap::Allocate(kSize);
    void* third = object_heap::Allocate(kSize);
    auto* a = static_cast<std::byte*>(first);
    auto* b = static_cast<std::byte*>(second);
    auto* c = static_cast<std::byte*>(third);
    // One of the two steps may cross into a new slab; the other follows on.
    EXPECT_TRUE(b == a + kSize || c == b + kSize);
    object_heap::Free(second, kSize);
    EXPECT_EQ(object_heap::Allocate(kSize), second) << "a freed slot serves the next of its class";
    object_heap::Free(first, kSize);
    // This slot was handed out again just above, so it is in use and has to be freed a second
    // time.
    object_heap::Free(second, kSize);
    object_heap::Free(third, kSize);
}

TEST(ObjectHeap, OverAlignedAndLargeComponentsLiveAndDie) {
    Engine engine;
    GameObject& object = engine.CreateObject("holder");
    Aligned& aligned = object.AddComponent<Aligned>();
    Large& large = object.AddComponent<Large>();
    Small& small = object.AddComponent<Small>();
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&aligned) % 64, 0u);
    // Touches the far end of the large component; the small one must keep its value.
    large.bytes.back() = 1;
    EXPECT_EQ(small.value, 7);
    GameObject& copy = engine.Instantiate(object);
    EXPECT_EQ(copy.GetComponent<Small>()->value, 7);
    engine.Destroy(object);
    engine.Destroy(copy);
    // Destroy only requests the removal. The destroy pass of this step carries it out, so all
    // three component kinds are released while the engine still runs.
    engine.Step(1.0 / 60);
}

TEST(ObjectHeap, ContainersAndSharedRecordsLiveInIt) {
    std::vector<int, object_heap::Allocator<int>> numbers;
    for (int i = 0; i < 1000; ++i) // grows past the largest class into the general heap
        numbers.push_back(i);
    EXPECT_EQ(numbers[999], 999);
    // The map allocates nodes and bucket arrays, not bare pairs, so the allocator must also work
    // when rebound to other types.
    std::unordered_map<int, int, std::hash<int>, std::equal_to<int>, object_heap::Allocator<std::pair<const int, int>>>
        nodes;
    for (int i = 0; i < 100; ++i)
        nodes.emplace(i, i * 2);
    nodes.erase(5);
    EXPECT_EQ(nodes.at(99), 198);
    struct alignas(64) Wide {
        float lanes[16];
    };
    // The allocator has to honour the alignment of its element type, here 64.
    std::vector<Wide, object_heap::Allocator<Wide>> wide(3);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide.data()) % 64, 0u);
    // allocate_shared places the string and its reference counts in one block from this heap.
    auto shared = std::allocate_shared<std::string>(object_heap::Allocator<std::string>{}, "kept");
    std::weak_ptr<std::string> watch = shared;
    // Destroys the string, but the weak pointer still holds the counts, so the block itself is
    // freed only when watch goes out of scope.
    shared.reset();
    EXPECT_TRUE(watch.expired());
}

TEST(ObjectHeap, ThreadsMayMakeAndFreeAtOnce) {
    std::vector<std::thread> threads;
    // Sized before the threads start and never resized, so each thread can use its own element
    // without a lock.
    std::vector<std::vector<void*>> kept(4);
    // The index is captured by value because the loop changes it while earlier threads are
    // running.
    for (std::size_t t = 0; t < kept.size(); ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 200; ++round) {
                for (int i = 0; i < 20; ++i) {
                    auto* memory = static_cast<std::uint64_t*>(object_heap::Allocate(64));
                    *memory = t;
                    kept[t].push_back(memory);
                }
                // Checked once all 20 blocks of the round are written: a slot given to two threads
                // at once could show the other thread's number.
                for (void* memory : kept[t])
                    EXPECT_EQ(*static_cast<std::uint64_t*>(memory), t);
                for (void* memory : kept[t])
                    object_heap::Free(memory, 64);
                kept[t].clear();
            }
        });
    // A thread still joinable when destroyed ends the program, and the threads use kept, so all
    // must finish before the test returns.
    for (auto& thread : threads)
        thread.join();
}

} // namespace
} // namespace engine
