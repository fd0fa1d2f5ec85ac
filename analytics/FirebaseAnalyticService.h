#pragma once
// FirebaseAnalyticService: the analytics event sender. SendEven queues an event with its
// parameters and returns at once. This form keeps the queue in memory; adding the common
// parameters and delivering to the hosted analytics arrive with the analytics service. A service
// singleton (Instance); main thread only.

#include <map>
#include <string>
#include <vector>

#include "core/singletons/MonoSingleton.h"
#include "engine/object/Component.h"

namespace analytics {

struct AnalyticEvent {
    std::string name;
    std::map<std::string, std::string> parameters;
};

class FirebaseAnalyticService final
    : public engine::ComponentOf<FirebaseAnalyticService, Services::MonoSingleton<FirebaseAnalyticService>> {
public:
    FirebaseAnalyticService() = default;
    FirebaseAnalyticService(const FirebaseAnalyticService&) = default;

    // Queues the event (the parameters may be empty); an empty name is refused with a warning.
    void SendEven(const std::string& name, const std::map<std::string, std::string>& parameters = {});
    // Events queued and not yet delivered, oldest first.
    const std::vector<AnalyticEvent>& Queued() const { return m_queued; }

private:
    std::vector<AnalyticEvent> m_queued;
};

} // namespace analytics
