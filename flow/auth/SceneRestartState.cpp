/*
 * Turns a state entry into a scene reload.
 */
#include "flow/auth/SceneRestartState.h"

namespace flow::auth {

void SceneRestartState::EnterState(const Arguments& args) {
    const AuthState::Action done = AuthState::EntryAction(args);
    // The callback owns a copy of the action, so it needs neither args nor this state later.
    GameStateScenes::ReLoadScene(
        *this, Machine().Engine(), m_settings.SceneToRestart(),
        [done] {
            if (done)
                done();
        },
        false);
}

} // namespace flow::auth
