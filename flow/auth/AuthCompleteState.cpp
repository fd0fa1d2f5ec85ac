/*
 * Ends the auth scene by running one of the two actions it was constructed with, after opening its
 * visit and raising the loading overlay.
 */
#include "flow/auth/AuthCompleteState.h"

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"

namespace flow::auth {

void AuthCompleteState::EnterState(const Arguments& args) {
    BeginVisit();
    if (Machine().Engine().IsDebugBuild())
        engine::Log::Info("AuthCompleteState : entered");
    Mediator().ShowLoading();
    const bool* completed = args.empty() ? nullptr : engine::TryAs<bool>(args[0]);
    const Action& finish = completed && *completed ? m_onAuthSuccess : m_onSwitchOff;
    // An empty action is skipped, which leaves the overlay up and the scene unfinished.
    if (finish)
        finish();
}

void AuthCompleteState::ExitState() {
    EndVisit();
    if (Machine().Engine().IsDebugBuild())
        engine::Log::Info("AuthCompleteState : left");
}

} // namespace flow::auth
