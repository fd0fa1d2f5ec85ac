/*
 * Waits for the network with a screen up and two ways out: a reachability event runs the stored
 * reconnect action, and the retry button restarts the scene.
 */
#include "flow/auth/NoInternetState.h"

#include "flow/auth/SceneRestartState.h"
#include "net/NetworkReachability.h"

namespace flow::auth {

void NoInternetState::EnterState(const Arguments& args) {
    BeginVisit();
    Listen(net::NetworkReachability::OnNetworkChangeState(), [this](bool available) { OnNetworkChanged(available); });
    m_onReconnect = EntryAction(args);
    Mediator().ShowNoInternetConnection(WhileCurrent([this] { OnRetry(); }));
}

void NoInternetState::ExitState() {
    EndVisit();
    m_onReconnect = {};
    Mediator().HideNoInternetConnection();
}

void NoInternetState::OnNetworkChanged(bool available) {
    // Loss events are ignored, and without an entry action a returning network changes nothing
    // here.
    if (!available || !m_onReconnect)
        return;
    // The action leaves this state; keep it alive while it runs.
    const Action reconnect = m_onReconnect;
    reconnect();
}

void NoInternetState::OnRetry() {
    // While online, leaving is left to the reconnect action.
    if (!m_reachability.internetAvailable)
        Machine().EnterState<SceneRestartState>();
}

} // namespace flow::auth
