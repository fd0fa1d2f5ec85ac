#pragma once
// AuthQuickSignInState: the auth scene's state for a returning player (a user id is stored): the
// loading overlay stays up while the profile starts loading and the connection service signs in
// with the stored provider variant. Success ends the scene, a missing wallet leads to wallet
// creation, and every failure (a backend refusal with any code included) falls back to the
// sign-in state and its provider screen. Main thread only.

#include "data/profile/IProfile.h"
#include "flow/auth/AuthState.h"

namespace net {
class ConnectionService;
}

namespace flow::auth {

class AuthQuickSignInState final : public AuthState {
public:
    AuthQuickSignInState(GameStateMachine& machine, IAuthMediator& mediator,
                         Project::Internal::PlayerData::IProfile& profile, net::ConnectionService& connection)
        : AuthState(machine, mediator), m_profile(profile), m_connection(connection) {}

    void EnterState(const Arguments& args) override;
    void ExitState() override;

private:
    Project::Internal::PlayerData::IProfile& m_profile;
    net::ConnectionService& m_connection;
};

} // namespace flow::auth
