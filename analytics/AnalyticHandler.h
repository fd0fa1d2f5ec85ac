#pragma once
// AnalyticHandler: the game scene's owner of the ad analytics reporter. Construct builds the one
// reporter and subscribes its four formats; from then on the reporter is subscribed while the
// component is enabled and unsubscribed when it is disabled or destroyed. A second Construct
// keeps the first reporter. A service singleton (Instance); main thread only.

#include <memory>

#include "analytics/AdAnalyticsReporter.h"
#include "analytics/FirebaseAnalyticService.h"
#include "core/singletons/MonoSingleton.h"
#include "data/profile/Profile.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace analytics {

class AnalyticHandler final
    : public engine::ComponentOf<AnalyticHandler, Services::MonoSingleton<AnalyticHandler>> {
public:
    AnalyticHandler() = default;
    // A copy starts without a reporter: the reporter belongs to the instance that built it.
    AnalyticHandler(const AnalyticHandler& other) : ComponentOf(other) {}

    void Construct(FirebaseAnalyticService& analytics, Project::Internal::PlayerData::Profile& profile);
    AdAnalyticsReporter* Reporter() const { return m_adReporter.get(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void VisitHandles(engine::HandleVisitor& visitor) override {
        visitor.Visit(m_analytics);
        visitor.Visit(m_profile);
    }

private:
    void SubscribeAll();
    void UnsubscribeAll();

    engine::Handle<FirebaseAnalyticService> m_analytics;
    std::unique_ptr<AdAnalyticsReporter> m_adReporter;
    engine::Handle<Project::Internal::PlayerData::Profile> m_profile;
    bool m_subscribed = false;
};

} // namespace analytics
