/*
 * Wires the scene's services together in Awake, then lets Start run the version check that picks
 * the first state of the machine. Update follows the sign-in and profile state to switch the round
 * logger, and OnDestroy withdraws what was handed out. Awake has to run first, since the check
 * uses both the machine and the required-update service it makes.
 */
#include "flow/GameInstaller.h"

#include "analytics/AnalyticHandler.h"
#include "analytics/FirebaseAnalyticService.h"
#include "data/profile/Profile.h"
#include "engine/app/Application.h"
#include "engine/loop/Engine.h"
#include "flow/SceneCtrl.h"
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
    auto& leaderboard = meta::LeaderboardService::Instance();
    auto& remote = net::FirebaseRemoteConfigService::Instance();
    auto& auth = net::FirebaseAuthService::Instance();
    auto& profile = Project::Internal::PlayerData::Profile::Instance();
    auto& serverTime = net::ServerTime::Instance();
    auto& database = net::FirebaseDataBaseService::Instance();
    auto& sender = analytics::FirebaseAnalyticService::Instance();
    auto& handler = analytics::AnalyticHandler::Instance();
    // The logger listens only while a player is signed in with a ready profile (see Update).
    m_roundLogger = std::make_unique<analytics::RoundLogger>(sender, loggSettings);
    auto& app = engine().System<engine::Application>();
    m_requiredUpdate =
        std::make_shared<net::RequiredUpdateService>(requiredSettings, remote, app.version(), app.platform());
    leaderboard.Construct(&remote, &auth, &profile, &database, &serverTime);
    handler.Construct(sender, profile);
    m_auth = engine::Handle<net::FirebaseAuthService>(&auth);
    m_profile = engine::Handle<Project::Internal::PlayerData::Profile>(&profile);
    // The source is static on SceneCtrl and can outlast the leaderboard, so it holds a handle and
    // answers 0 once the service is gone.
    SceneCtrl::SetLeaderboardSizeSource([board = engine::Handle<meta::LeaderboardService>(&leaderboard)] {
        meta::LeaderboardService* service = board.Get();
        return service ? service->Size() : 0;
    });
    m_machine->Create<GameSceneBootState>(mediatorUI);
    m_machine->Create<GameSceneReadyState>(mediatorUI);
    // This state keeps a reference to the service, so the service is made first and must not be
    // replaced while the state can still be entered.
    m_machine->Create<RequiredUpdateState>(mediatorUI, *m_requiredUpdate);
}

void GameInstaller::Start() {
    RunStartAsync().Forget();
}

void GameInstaller::Update() {
    if (!m_roundLogger)
        return;
    net::FirebaseAuthService* auth = m_auth.Get();
    Project::Internal::PlayerData::Profile* profile = m_profile.Get();
    // Signed in with a profile that is not ready matches neither branch and leaves the logger as
    // it was. StartListening is called on every frame that qualifies, so it must tolerate repeats.
    const bool signedIn = auth && auth->IsAuthenticated();
    if (signedIn && profile && profile->IsReady())
        m_roundLogger->StartListening();
    else if (!signedIn)
        m_roundLogger->StopListening();
}

void GameInstaller::OnDestroy() {
    *m_alive = false;
    SceneCtrl::SetLeaderboardSizeSource(nullptr);
    if (m_roundLogger)
        m_roundLogger->Dispose();
}

engine::Task<void> GameInstaller::RunStartAsync() {
    std::weak_ptr<bool> alive = m_alive;
    // The coroutine's own share keeps the service alive across the wait even if the installer
    // goes; after the wait, members may be used only once the expiry check has passed.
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
    // Runs inside the machine's Enter, which has already made this state current, so the nested
    // call exits it before entering the next.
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
