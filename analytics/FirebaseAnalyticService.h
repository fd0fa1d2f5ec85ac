#pragma once
// FirebaseAnalyticService: the analytics event sender. SendEven completes an event's parameters
// with the common ones (user id, leaderboard and season flags, server time, read at that moment)
// and queues it; the frame step hands the oldest queued event to the event-analytics SDK, at most
// one per frame, and only while the internet is reachable and the hosted-services start-up has
// reached the sender (CheckAndFixDependencies). The queue lives in memory as long as the service.
// A service singleton (Instance) and a hosted-services participant; main thread only.

#include <deque>
#include <string>

#include "analytics/AnalyticsParameters.h"
#include "core/singletons/MonoSingleton.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "net/HostedServiceTypes.h"
#include "net/NetworkReachability.h"

namespace analytics {

// One queued event: its name and its completed parameters, fixed at construction.
struct QueuedAnalyticsEvent {
    std::string name;
    AnalyticsParameters parameters;

    // The debug text: the name line, then one "key: value" line per parameter.
    std::string ToString() const;
    // Hands the event to the event-analytics SDK of the running engine (a debug line first in
    // debug builds).
    void Send() const;
};

// The name the earlier form of the sender used.
using AnalyticEvent = QueuedAnalyticsEvent;

class FirebaseAnalyticService final
    : public engine::ComponentOf<FirebaseAnalyticService, Services::MonoSingleton<FirebaseAnalyticService>>,
      public net::IFirebaseDependent {
public:
    // Keys of the common parameters.
    static constexpr const char* kUserIdKey = "user_id";
    static constexpr const char* kLeaderboardActiveKey = "leaderboard_active";
    static constexpr const char* kSeasonModeKey = "season_mode";
    static constexpr const char* kServerTimeKey = "server_time";

    FirebaseAnalyticService() = default;
    FirebaseAnalyticService(const FirebaseAnalyticService&) = default;

    // Keeps the reachability service (a later call replaces it); the queue and its events stay.
    void Construct(net::NetworkReachability& reachability);
    // Makes the sender ready; whether the SDK's dependencies are available is not consulted.
    void CheckAndFixDependencies(bool available) override;
    bool IsReady() const { return m_ready; }

    // Adds the common parameters and queues the event. A caller's entry under a common key is
    // kept (with a warning) and the event is still queued; an empty name is refused with a
    // warning.
    void SendEven(const std::string& name, AnalyticsParameters parameters = {});

    // Events waiting, oldest first.
    const std::deque<QueuedAnalyticsEvent>& Queued() const { return m_queue; }

    // The frame step: sends the oldest event when the gates are open.
    void Update() override;
    void VisitHandles(engine::HandleVisitor& visitor) override { visitor.Visit(m_reachability); }

private:
    bool m_ready = false;
    engine::Handle<net::NetworkReachability> m_reachability;
    std::deque<QueuedAnalyticsEvent> m_queue;
};

} // namespace analytics
