/*
 * Keeps the reporter's registrations in step with the component's life. Construct, enabling,
 * disabling and destruction all go through SubscribeAll and UnsubscribeAll, where m_subscribed
 * ensures at most one registration per format.
 */
#include "analytics/AnalyticHandler.h"

namespace analytics {

void AnalyticHandler::Construct(FirebaseAnalyticService& analytics, Project::Internal::PlayerData::Profile& profile) {
    m_analytics = &analytics;
    m_profile = &profile;
    // A repeated call refreshes the two handles above but leaves the existing reporter and its
    // registrations alone.
    if (m_adReporter)
        return;
    m_adReporter = std::make_unique<AdAnalyticsReporter>(analytics, profile);
    SubscribeAll();
}

// Does nothing before Construct has built the reporter, so an early OnEnable is harmless.
void AnalyticHandler::SubscribeAll() {
    // Enabling after a Construct that already subscribed must not register a second time.
    if (!m_adReporter || m_subscribed)
        return;
    m_adReporter->SubscribeInterstitial();
    m_adReporter->SubscribeRewardedInterstitial();
    m_adReporter->SubscribeRewarded();
    m_adReporter->SubscribeBanner();
    m_subscribed = true;
}

void AnalyticHandler::UnsubscribeAll() {
    if (!m_adReporter || !m_subscribed)
        return;
    m_adReporter->UnsubscribeInterstitial();
    m_adReporter->UnsubscribeRewardedInterstitial();
    m_adReporter->UnsubscribeRewarded();
    m_adReporter->UnsubscribeBanner();
    m_subscribed = false;
}

void AnalyticHandler::OnEnable() {
    SubscribeAll();
}

void AnalyticHandler::OnDisable() {
    UnsubscribeAll();
}

// After an OnDisable the flag is already clear and this changes nothing.
void AnalyticHandler::OnDestroy() {
    UnsubscribeAll();
}

} // namespace analytics
