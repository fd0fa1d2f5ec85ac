#include "flow/GameInstaller.h"

#include "analytics/FirebaseAnalyticService.h"
#include "data/profile/Profile.h"
#include "engine/app/Application.h"
#include "engine/loop/Engine.h"
#include "meta/LeaderboardService.h"
#include "net/FirebaseAuthService.h"
#include "net/FirebaseDataBaseService.h"
#include "net/FirebaseRemoteConfigService.h"
#include "net/ServerTime.h"

namespace flow {

void GameInstaller::Awake() {
    m_machine = std::make_unique<GameStateMachine>(engine());
    // The boot made these; the leaderboard and the analytics service are made here when the
    // scenes hold none.
    meta::LeaderboardService::Instance();
    auto& remote = net::FirebaseRemoteConfigService::Instance();
    net::FirebaseAuthService::Instance();
    Project::Internal::PlayerData::Profile::Instance();
    net::ServerTime::Instance();
    net::FirebaseDataBaseService::Instance();
    analytics::FirebaseAnalyticService::Instance();
    m_roundLogger = std::make_unique<analytics::RoundLogger>();
    m_roundLogger->StartListening();
    auto& app = engine().System<engine::Application>();
    m_requiredUpdate =
        std::make_shared<net::RequiredUpdateService>(requiredSettings, remote, app.version(), app.platform());
    m_machine->Create<GameSceneBootState>(mediatorUI);
    m_machine->Create<GameSceneReadyState>(mediatorUI);
    m_machine->Create<RequiredUpdateState>(mediatorUI, *m_requiredUpdate);
}

void GameInstaller::Start() {
    RunStartAsync().Forget();
}

void GameInstaller::OnDestroy() {
    *m_alive = false;
    if (m_roundLogger)
        m_roundLogger->StopListening();
}

engine::Task<void> GameInstaller::RunStartAsync() {
    std::weak_ptr<bool> alive = m_alive;
    std::shared_ptr<net::RequiredUpdateService> service = m_requiredUpdate;
    co_await service->CheckAsync();
    if (alive.expired())
        co_return;
    if (service->IsUpdateRequired())
        m_machine->EnterState<RequiredUpdateState>();
    else
        m_machine->EnterState<GameSceneBootState>();
}

void GameSceneBootState::EnterState(const Arguments&) {
    Machine().EnterState<GameSceneReadyState>();
}

void RequiredUpdateState::EnterState(const Arguments&) {
    if (ui::MediatorUI* mediator = m_mediator.Get())
        mediator->ShowRequiredBlockScreen(m_service.AppLink());
}

void RequiredUpdateState::ExitState() {
    if (ui::MediatorUI* mediator = m_mediator.Get())
        mediator->HideRequiredBlockScreen();
}

} // namespace flow
