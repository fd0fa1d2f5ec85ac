#pragma once
// RoutineMemory: where a routine's coroutine frame and the scheduler's state for it live. Both
// share one block: the state (with its shared count) first, then the frame, so resuming a
// routine touches neighbouring memory, and a routine started costs one allocation, or none when
// a block of its size is free for reuse. The frame and the state end apart (a handle may keep
// the state after the frame is gone); the block is kept for reuse once both have. Blocks are
// kept per thread, in size classes, and never handed back to the system until the thread ends
// (none is kept in address-sanitizer builds, so the sanitizer sees a use after the end).

#include <cstddef>
#include <cstdint>
#include <new>

namespace engine::routine_memory {

// Room for the state and its shared count, ahead of the frame.
inline constexpr std::size_t kStateRoom = 176;

struct Block {
    static constexpr std::uint32_t kMagic = 0x52544e42u;
    std::uint32_t magic = kMagic;
    std::uint16_t sizeClass = 0; // 0: not pooled
    bool frameAlive = false;
    bool stateAlive = false;
    void* frame = nullptr;
};

// The frame's memory (a block with room for the state before it).
void* AllocateFrame(std::size_t size);
void FreeFrame(void* frame) noexcept;
// The block of a frame made by AllocateFrame, or null for any other frame.
Block* BlockOf(void* frame) noexcept;
// The state's room in the block (kStateRoom bytes); its end is signalled by ReleaseState.
void* StateRoom(Block& block) noexcept;
void ReleaseState(Block& block) noexcept;

// An allocator for std::allocate_shared that puts the state and its count in a frame's block
// (anything that does not fit there comes from the heap).
template <class T> struct StateAllocator {
    using value_type = T;
    Block* block;

    explicit StateAllocator(Block* b) noexcept : block(b) {}
    template <class U> StateAllocator(const StateAllocator<U>& other) noexcept : block(other.block) {}

    T* allocate(std::size_t n) {
        if (block && !block->stateAlive && n * sizeof(T) <= kStateRoom && alignof(T) <= 16) {
            block->stateAlive = true;
            return static_cast<T*>(StateRoom(*block));
        }
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* memory, std::size_t) noexcept {
        if (block && memory == StateRoom(*block)) {
            ReleaseState(*block);
            return;
        }
        ::operator delete(memory);
    }
    template <class U> bool operator==(const StateAllocator<U>& other) const noexcept {
        return block == other.block;
    }
};

} // namespace engine::routine_memory
