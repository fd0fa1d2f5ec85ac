/*
 * Runs the interactive sign-in as a set of event handlers. Entry subscribes first, shows the
 * presentation pages, lowers the overlay and then runs the action it was given, if there is one.
 * From there the connection service's events raise or lower the overlay, start the profile load or
 * enter the next state. Whether stats arrived is remembered and handed to the completion state.
 */
#include "flow/auth/AuthSignInState.h"

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "flow/auth/AuthCompleteState.h"
#include "flow/auth/SceneRestartState.h"
#include "flow/auth/WalletCreationState.h"
#include "net/ConnectionService.h"

namespace flow::auth {

namespace {

void SignInLine(const char* text) {
    if (engine::Engine::Require().IsDebugBuild())
        engine::Log::Info(std::string("AuthSignInState : ") + text);
}

} // namespace

void AuthSignInState::EnterState(const Arguments& args) {
    BeginVisit();
    // Cleared on entry so that a repeated visit to the same state object does not report the stats
    // of an earlier one.
    m_statsReceived = false;
    const Action entryAction = EntryAction(args);
    using CS = net::ConnectionService;
    Listen(CS::TryAuthConnectionEvent(), [this](const std::string&) {
        SignInLine("TryAuthConnection");
        Mediator().ShowLoading();
    });
    Listen(CS::FailedConnectionEvent(), [this] {
        SignInLine("OnAuthFailed");
        Mediator().HideLoading();
        Mediator().ShowAuthScreen();
    });
    Listen(CS::AuthSuccessfulEvent(), [this] {
        SignInLine("OnAuthSuccessful");
        m_profile.Load();
    });
    Listen(CS::RequiredReAuthEvent(), [this] {
        SignInLine("OnRequiredReAuth");
        Mediator().HideLoading();
        Machine().EnterState<SceneRestartState>();
    });
    Listen(CS::CreatePassPhraseEvent(), [this] {
        SignInLine("OnCreatePassPhrase");
        Machine().EnterState<WalletCreationState>();
    });
    Listen(CS::GetMyStatSuccessfulEvent(), [this] {
        SignInLine("OnGetMyStatSuccessful");
        m_statsReceived = true;
        Mediator().HideLoading();
        EnterComplete();
    });
    Listen(CS::SecureAuthRequestError(),
           [this](const std::string& message, std::int64_t code) { OnAuthRequestError(message, code); });
    Mediator().ShowPresentationScreen();
    Mediator().HideLoading();
    // Runs after HideLoading because the wallet registration action raises the overlay itself; in
    // the other order the overlay would be lowered while the request is under way.
    if (entryAction)
        entryAction();
    SignInLine("entered");
}

// The overlay is left up for the next state to lower, as WalletCreationState does once its entry
// action has run.
void AuthSignInState::ExitState() {
    EndVisit();
    Mediator().HideAuthScreen();
    Mediator().ShowLoading();
}

void AuthSignInState::OnAuthRequestError(const std::string& /*message*/, std::int64_t code) {
    Mediator().HideLoading();
    // The bad-provider code keeps the player in this state, signed out. Any other code still
    // completes, with the stats flag as it stands: false if no stats came during this visit.
    if (code == net::ConnectionService::BadUserCode) {
        // The notice names the account, so it comes before the sign-out.
        Mediator().ShowBadProviderScreen();
        m_connection.SignOut();
        return;
    }
    EnterComplete();
}

void AuthSignInState::EnterComplete() {
    SignInLine("EnterComplete");
    Machine().EnterState<AuthCompleteState>({m_statsReceived});
}

} // namespace flow::auth
