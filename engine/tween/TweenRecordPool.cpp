/*
 * Hands out and takes back memory blocks for tween records, sorted by size into singly linked free
 * lists. A free block stores the link to the next one in its own first bytes, so the lists need no
 * extra memory. Take and Give derive the list from the byte count, so a block must come back with
 * the size it was taken with.
 */
#include "engine/tween/TweenRecordPool.h"

#include <algorithm>

namespace engine::detail {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Nested, because a compiler without __has_feature could not parse the call in the same condition.
constexpr bool kKeepBlocks = false;
#else
constexpr bool kKeepBlocks = true;
#endif
#else
constexpr bool kKeepBlocks = true;
#endif

} // namespace

TweenRecordPool::TweenRecordPool() {
    if (!kKeepBlocks)
        return;
    for (std::size_t size = 0; size < kClasses; ++size) {
        for (std::size_t i = 0; i < kPrewarmed; ++i)
            Give(::operator new((size + 1) * kGrain), (size + 1) * kGrain);
        m_made[size] = kPrewarmed;
    }
}

// Frees only blocks waiting in the lists; those still taken must come back first.
TweenRecordPool::~TweenRecordPool() {
    for (FreeBlock*& head : m_free)
        while (head) {
            FreeBlock* block = head;
            head = block->next;
            ::operator delete(block);
        }
}

void* TweenRecordPool::Take(std::size_t bytes) {
    if (bytes == 0 || bytes > kGrain * kClasses || !kKeepBlocks)
        return ::operator new(bytes);
    // Sizes round up to the grain: 64 bytes use list 0, 65 bytes use list 1 with 128-byte blocks.
    const std::size_t size = ClassOf(bytes);
    if (!m_free[size]) {
        // Out of blocks of this size: make a batch in proportion to what this size has needed,
        // so that a level built with many records leaves room for those made while it runs.
        const std::size_t batch = std::max(kPrewarmed, m_made[size] / 4);
        // With 40 blocks made so far the batch is 10; below 36 it is the minimum of 8.
        for (std::size_t i = 0; i < batch; ++i)
            m_free[size] = ::new (::operator new((size + 1) * kGrain)) FreeBlock{m_free[size]};
        m_made[size] += batch;
    }
    FreeBlock* block = m_free[size];
    m_free[size] = block->next;
    return block;
}

void TweenRecordPool::Give(void* block, std::size_t bytes) noexcept {
    if (!block)
        return;
    if (bytes == 0 || bytes > kGrain * kClasses || !kKeepBlocks) {
        ::operator delete(block);
        return;
    }
    const std::size_t size = ClassOf(bytes);
    m_free[size] = ::new (block) FreeBlock{m_free[size]};
}

// Walks every list, so the cost grows with the number of free blocks.
std::size_t TweenRecordPool::FreeBlocks() const {
    std::size_t count = 0;
    for (const FreeBlock* head : m_free)
        for (const FreeBlock* block = head; block; block = block->next)
            ++count;
    return count;
}

} // namespace engine::detail
