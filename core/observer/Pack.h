#pragma once
// Pack: the argument bundle of events, responses and state entries. A value whose Parameters
// array is shared, not copied, when the pack is copied; the array may be absent. Element order
// and types are fixed by each use; read them by position with At<T> (exact type, or a cast error).
// A pack is one pointer wide, so a boxed pack needs no memory of its own, and the arrays come
// from a per-thread store of arrays whose last pack has gone (PackArrays), so packs made every
// frame reuse their memory.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Boxed.h"

namespace Selvane {

// The array behind packs and the count of the packs that share it.
struct PackArray {
    std::atomic<std::uint32_t> shares{1};
    std::vector<engine::Boxed> values;
    PackArray* nextFree = nullptr;
};

// Where arrays come from and go back to. An array comes back emptied (its values end when its
// last pack does) and is kept for reuse on the thread that let it go, a bounded number per
// thread and only while its room is small (none is kept in address-sanitizer builds, so the
// sanitizer sees a use after the end). Safe from any thread.
namespace PackArrays {
PackArray* Take(std::size_t room);
void Give(PackArray* array) noexcept;
} // namespace PackArrays

// A shared pointer to a pack's array of values: copying shares the array, the last copy gone
// hands it back. Reads as a pointer to std::vector<engine::Boxed>.
class PackParameters {
public:
    PackParameters() noexcept = default;
    PackParameters(std::nullptr_t) noexcept {} // NOLINT: as a null pointer
    PackParameters(const PackParameters& other) noexcept : m_array(other.m_array) { Share(); }
    PackParameters(PackParameters&& other) noexcept : m_array(std::exchange(other.m_array, nullptr)) {}
    PackParameters& operator=(const PackParameters& other) noexcept {
        if (m_array != other.m_array) {
            PackParameters kept(other);
            std::swap(m_array, kept.m_array);
        }
        return *this;
    }
    PackParameters& operator=(PackParameters&& other) noexcept {
        if (this != &other) {
            PackParameters taken(std::move(other));
            std::swap(m_array, taken.m_array);
        }
        return *this;
    }
    ~PackParameters() {
        if (m_array && m_array->shares.fetch_sub(1, std::memory_order_acq_rel) == 1)
            PackArrays::Give(m_array);
    }

    // A new array with room for `room` values (more if a reused array has more), empty.
    static PackParameters Make(std::size_t room) { return PackParameters(PackArrays::Take(room)); }

    std::vector<engine::Boxed>* get() const noexcept { return m_array ? &m_array->values : nullptr; }
    std::vector<engine::Boxed>& operator*() const noexcept { return m_array->values; }
    std::vector<engine::Boxed>* operator->() const noexcept { return &m_array->values; }
    explicit operator bool() const noexcept { return m_array != nullptr; }
    // How many packs share the array (0 without one).
    std::uint32_t use_count() const noexcept {
        return m_array ? m_array->shares.load(std::memory_order_relaxed) : 0;
    }

    friend bool operator==(const PackParameters& a, const PackParameters& b) noexcept {
        return a.m_array == b.m_array;
    }
    friend bool operator==(const PackParameters& a, std::nullptr_t) noexcept { return a.m_array == nullptr; }

private:
    explicit PackParameters(PackArray* array) noexcept : m_array(array) {}
    void Share() const noexcept {
        if (m_array)
            m_array->shares.fetch_add(1, std::memory_order_relaxed);
    }

    PackArray* m_array = nullptr;
};

struct Pack {
    PackParameters Parameters;

    Pack() = default;
    explicit Pack(std::vector<engine::Boxed> parameters) : Parameters(PackParameters::Make(0)) {
        *Parameters = std::move(parameters);
    }
    // Pack::Of(a, b, c): each argument boxed as its own type.
    template <class... Args> static Pack Of(Args&&... args) {
        Pack pack;
        pack.Parameters = PackParameters::Make(sizeof...(Args));
        (pack.Parameters->emplace_back(std::forward<Args>(args)), ...);
        return pack;
    }

    bool HasParameters() const { return Parameters != nullptr; }
    std::size_t Count() const { return Parameters ? Parameters->size() : 0; }
    // The element at the position; std::out_of_range outside the array (or without one).
    const engine::Boxed& operator[](std::size_t index) const {
        if (!Parameters)
            throw std::out_of_range("Pack has no parameters");
        return Parameters->at(index);
    }
    template <class T> const T& At(std::size_t index) const { return engine::As<T>((*this)[index]); }
};

// A boxed pack is kept inside its box (no memory of its own).
static_assert(sizeof(Pack) == sizeof(void*) && std::is_nothrow_move_constructible_v<Pack>);

} // namespace Selvane
