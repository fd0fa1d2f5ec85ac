#pragma once
// BaseEvent and StreamEvent: the immutable records a dispatcher hands to its listeners. The kind
// is an EventKey (enumeration type plus value), so kinds of two enumerations never compare equal.
// Plain values; built by the sender, read by the listeners on the sender's thread.

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/core/Boxed.h"
#include "engine/core/TypeName.h"

namespace Selvane {

// An event kind compared by value: the same enumeration type and the same value.
class EventKey {
public:
    template <class E>
    requires std::is_enum_v<E>
    static EventKey Of(E value) { return EventKey(typeid(E), static_cast<std::int64_t>(value)); }

    std::type_index Type() const { return m_type; }
    std::int64_t Value() const { return m_value; }
    template <class E> bool Is() const { return m_type == std::type_index(typeid(E)); }
    // The kind as E; raises engine::InvalidCastError for a kind of another enumeration.
    template <class E> E As() const {
        if (!Is<E>())
            throw engine::InvalidCastError("Specified cast is not valid: the event kind is not a " +
                                           std::string(engine::FullTypeName<E>()));
        return static_cast<E>(m_value);
    }

    bool operator==(const EventKey& other) const {
        return m_type == other.m_type && m_value == other.m_value;
    }

private:
    EventKey(std::type_index type, std::int64_t value) : m_type(type), m_value(value) {}
    std::type_index m_type;
    std::int64_t m_value;
};

struct EventKeyHash {
    std::size_t operator()(const EventKey& key) const {
        return key.Type().hash_code() ^ (std::hash<std::int64_t>{}(key.Value()) * 31u);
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
