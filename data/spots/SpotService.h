#pragma once
// SpotService: the registry of spots, named notification points. Listeners are registered per key
// text in a maximum priority queue, plus global listeners that hear every key. The registry
// belongs to the running engine (created on first use, kept for its life), so every engine, and
// so every test, starts empty. Main thread only; no lock; dispatch is synchronous.
//
// A walk calls the listeners registered when it began, in heap order, then those added during
// the walk in the order added, each at most once and none the walk has already called (so a
// listener that leaves and joins again while it is called is not called again); a listener
// removed during the walk is not called after its removal. A listener's exception ends the walk
// and reaches the publisher.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/collections/PriorityQueue.h"
#include "engine/core/Boxed.h"
#include "engine/core/Listener.h"
#include "engine/loop/EngineSystem.h"

namespace Services::Spots {

// The arguments of a spot, read by position; by convention element 0 names the publisher.
using SpotArgs = std::vector<engine::Boxed>;
using SpotAction = engine::Listener<void(const SpotArgs&)>;
using GlobalSpotAction = engine::Listener<void(const std::string&)>;

namespace detail {

// One registration: its listener, its order of addition and whether it is still registered.
template <class Action> struct SpotEntry {
    Action action;
    std::uint64_t serial = 0;
    std::shared_ptr<bool> registered;
    bool operator==(const SpotEntry& other) const { return action == other.action; }
};

template <class Action> class SpotQueue {
public:
    void Add(Action action, float priority);
    bool Remove(const Action& action);
    std::int32_t Count() const { return m_queue.Count(); }
    template <class Arg> void Walk(const Arg& arg);

private:
    SharedUtils::Collections::PriorityQueue<SpotEntry<Action>> m_queue{false};
    std::uint64_t m_nextSerial = 0;
};

} // namespace detail

class SpotRegistry final : public engine::EngineSystem {
public:
    std::map<std::string, detail::SpotQueue<SpotAction>, std::less<>> spots;
    detail::SpotQueue<GlobalSpotAction> onSpot;
};

class SpotService {
public:
    SpotService() = delete;

    // Creates the key's queue when new; the same listener added twice is called twice.
    static void AddListener(std::string_view spotType, SpotAction action, float priority);
    // Removes the first equal registration; true when one was found or the key has no queue.
    static bool RemoveListener(std::string_view spotType, const SpotAction& action);
    static void AddListener(GlobalSpotAction action, float priority);
    static bool RemoveListener(const GlobalSpotAction& action);

    // Calls the key's listeners with the same argument array, then every global listener with
    // the key.
    static void Invoke(std::string_view spotType, const SpotArgs& parameters);

    // Listener count of a key (0 when it has no queue), for inspection.
    static std::int32_t ListenerCount(std::string_view spotType);

private:
    static SpotRegistry& Registry();
};

} // namespace Services::Spots
