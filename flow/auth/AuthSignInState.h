#pragma once
// AuthSignInState: the auth scene's state for a player who signs in through the provider screen
// (a first launch, a failed quick sign-in, a new wallet to register). It shows the presentation
// pages, runs an entry action when one is given (the wallet registration) and follows the
// connection service's events: a failure shows the provider screen again, the profile starts
// loading on a hosted sign-in, a missing wallet leads to wallet creation, success or a backend
// refusal other than the bad-provider code to the completion state, a revoked credential to the
// scene's restart. Main thread only.

#include "data/profile/IProfile.h"
#include "flow/auth/AuthState.h"

namespace net {
class ConnectionService;
}

namespace flow::auth {

class AuthSignInState final : public AuthState {
public:
    AuthSignInState(GameStateMachine& machine, IAuthMediator& mediator,
                    Project::Internal::PlayerData::IProfile& profile, net::ConnectionService& connection)
        : AuthState(machine, mediator), m_profile(profile), m_connection(connection) {}

    void EnterState(const Arguments& args) override;
    void ExitState() override;

private:
    void OnAuthRequestError(const std::string& message, std::int64_t code);
    void EnterComplete();

    Project::Internal::PlayerData::IProfile& m_profile;
    net::ConnectionService& m_connection;
    bool m_statsReceived = false;
};

} // namespace flow::auth
