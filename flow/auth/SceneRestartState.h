#pragma once
// SceneRestartState: loads the configured scene in place of the loaded ones (the auth scene
// itself, so the sign-in starts again from the top); an optional entry action runs once the load
// has completed. Main thread only.

#include <string>

#include "flow/auth/AuthState.h"

namespace flow::auth {

class SceneRestartState final : public GameState {
public:
    struct Settings {
        std::string sceneToRestart;
        const std::string& SceneToRestart() const { return sceneToRestart; }
    };

    SceneRestartState(GameStateMachine& machine, Settings settings)
        : GameState(machine), m_settings(std::move(settings)) {}

    void EnterState(const Arguments& args) override;
    void ExitState() override {}

private:
    Settings m_settings;
};

} // namespace flow::auth
