/*
 * Listens for sign-in results while enabled and logs them directly to the two event SDKs. OnEnable
 * loads the first-sign-in flag from the preferences and registers OnAuthenticated, which reads the
 * cached flag and updates both copies.
 */
#include "analytics/AuthReport.h"

#include <string>

#include "engine/app/Application.h"
#include "engine/loop/Engine.h"
#include "platform/analytics/EventSdk.h"

namespace analytics {

void AuthReport::OnEnable() {
    engine::PreferencesStore& preferences = engine().System<engine::Application>().Preferences();
    // Creates the key with 0 on the first run, leaving an existing value untouched.
    if (!preferences.HasKey(kFirstSignInFlagKey))
        preferences.SetInt(kFirstSignInFlagKey, 0);
    m_firstSignInReported = preferences.GetInt(kFirstSignInFlagKey, 0);
    net::FirebaseAuthService& service = net::FirebaseAuthService::Instance();
    m_authService = &service;
    const net::AuthenticatedListener listener = engine::MakeListener(this, &AuthReport::OnAuthenticated);
    // Removing before adding keeps one registration even if OnEnable runs twice; otherwise each
    // sign-in would be reported twice.
    service.RemoveAuthenticatedEvent(listener);
    service.AddAuthenticatedEvent(listener);
}

void AuthReport::OnDisable() {
    // The handle may be empty if the service has gone, and then there is nothing to remove.
    if (net::FirebaseAuthService* service = m_authService.Get())
        service->RemoveAuthenticatedEvent(engine::MakeListener(this, &AuthReport::OnAuthenticated));
}

void AuthReport::OnAuthenticated(net::AuthenticateStatus status, net::AuthenticateVariant variant,
                                 const std::string& /*userId*/) {
    const std::string variantName(net::ToString(variant));
    auto& analytics = engine().System<platform::EventAnalytics>();
    auto& attribution = engine().System<platform::Attribution>();
    if (status == net::AuthenticateStatus::Completed) {
        if (m_firstSignInReported == 0) {
            // The flag is written after this call, so an exception here leaves the first sign-in
            // still to be reported.
            attribution.LogEvent(kFirstSignInEvent, platform::EventParameters().Set(kVariantKey, variantName));
            engine().System<engine::Application>().Preferences().SetInt(kFirstSignInFlagKey, 1);
            // Reported once: a later sign-in while enabled must not count as a first one again.
            m_firstSignInReported = 1;
        }
        analytics.LogEvent(kSignInCompletedEvent, platform::EventParameters().Set(kVariantKey, variantName));
        return;
    }
    // Any status other than Completed ends here, and both SDKs get the same status and variant.
    platform::EventParameters parameters;
    parameters.Set(kStatusKey, std::string(net::ToString(status))).Set(kVariantKey, variantName);
    attribution.LogEvent(kSignInNotCompletedEvent, parameters);
    analytics.LogEvent(kSignInNotCompletedEvent, parameters);
}

} // namespace analytics
