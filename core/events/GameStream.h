#pragma once
// GameStream<T>: the static facade of one event stream per kind type T. Its dispatcher belongs to
// the running engine (created on first use, kept for the engine's life), so every engine, and so
// every test, starts with empty lists. The game uses GameStream<StreamEventType>. Main thread only.

#include <memory>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "core/events/StreamEventType.h"
#include "engine/loop/Engine.h"
#include "engine/loop/EngineSystem.h"

namespace Selvane {

// The dispatchers of the running engine's streams, one per kind type.
// Found by the kind type's number (EventKindTypeId), not by its name.
class GameStreamRegistry final : public engine::EngineSystem {
public:
    template <class T> EventDispatcher& For() {
        const std::size_t id = EventKindTypeId<T>();
        if (id >= m_dispatchers.size())
            m_dispatchers.resize(id + 1);
        auto& dispatcher = m_dispatchers[id];
        if (!dispatcher)
            dispatcher = std::make_unique<EventDispatcher>();
        return *dispatcher;
    }

private:
    std::vector<std::unique_ptr<EventDispatcher>> m_dispatchers;
};

template <class T>
requires std::is_enum_v<T>
class GameStream {
public:
    GameStream() = delete;

    static EventDispatcher& Dispatcher() {
        return engine::Engine::Require().System<GameStreamRegistry>().For<T>();
    }

    static void AddGlobalListener(const EventCallback& listener) { Dispatcher().AddGlobalListener(listener); }
    static void RemoveGlobalListener(const EventCallback& listener) {
        Dispatcher().RemoveGlobalListener(listener);
    }
    static void AddEventListener(T eventType, const EventCallback& listener) {
        Dispatcher().AddEventListener(EventKey::Of(eventType), listener);
    }
    static void RemoveEventListener(T eventType, const EventCallback& listener) {
        Dispatcher().RemoveEventListener(EventKey::Of(eventType), listener);
    }
    static void DispatchEvent(const StreamEvent& e) { Dispatcher().DispatchEvent(e); }
    static void DispatchEvent(T eventType, engine::Boxed data) {
        Dispatcher().DispatchEvent(StreamEvent(eventType, std::move(data)));
    }
    static bool HasEventListener(T eventType) {
        return Dispatcher().HasEventListener(EventKey::Of(eventType));
    }
};

} // namespace Selvane
