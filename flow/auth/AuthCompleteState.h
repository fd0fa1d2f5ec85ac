#pragma once
// AuthCompleteState: the last state of the auth scene. On entry it puts the loading overlay up
// and finishes the scene: with the online season switched on when its argument is the boolean
// true, switched off for false, no argument or an argument of another type. Main thread only.

#include "flow/auth/AuthState.h"

namespace flow::auth {

class AuthCompleteState final : public AuthState {
public:
    AuthCompleteState(GameStateMachine& machine, IAuthMediator& mediator, Action onAuthSuccess, Action onSwitchOff)
        : AuthState(machine, mediator), m_onAuthSuccess(std::move(onAuthSuccess)),
          m_onSwitchOff(std::move(onSwitchOff)) {}

    void EnterState(const Arguments& args) override;
    void ExitState() override;

private:
    Action m_onAuthSuccess;
    Action m_onSwitchOff;
};

} // namespace flow::auth
