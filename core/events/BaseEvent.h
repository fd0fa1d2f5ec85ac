#pragma once
// BaseEvent and StreamEvent: the immutable records a dispatcher hands to its listeners. The kind
// is an EventKey (enumeration type plus value), so kinds of two enumerations never compare equal.
// Plain values; built by the sender, read by the listeners on the sender's thread.

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "engine/core/Boxed.h"
#include "engine/core/TypeName.h"

namespace Selvane {

std::uint32_t NextEventKindTypeId();

// A small number per enumeration type, given on first use: kinds compare and hash by it instead
// of by the type's name.
template <class E> std::uint32_t EventKindTypeId() {
    static const std::uint32_t id = NextEventKindTypeId();
    return id;
}

// An event kind compared by value: the same enumeration type and the same value.
class EventKey {
public:
    template <class E>
    requires std::is_enum_v<E>
    static EventKey Of(E value) {
        return EventKey(EventKindTypeId<E>(), typeid(E), static_cast<std::int64_t>(value));
    }

    std::type_index Type() const { return *m_type; }
    // The enumeration type's number (see EventKindTypeId).
    std::uint32_t TypeId() const { return m_typeId; }
    std::int64_t Value() const { return m_value; }
    template <class E> bool Is() const { return m_typeId == EventKindTypeId<E>(); }
    // The kind as E; raises engine::InvalidCastError for a kind of another enumeration.
    template <class E> E As() const {
        if (!Is<E>())
            throw engine::InvalidCastError("Specified cast is not valid: the event kind is not a " +
                                           std::string(engine::FullTypeName<E>()));
        return static_cast<E>(m_value);
    }

    bool operator==(const EventKey& other) const {
        return m_typeId == other.m_typeId && m_value == other.m_value;
    }

private:
    EventKey(std::uint32_t typeId, const std::type_info& type, std::int64_t value)
        : m_type(&type), m_value(value), m_typeId(typeId) {}
    const std::type_info* m_type;
    std::int64_t m_value;
    std::uint32_t m_typeId;
};

struct EventKeyHash {
    std::size_t operator()(const EventKey& key) const {
        const std::uint64_t mixed =
            (static_cast<std::uint64_t>(key.Value()) ^ (static_cast<std::uint64_t>(key.TypeId()) << 40)) *
            0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(mixed ^ (mixed >> 29));
    }
};

class BaseEvent {
public:
    BaseEvent(EventKey eventType, engine::Boxed target) : m_type(eventType), m_target(std::move(target)) {}
    virtual ~BaseEvent() = default;

    const EventKey& Type() const { return m_type; }
    const engine::Boxed& Target() const { return m_target; }

private:
    EventKey m_type;
    engine::Boxed m_target;
};

class StreamEvent : public BaseEvent {
public:
    StreamEvent(EventKey eventType, engine::Boxed data) : BaseEvent(eventType, {}), m_data(std::move(data)) {}
    template <class E>
    requires std::is_enum_v<E> StreamEvent(E eventType, engine::Boxed data)
        : StreamEvent(EventKey::Of(eventType), std::move(data)) {}

    const engine::Boxed& Data() const { return m_data; }

private:
    engine::Boxed m_data;
};

// The event as a StreamEvent; raises engine::InvalidCastError when it is another kind of record.
inline const StreamEvent& AsStreamEvent(const BaseEvent& e) {
    if (auto* stream = dynamic_cast<const StreamEvent*>(&e))
        return *stream;
    throw engine::InvalidCastError("Specified cast is not valid: the event is not a StreamEvent");
}

} // namespace Selvane
