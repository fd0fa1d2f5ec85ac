/*
 * Signs a returning player in without a provider screen. Entry subscribes to the connection
 * service's outcomes, raises the loading overlay, starts the profile load and then the sign-in.
 * The first outcome to arrive picks the next state, and leaving drops the subscriptions with the
 * overlay.
 */
#include "flow/auth/AuthQuickSignInState.h"

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "flow/auth/AuthCompleteState.h"
#include "flow/auth/AuthSignInState.h"
#include "flow/auth/WalletCreationState.h"
#include "net/ConnectionService.h"

namespace flow::auth {

namespace {

void QuickLine(const char* text) {
    if (engine::Engine::Require().IsDebugBuild())
        engine::Log::Info(std::string("AuthQuickSignInState : ") + text);
}

} // namespace

void AuthQuickSignInState::EnterState(const Arguments& /*args*/) {
    BeginVisit();
    using CS = net::ConnectionService;
    // The handlers go in before QuickSignIn is called, because an outcome raised during that call
    // would otherwise find nobody listening.
    Listen(CS::FailedConnectionEvent(), [this] {
        QuickLine("OnFailedConnection");
        Machine().EnterState<AuthSignInState>();
    });
    Listen(CS::GetMyStatSuccessfulEvent(), [this] {
        QuickLine("OnGetMyStatSuccessful");
        // The argument says the player's stats have arrived; AuthSignInState passes its
        // m_statsReceived in the same place.
        Machine().EnterState<AuthCompleteState>({true});
    });
    Listen(CS::CreatePassPhraseEvent(), [this] {
        QuickLine("OnCreatePassPhrase");
        Machine().EnterState<WalletCreationState>();
    });
    Listen(CS::SecureAuthRequestError(), [this](const std::string&, std::int64_t) {
        QuickLine("OnSecureAuthRequestError");
        Machine().EnterState<AuthSignInState>();
    });
    Mediator().ShowLoading();
    QuickLine("loading the profile");
    m_profile.Load();
    // A stored variant no provider can use fails at once, which may already have left this state.
    if (IsCurrent())
        m_connection.QuickSignIn();
}

void AuthQuickSignInState::ExitState() {
    Mediator().HideLoading();
    EndVisit();
}

} // namespace flow::auth
