#pragma once
// TweenId: what a tween is about, for killing, completing or pausing all tweens of one target.
// It names an engine object (identity of its life record, so it stays unique while any tween
// or handle keeps that record), an arbitrary address or a number. A value; main thread only.

#include <cstdint>

#include "engine/object/Handle.h"
#include "engine/object/Object.h"

namespace engine {

class TweenId {
public:
    enum class Kind : std::uint8_t { None, Object, Pointer, Number };

    TweenId() = default;
    TweenId(const Object& object)
        : m_kind(Kind::Object), m_key(Key(object.Life().get())), m_life(object.Life().get()) {}
    TweenId(const Object* object) {
        if (object)
            *this = TweenId(*object);
    }
    template <class T> TweenId(const Handle<T>& handle) {
        if (const ObjectLife* life = handle.LifeRecord()) {
            m_kind = Kind::Object;
            m_key = Key(life);
            m_life = life;
        }
    }
    // Any address the caller owns (a plain class without an engine object, for instance).
    static TweenId FromPointer(const void* address) {
        TweenId id;
        if (address) {
            id.m_kind = Kind::Pointer;
            id.m_key = Key(address);
        }
        return id;
    }
    static TweenId FromNumber(std::uint64_t number) {
        TweenId id;
        id.m_kind = Kind::Number;
        id.m_key = number;
        return id;
    }

    Kind kind() const { return m_kind; }
    bool IsSet() const { return m_kind != Kind::None; }
    // The life record of an object id, else nullptr.
    const ObjectLife* Life() const { return m_life; }

    friend bool operator==(const TweenId& a, const TweenId& b) {
        return a.m_kind == b.m_kind && a.m_key == b.m_key;
    }

private:
    static std::uint64_t Key(const void* address) {
        return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(address));
    }

    Kind m_kind = Kind::None;
    std::uint64_t m_key = 0;
    const ObjectLife* m_life = nullptr;
};

} // namespace engine
