#pragma once
// TweenRecordPool: the memory of tween records, kept for reuse. Blocks come in a few sizes; a
// record's block goes back to its size's free list when the record and its last handle are gone,
// and the next record of that size is built fresh in it (memory is reused, never a record). A few
// blocks of each size are made up front, and a size that runs out gets a batch in proportion to
// its use, so that tweens made in a running frame find memory waiting. Shared by the tween system and every record's allocator, so it outlives both. Nothing
// is kept in address-sanitizer builds (every block goes back to the system at once). Main thread.

#include <cstddef>
#include <memory>
#include <new>

namespace engine::detail {

class TweenRecordPool {
public:
    static constexpr std::size_t kGrain = 64;   // block sizes are multiples of this
    static constexpr std::size_t kClasses = 8;  // up to kGrain * kClasses bytes; larger: the system's
    static constexpr std::size_t kPrewarmed = 8; // blocks of each size made up front

    TweenRecordPool();
    ~TweenRecordPool();
    TweenRecordPool(const TweenRecordPool&) = delete;
    TweenRecordPool& operator=(const TweenRecordPool&) = delete;

    void* Take(std::size_t bytes);
    void Give(void* block, std::size_t bytes) noexcept;
    // Blocks waiting in the free lists, all sizes counted.
    std::size_t FreeBlocks() const;

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static std::size_t ClassOf(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain - 1; }

    FreeBlock* m_free[kClasses] = {};
    std::size_t m_made[kClasses] = {}; // blocks made of each size so far
};

// The allocator that std::allocate_shared gets for a record: memory from the pool it shares.
template <class T> class TweenRecordAllocator {
public:
    using value_type = T;

    explicit TweenRecordAllocator(std::shared_ptr<TweenRecordPool> pool) noexcept : m_pool(std::move(pool)) {}
    template <class U>
    TweenRecordAllocator(const TweenRecordAllocator<U>& other) noexcept : m_pool(other.m_pool) {} // NOLINT

    T* allocate(std::size_t count) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        return static_cast<T*>(m_pool->Take(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t count) noexcept { m_pool->Give(block, count * sizeof(T)); }

    template <class U> bool operator==(const TweenRecordAllocator<U>& other) const noexcept {
        return m_pool == other.m_pool;
    }

private:
    template <class U> friend class TweenRecordAllocator;
    std::shared_ptr<TweenRecordPool> m_pool;
};

} // namespace engine::detail
