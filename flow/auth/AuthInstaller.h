#pragma once
// AuthInstaller: the auth scene's composition root and scene module. Configured with the scene's
// screens and the restart setting, it builds the scene's state machine with its six states (sign-in,
// quick sign-in, wallet creation, completion, restart, no internet) on the connection service, the
// profile, the realtime database and the reachability watcher. On its first frame it puts the
// loading overlay up and waits, frame by frame, until the hosted authentication is ready, then
// asks the connection service whether a quick sign-in is possible; the answer enters the quick
// sign-in or the sign-in state (behind the no-internet state while offline). The completion state
// finishes the scene with Season_authSuccess or Season_switchOff. Nothing it started runs on once
// it is destroyed. Main thread only.

#include <memory>

#include "engine/core/Listener.h"
#include "engine/task/Cancellation.h"
#include "flow/ASceneModule.h"
#include "flow/GameStateMachine.h"
#include "flow/auth/IAuthMediator.h"
#include "flow/auth/SceneRestartState.h"
#include "flow/auth/WalletCreationState.h"

namespace flow::auth {

class AuthInstaller final : public engine::ComponentOf<AuthInstaller, ASceneModule> {
public:
    AuthInstaller() = default;
    AuthInstaller(const AuthInstaller& other);
    ~AuthInstaller() override;

    // The scene's screens (they live in the same scene) and settings; builds the machine and the
    // states. Call once, before the first frame.
    void Configure(IAuthMediator& mediator, SceneRestartState::Settings restartSetting,
                   WalletCreationState::Settings walletSettings = {},
                   WalletCreationState::MnemonicSource mnemonics = {});

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;
    // The auth scene takes no start arguments.
    void BeginScene(const Arguments& args) override;

    GameStateMachine* Machine() const { return m_machine.get(); }

private:
    void HandleQuickAuthReady();
    void HandleQuickAuthFailed();
    template <class State> void EnterOnline();

    IAuthMediator* m_mediator = nullptr;
    SceneRestartState::Settings m_restartSetting;
    std::unique_ptr<GameStateMachine> m_machine;
    engine::Listener<void()> m_quickReady;
    engine::Listener<void()> m_quickFailed;
    std::unique_ptr<engine::CancellationTokenSource> m_waiting;
};

} // namespace flow::auth
