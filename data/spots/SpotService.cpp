#include "data/spots/SpotService.h"

#include <algorithm>
#include <optional>

#include "engine/loop/Engine.h"

namespace Services::Spots {
namespace detail {

template <class Action> void SpotQueue<Action>::Add(Action action, float priority) {
    m_queue.Enqueue(SpotEntry<Action>{std::move(action), m_nextSerial++, std::make_shared<bool>(true)},
                    priority);
}

template <class Action> bool SpotQueue<Action>::Remove(const Action& action) {
    for (std::int32_t i = 0; i < m_queue.Count(); ++i) {
        if (m_queue[i].action == action) {
            SpotEntry<Action> removed = m_queue.RemoveAt(i);
            *removed.registered = false;
            return true;
        }
    }
    return false;
}

template <class Action> template <class Arg> void SpotQueue<Action>::Walk(const Arg& arg) {
    // The registrations at the start, in heap order (the entries are copied, the listeners'
    // registration flags are shared, so a removal during the walk is seen).
    std::vector<SpotEntry<Action>> snapshot;
    snapshot.reserve(static_cast<std::size_t>(m_queue.Count()));
    for (std::int32_t i = 0; i < m_queue.Count(); ++i)
        snapshot.push_back(m_queue[i]);
    const std::uint64_t firstAdded = m_nextSerial;
    std::vector<bool> calledAtStart(snapshot.size(), false);
    for (std::size_t i = 0; i < snapshot.size(); ++i)
        if (*snapshot[i].registered && snapshot[i].action) {
            calledAtStart[i] = true;
            snapshot[i].action(arg);
        }
    if (m_nextSerial == firstAdded)
        return;

    // Then the registrations made during the walk, oldest first, including those made by the
    // listeners called here. Each is called at most once, and a listener this walk has already
    // called is not called again through a new registration: a component that leaves and joins
    // again while it handles the spot would otherwise be called without end.
    std::vector<Action> calledLate;
    const auto alreadyCalled = [&](const Action& action) {
        for (std::size_t i = 0; i < snapshot.size(); ++i)
            if (calledAtStart[i] && snapshot[i].action == action)
                return true;
        return std::find(calledLate.begin(), calledLate.end(), action) != calledLate.end();
    };
    std::uint64_t next = firstAdded;
    while (next < m_nextSerial) {
        std::optional<SpotEntry<Action>> oldest;
        for (std::int32_t i = 0; i < m_queue.Count(); ++i) {
            const auto& entry = m_queue[i];
            if (entry.serial >= next && (!oldest || entry.serial < oldest->serial))
                oldest = entry;
        }
        if (!oldest)
            break;
        next = oldest->serial + 1;
        if (!*oldest->registered || !oldest->action || alreadyCalled(oldest->action))
            continue;
        calledLate.push_back(oldest->action);
        oldest->action(arg);
    }
}

template class SpotQueue<SpotAction>;
template class SpotQueue<GlobalSpotAction>;
template void SpotQueue<SpotAction>::Walk<SpotArgs>(const SpotArgs&);
template void SpotQueue<GlobalSpotAction>::Walk<std::string>(const std::string&);

} // namespace detail

SpotRegistry& SpotService::Registry() {
    return engine::Engine::Require().System<SpotRegistry>();
}

void SpotService::AddListener(std::string_view spotType, SpotAction action, float priority) {
    auto& spots = Registry().spots;
    auto found = spots.find(spotType);
    if (found == spots.end())
        found = spots.emplace(std::string(spotType), detail::SpotQueue<SpotAction>{}).first;
    found->second.Add(std::move(action), priority);
}

bool SpotService::RemoveListener(std::string_view spotType, const SpotAction& action) {
    auto& spots = Registry().spots;
    const auto found = spots.find(spotType);
    if (found == spots.end())
        return true;
    return found->second.Remove(action);
}

void SpotService::AddListener(GlobalSpotAction action, float priority) {
    Registry().onSpot.Add(std::move(action), priority);
}

bool SpotService::RemoveListener(const GlobalSpotAction& action) {
    return Registry().onSpot.Remove(action);
}

void SpotService::Invoke(std::string_view spotType, const SpotArgs& parameters) {
    // Without a registry nobody listens: nothing to call, and nothing made for it.
    SpotRegistry* existing = engine::Engine::Require().FindSystem<SpotRegistry>();
    if (!existing)
        return;
    SpotRegistry& registry = *existing;
    if (const auto found = registry.spots.find(spotType); found != registry.spots.end())
        found->second.Walk(parameters);
    if (registry.onSpot.Count() > 0)
        registry.onSpot.Walk(std::string(spotType));
}

std::int32_t SpotService::ListenerCount(std::string_view spotType) {
    auto& spots = Registry().spots;
    const auto found = spots.find(spotType);
    return found == spots.end() ? 0 : found->second.Count();
}

} // namespace Services::Spots
