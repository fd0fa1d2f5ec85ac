// Where pack arrays are kept for reuse: a short per-thread list of arrays whose last pack went on
// that thread, emptied, each with the room it had.

#include "core/observer/Pack.h"

#include "engine/core/AddressSanitizer.h"

namespace Selvane::PackArrays {

namespace {

constexpr bool kKeepArrays = !engine::kAddressSanitized;

// At most this many arrays are kept per thread, each with room for at most kKeptRoom values; an
// array past either goes back to the system.
constexpr std::uint32_t kKeptArrays = 256;
constexpr std::size_t kKeptRoom = 16;

struct KeptArrays {
    PackArray* first = nullptr;
    std::uint32_t count = 0;
    ~KeptArrays();
};

// True once this thread's list has ended (a pack let go later, e.g. by a static object ending
// after the thread's own objects, goes straight back to the system).
thread_local bool t_keptEnded = false;
thread_local KeptArrays t_kept;

KeptArrays::~KeptArrays() {
    t_keptEnded = true;
    while (first) {
        PackArray* next = first->nextFree;
        delete first;
        first = next;
    }
    count = 0;
}

} // namespace

PackArray* Take(std::size_t room) {
    PackArray* array = nullptr;
    if (kKeepArrays && !t_keptEnded && t_kept.first) {
        array = t_kept.first;
        t_kept.first = array->nextFree;
        --t_kept.count;
        array->nextFree = nullptr;
        array->shares.store(1, std::memory_order_relaxed);
    } else {
        array = new PackArray();
    }
    if (array->values.capacity() < room) {
        try {
            array->values.reserve(room);
        } catch (...) {
            delete array;
            throw;
        }
    }
    return array;
}

void Give(PackArray* array) noexcept {
    array->values.clear(); // the values end with the last pack, as before any reuse
    if (!kKeepArrays || t_keptEnded || t_kept.count >= kKeptArrays || array->values.capacity() > kKeptRoom) {
        delete array;
        return;
    }
    array->nextFree = t_kept.first;
    t_kept.first = array;
    ++t_kept.count;
}

} // namespace Selvane::PackArrays
