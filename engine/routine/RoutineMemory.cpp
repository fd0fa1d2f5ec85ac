#include "engine/routine/RoutineMemory.h"

#include <vector>

#include "engine/core/AddressSanitizer.h"

namespace engine::routine_memory {
namespace {

constexpr std::size_t kHeader = sizeof(Block);
constexpr std::size_t kPrefix = kStateRoom + kHeader; // the frame starts here
static_assert(kPrefix % 16 == 0, "the frame must keep the default new alignment");
constexpr std::size_t kGranule = 64;
// Blocks start on a cache line, and so does the frame (kPrefix is a whole number of lines), so
// the frame's first bytes, all a resumption reads and writes, share one line.
constexpr std::align_val_t kBlockAlignment{64};
static_assert(kPrefix % 64 == 0, "the frame must start on a cache line");
constexpr std::size_t kClasses = 64;     // blocks up to kClasses * kGranule bytes are kept
// Under the address sanitizer no block is kept for reuse, so a routine's frame or state used
// after its end is reported instead of landing in a recycled block.
constexpr std::size_t kKeptPerClass = kAddressSanitized ? 0 : 1024;

struct FreeBlocks {
    std::vector<void*> lists[kClasses + 1];
    ~FreeBlocks();
};

// Plain bools stay readable after the pool of their thread is gone (blocks freed by objects
// destroyed later go straight back to the heap).
thread_local bool t_poolGone = false;
thread_local FreeBlocks t_pool;

FreeBlocks::~FreeBlocks() {
    t_poolGone = true;
    for (auto& list : lists)
        for (void* memory : list)
            ::operator delete(memory, kBlockAlignment);
}

std::byte* BaseOf(Block& block) {
    return reinterpret_cast<std::byte*>(&block) - kStateRoom;
}

void Recycle(Block& block) noexcept {
    std::byte* base = BaseOf(block);
    const std::size_t sizeClass = block.sizeClass;
    block.magic = 0;
    if (sizeClass != 0 && !t_poolGone) {
        auto& list = t_pool.lists[sizeClass];
        if (list.size() < kKeptPerClass) {
            try {
                list.push_back(base);
                return;
            } catch (...) {
                // No room to keep it: it goes back to the heap.
            }
        }
    }
    ::operator delete(base, kBlockAlignment);
}

} // namespace

void* AllocateFrame(std::size_t size) {
    const std::size_t total = (kPrefix + size + kGranule - 1) / kGranule * kGranule;
    const std::size_t sizeClass = total / kGranule <= kClasses ? total / kGranule : 0;
    void* base = nullptr;
    if (sizeClass != 0 && !t_poolGone && !t_pool.lists[sizeClass].empty()) {
        base = t_pool.lists[sizeClass].back();
        t_pool.lists[sizeClass].pop_back();
    } else {
        base = ::operator new(total, kBlockAlignment);
    }
    void* frame = static_cast<std::byte*>(base) + kPrefix;
    auto* block = new (static_cast<std::byte*>(base) + kStateRoom) Block{};
    block->sizeClass = static_cast<std::uint16_t>(sizeClass);
    block->frameAlive = true;
    block->frame = frame;
    return frame;
}

Block* BlockOf(void* frame) noexcept {
    auto* block = reinterpret_cast<Block*>(static_cast<std::byte*>(frame) - kHeader);
    return block->magic == Block::kMagic && block->frame == frame ? block : nullptr;
}

void FreeFrame(void* frame) noexcept {
    Block* block = BlockOf(frame);
    if (!block)
        return; // not a frame of ours: nothing to free here (never the case for routine frames)
    block->frameAlive = false;
    if (!block->stateAlive)
        Recycle(*block);
}

void* StateRoom(Block& block) noexcept {
    return BaseOf(block);
}

void ReleaseState(Block& block) noexcept {
    block.stateAlive = false;
    if (!block.frameAlive)
        Recycle(block);
}

} // namespace engine::routine_memory
