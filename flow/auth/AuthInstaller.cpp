/*
 * Wires the auth scene together and picks its first state. Configure builds the state machine,
 * OnEnable subscribes to the two quick sign-in events, and Start launches the wait for
 * authentication. When that ends, the connection service is asked to check its mode, and its event
 * leads through EnterOnline to a state. Configure has to come before Start, which otherwise logs
 * an error and stops.
 */
#include "flow/auth/AuthInstaller.h"

#include "data/profile/Profile.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/task/Task.h"
#include "engine/task/Tasks.h"
#include "flow/auth/AuthCompleteState.h"
#include "flow/auth/AuthQuickSignInState.h"
#include "flow/auth/AuthSignInState.h"
#include "flow/auth/NoInternetState.h"
#include "net/ConnectionService.h"
#include "net/FirebaseAuthService.h"
#include "net/FirebaseDataBaseService.h"
#include "net/NetworkReachability.h"

namespace flow::auth {

namespace {

engine::Task<void> WaitForAuthReady(engine::CancellationToken token) {
    auto ready = engine::Tasks::WaitUntil([] { return net::FirebaseAuthService::Instance().IsReady(); }, token);
    co_await ready;
    net::ConnectionService::Instance().CheckMode();
}

} // namespace

// Only the restart setting is copied. The copy has no machine or mediator and needs its own
// Configure.
AuthInstaller::AuthInstaller(const AuthInstaller& other)
    : engine::ComponentOf<AuthInstaller, ASceneModule>(other), m_restartSetting(other.m_restartSetting) {}

AuthInstaller::~AuthInstaller() = default;

// The states are given the mediator by reference, so it must outlive the machine.
void AuthInstaller::Configure(IAuthMediator& mediator, SceneRestartState::Settings restartSetting,
                              WalletCreationState::Settings walletSettings,
                              WalletCreationState::MnemonicSource mnemonics) {
    m_mediator = &mediator;
    m_restartSetting = std::move(restartSetting);
    m_machine = std::make_unique<GameStateMachine>(engine());
    auto& profile = Project::Internal::PlayerData::Profile::Instance();
    auto& connection = net::ConnectionService::Instance();
    m_machine->Create<AuthSignInState>(mediator, profile, connection);
    m_machine->Create<AuthQuickSignInState>(mediator, profile, connection);
    m_machine->Create<WalletCreationState>(mediator, connection, net::FirebaseDataBaseService::Instance(),
                                           std::move(walletSettings), std::move(mnemonics));
    // Capturing this is sound because the installer owns the machine, and so the states that hold
    // these actions.
    m_machine->Create<AuthCompleteState>(
        mediator, [this] { FinishScene(SceneResult::Season_authSuccess); },
        [this] { FinishScene(SceneResult::Season_switchOff); });
    // Uses the member, since the parameter was moved from above.
    m_machine->Create<SceneRestartState>(m_restartSetting);
    m_machine->Create<NoInternetState>(mediator, net::NetworkReachability::Instance());
}

void AuthInstaller::OnEnable() {
    ASceneModule::OnEnable();
    // Kept in members so that OnDisable removes the same listeners that were added.
    m_quickReady = engine::Listener<void()>::From([this] { HandleQuickAuthReady(); }, this);
    m_quickFailed = engine::Listener<void()>::From([this] { HandleQuickAuthFailed(); }, this);
    net::ConnectionService::QuickAuthReadyEvent().Add(m_quickReady);
    net::ConnectionService::QuickAuthFailedEvent().Add(m_quickFailed);
}

void AuthInstaller::OnDisable() {
    ASceneModule::OnDisable();
    net::ConnectionService::QuickAuthReadyEvent().Remove(m_quickReady);
    net::ConnectionService::QuickAuthFailedEvent().Remove(m_quickFailed);
}

void AuthInstaller::Start() {
    if (engine().IsDebugBuild())
        engine::Log::Info("AuthInstaller : waiting for the hosted authentication");
    // Configure sets the machine and the mediator together, so this one test also covers the
    // mediator used below.
    if (!m_machine) {
        engine::Log::Error("AuthInstaller: started without its screens");
        return;
    }
    m_waiting = std::make_unique<engine::CancellationTokenSource>();
    // Nobody awaits the task; the token is what OnDestroy uses to stop it.
    WaitForAuthReady(m_waiting->Token()).Forget();
    m_mediator->ShowLoading();
}

void AuthInstaller::OnDestroy() {
    if (m_waiting)
        m_waiting->Cancel();
    m_waiting.reset();
    // The states go with the scene; their listeners are removed as they go.
    m_machine.reset();
}

void AuthInstaller::BeginScene(const Arguments& /*args*/) {}

// Enters the state at once when online. Offline, it enters NoInternetState with an action that
// enters the wanted state later; for example, a failed quick sign-in leaves AuthSignInState
// waiting behind it. Without a machine the event is ignored.
template <class State> void AuthInstaller::EnterOnline() {
    if (!m_machine)
        return;
    if (net::NetworkReachability::Instance().internetAvailable) {
        m_machine->EnterState<State>();
        return;
    }
    // The raw pointer stays valid in the action because the state holding it belongs to this same
    // machine.
    GameStateMachine* machine = m_machine.get();
    const IAuthMediator::Action enter = [machine] { machine->EnterState<State>(); };
    m_machine->EnterState<NoInternetState>({enter});
}

void AuthInstaller::HandleQuickAuthReady() {
    EnterOnline<AuthQuickSignInState>();
}

void AuthInstaller::HandleQuickAuthFailed() {
    if (engine().IsDebugBuild())
        engine::Log::Info("AuthInstaller : no stored sign-in");
    EnterOnline<AuthSignInState>();
}

} // namespace flow::auth
