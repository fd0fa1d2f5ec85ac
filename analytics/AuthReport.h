#pragma once
// AuthReport: reports every sign-in outcome of the hosted authentication to the event-analytics
// SDK, and to the attribution SDK every outcome that did not complete plus the first completed
// sign-in on this device (a preferences flag, set once it is reported; later sign-ins never
// resend it). It calls both SDKs directly, without the queued sender. Listens while enabled.
// Scene component; main thread only.

#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "net/FirebaseAuthService.h"
#include "net/HostedServiceTypes.h"

namespace analytics {

class AuthReport final : public engine::ComponentOf<AuthReport> {
public:
    static constexpr const char* kFirstSignInFlagKey = "AuthReport.FirstSignInReported";
    static constexpr const char* kFirstSignInEvent = "first_sign_in";
    static constexpr const char* kSignInCompletedEvent = "sign_in_completed";
    static constexpr const char* kSignInNotCompletedEvent = "sign_in_not_completed";
    static constexpr const char* kStatusKey = "status";
    static constexpr const char* kVariantKey = "variant";

    AuthReport() = default;
    AuthReport(const AuthReport&) = default;

    void OnAuthenticated(net::AuthenticateStatus status, net::AuthenticateVariant variant, const std::string& userId);
    std::int32_t FirstSignInReported() const { return m_firstSignInReported; }

    void OnEnable() override;
    void OnDisable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override { visitor.Visit(m_authService); }

private:
    engine::Handle<net::FirebaseAuthService> m_authService;
    std::int32_t m_firstSignInReported = 0;
};

} // namespace analytics
