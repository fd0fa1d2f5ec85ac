#pragma once
// NoInternetState: shows the no-internet screen while the device is offline and, when the network
// comes back, runs its entry action (which enters the state that was about to be entered). Its
// retry button reloads the scene while the device is still offline and does nothing online.
// Main thread only.

#include "flow/auth/AuthState.h"

namespace net {
class NetworkReachability;
}

namespace flow::auth {

class NoInternetState final : public AuthState {
public:
    NoInternetState(GameStateMachine& machine, IAuthMediator& mediator, net::NetworkReachability& reachability)
        : AuthState(machine, mediator), m_reachability(reachability) {}

    void EnterState(const Arguments& args) override;
    void ExitState() override;

private:
    void OnNetworkChanged(bool available);
    void OnRetry();

    net::NetworkReachability& m_reachability;
    Action m_onReconnect;
};

} // namespace flow::auth
