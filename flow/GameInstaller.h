#pragma once
// GameInstaller: the game scene's composition root. When created it takes the long-lived services
// the boot made, makes the scene's own (the leaderboard service, the analytics handler, the round
// logger, the required-update check) and a three-state machine: boot, ready and required update.
// The round logger listens while a player is signed in with a ready profile and stops on sign-out.
// Before its first frame it waits for the remote configuration and checks whether this version is
// still supported: if not, the required-update block screen stays up for good; otherwise the boot
// state moves on to ready at once. What it made goes with the scene. Main thread only.

#include <memory>

#include "analytics/RoundLogger.h"
#include "data/profile/Profile.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/task/Task.h"
#include "flow/GameStateMachine.h"
#include "net/FirebaseAuthService.h"
#include "net/LoggSettings.h"
#include "net/RequiredUpdateService.h"
#include "ui/screens/MediatorUI.h"

namespace flow {

class GameInstaller final : public engine::ComponentOf<GameInstaller> {
public:
    GameInstaller() = default;
    GameInstaller(const GameInstaller& other)
        : engine::ComponentOf<GameInstaller>(other), mediatorUI(other.mediatorUI),
          requiredSettings(other.requiredSettings), loggSettings(other.loggSettings) {}

    // Set in content.
    engine::Handle<ui::MediatorUI> mediatorUI;
    net::RequiredUpdateSettings requiredSettings;
    // Where the round logger's records go.
    net::LoggSettings loggSettings;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void VisitHandles(engine::HandleVisitor& visitor) override {
        visitor.Visit(mediatorUI);
        visitor.Visit(m_auth);
        visitor.Visit(m_profile);
    }

    GameStateMachine* Machine() const { return m_machine.get(); }
    const net::RequiredUpdateService* RequiredUpdate() const { return m_requiredUpdate.get(); }
    const analytics::RoundLogger* RoundLog() const { return m_roundLogger.get(); }

private:
    engine::Task<void> RunStartAsync();

    std::unique_ptr<GameStateMachine> m_machine;
    // Shared with the check in progress, which may outlive the scene.
    std::shared_ptr<net::RequiredUpdateService> m_requiredUpdate;
    std::unique_ptr<analytics::RoundLogger> m_roundLogger;
    engine::Handle<net::FirebaseAuthService> m_auth;
    engine::Handle<Project::Internal::PlayerData::Profile> m_profile;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The three states of the game scene.
class GameSceneBootState final : public GameState {
public:
    GameSceneBootState(GameStateMachine& machine, engine::Handle<ui::MediatorUI> mediator)
        : GameState(machine), m_mediator(std::move(mediator)) {}
    void EnterState(const Arguments& args) override;
    void ExitState() override {}

private:
    engine::Handle<ui::MediatorUI> m_mediator;
};

class GameSceneReadyState final : public GameState {
public:
    GameSceneReadyState(GameStateMachine& machine, engine::Handle<ui::MediatorUI> mediator)
        : GameState(machine), m_mediator(std::move(mediator)) {}
    void EnterState(const Arguments&) override {}
    void ExitState() override {}

private:
    engine::Handle<ui::MediatorUI> m_mediator;
};

class RequiredUpdateState final : public GameState {
public:
    RequiredUpdateState(GameStateMachine& machine, engine::Handle<ui::MediatorUI> mediator,
                        const net::RequiredUpdateService& service)
        : GameState(machine), m_mediator(std::move(mediator)), m_service(service) {}
    void EnterState(const Arguments& args) override;
    void ExitState() override;

private:
    engine::Handle<ui::MediatorUI> m_mediator;
    const net::RequiredUpdateService& m_service;
};

} // namespace flow
