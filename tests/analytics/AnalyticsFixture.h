#pragma once
// A fresh engine with its player data, preferences and profile in a temporary folder, the
// analytics sender constructed on a reachability service the test switches, and readers of what
// the event-analytics and attribution stand-ins received.

#include <memory>
#include <string>
#include <vector>

#include "analytics/FirebaseAnalyticService.h"
#include "net/NetworkReachability.h"
#include "platform/analytics/EventSdk.h"
#include "tests/data/economy/EconomyFixture.h"

namespace analytics_test {

// A network that is there while `online` holds, answering at once.
class ReachableProbe final : public net::IReachabilityProbe {
public:
    bool IsNetworkReachable() override { return online; }
    bool online = true;
    std::shared_ptr<net::ReachabilityPing> StartPing(const std::string&) override {
        struct Answered final : net::ReachabilityPing {
            bool IsDone() const override { return true; }
            std::int32_t TimeMilliseconds() const override { return 5; }
        };
        return std::make_shared<Answered>();
    }
};

class AnalyticsTest : public economy_test::EconomyTest {
protected:
    AnalyticsTest() {
        reachability().SetProbe(probe, "127.0.0.1");
        reachability().internetAvailable = true;
        Sender().Construct(reachability());
    }

    static analytics::FirebaseAnalyticService& Sender() { return analytics::FirebaseAnalyticService::Instance(); }
    static net::NetworkReachability& reachability() { return net::NetworkReachability::Instance(); }
    platform::EventAnalytics& Sdk() { return engine.System<platform::EventAnalytics>(); }
    platform::Attribution& AttributionSdk() { return engine.System<platform::Attribution>(); }

    std::vector<std::string> SentNames() {
        std::vector<std::string> names;
        for (const platform::LoggedEvent& event : Sdk().Events())
            names.push_back(event.name);
        return names;
    }
    std::vector<std::string> QueuedNames() const {
        std::vector<std::string> names;
        for (const auto& event : Sender().Queued())
            names.push_back(event.name);
        return names;
    }
    void Frame() { engine.Step(1.0 / 60.0); }
    void SetOnline(bool online) {
        probe->online = online;
        reachability().internetAvailable = online;
    }

    std::shared_ptr<ReachableProbe> probe = std::make_shared<ReachableProbe>();
};

// The text value of a logged event's parameter, or "<missing>".
inline std::string Param(const platform::LoggedEvent& event, const std::string& key) {
    for (const auto& [name, value] : event.parameters.Entries())
        if (name == key)
            if (const auto* text = std::get_if<std::string>(&value))
                return *text;
    return "<missing>";
}

} // namespace analytics_test
