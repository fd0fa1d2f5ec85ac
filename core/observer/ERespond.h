#pragma once
// EBase and ERespond: an observer response, made for one dispatch. EnumType is the event kind
// (in the game a StreamEventType), Data any boxed value (by convention a Pack), MethOut an
// optional reply callback a listener calls with its answer before returning.

#include <functional>

#include "core/events/BaseEvent.h"
#include "engine/core/Boxed.h"

namespace Selvane {

class EBase {
public:
    explicit EBase(EventKey type) : m_enumType(type) {}
    template <class E>
    requires std::is_enum_v<E>
    explicit EBase(E type) : m_enumType(EventKey::Of(type)) {}
    virtual ~EBase() = default;

    const EventKey& EnumType() const { return m_enumType; }
    void SetEnumType(EventKey type) { m_enumType = type; }
    // The kind as E; raises engine::InvalidCastError for a kind of another enumeration.
    template <class E> E Kind() const { return m_enumType.As<E>(); }

private:
    EventKey m_enumType;
};

class ERespond : public EBase {
public:
    using Reply = std::function<void(const engine::Boxed&)>;

    template <class E>
    requires std::is_enum_v<E> ERespond(E type, engine::Boxed data) : EBase(type), m_data(std::move(data)) {}
    template <class E>
    requires std::is_enum_v<E> ERespond(Reply methOut, E type) : EBase(type), m_methOut(std::move(methOut)) {}
    template <class E>
    requires std::is_enum_v<E> ERespond(Reply methOut, engine::Boxed data, E type)
        : EBase(type), m_data(std::move(data)), m_methOut(std::move(methOut)) {}

    const engine::Boxed& Data() const { return m_data; }
    void SetData(engine::Boxed data) { m_data = std::move(data); }
    const Reply& MethOut() const { return m_methOut; }
    void SetMethOut(Reply methOut) { m_methOut = std::move(methOut); }

private:
    engine::Boxed m_data;
    Reply m_methOut;
};

} // namespace Selvane
