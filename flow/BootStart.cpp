/*
 * Sets up the process's services when the boot object awakes, and records per engine which boot
 * object owns the process. The record, BootOwner, is an engine system shared by the static setters
 * and the instance: the REST client factory and the debug console must be put there before Awake,
 * which reads each once. Awake settles ownership before it wipes preferences or makes a service,
 * so a redundant boot object leaves both alone. InstallServices then fetches the singletons,
 * registers the hosted participants and hands each service its settings and its collaborators.
 */
#include "flow/BootStart.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analytics/FirebaseAnalyticService.h"
#include "data/profile/Profile.h"
#include "data/profile/ProfileProviderFromPreferences.h"
#include "data/profile/ProfileRestView.h"
#include "data/spots/SpotService.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/loop/EngineSystem.h"
#include "engine/storage/PreferencesStore.h"
#include "flow/FirebaseInstallationsService.h"
#include "net/ConnectionService.h"
#include "net/FirebaseAppService.h"
#include "net/NetworkReachability.h"
#include "net/PlatformReachabilityProbe.h"
#include "net/RealtimePlayerDatabase.h"
#include "net/RestWebRequestHandler.h"
#include "net/ServerTime.h"
#include "net/WebRequestHandler.h"
#include "platform/Platform.h"
#include "platform/ads/AdMediation.h"
#include "services/AdsFacade.h"
#include "ui/widgets/AuthReadiness.h"

namespace flow {

namespace {

// The boot object that owns this engine's process.
class BootOwner final : public engine::EngineSystem {
public:
    // A handle rather than a pointer, so that Get can yield null; Awake then lets the next boot
    // object take the process over.
    engine::Handle<BootStart> owner;
    // Empty until SetRestClientFactory is called. InstallServices tests it and goes on without a
    // client.
    BootStart::RestClientFactory restClient;
    // Held by shared ownership here, while the boot object keeps only a weak reference to the
    // console it added its options to.
    std::shared_ptr<presentation::IDebugConsole> console;
};

inline constexpr const char* kDebugAdsCategory = "Ads";
inline constexpr const char* kDebugAdPlacement = "debug";

// A tester's action: a failure is logged, never passed to the console.
presentation::DebugConsoleAction DebugAdAction(const char* name, std::function<void()> action) {
    // The name is captured as a bare pointer and read again when an action fails, so it must
    // outlive the action. The string literals passed by MakeDebugOptions do.
    return {name,
            [name, action = std::move(action)] {
                try {
                    action();
                } catch (const std::exception& error) {
                    engine::Log::Exception(error, std::string("Debug option ") + name);
                }
            },
            kDebugAdsCategory, 0};
}

} // namespace

std::shared_ptr<const presentation::DebugOptionContainer> BootStart::MakeDebugOptions() {
    // Looks the mediation up at each press. The options are made together with the boot object,
    // before Awake has run, so nothing may be fetched at that moment.
    auto ads = []() -> platform::AdMediation& {
        return engine::Engine::Require().System<platform::AdMediation>();
    };
    auto options = std::make_shared<presentation::DebugOptionContainer>();
    options->actions = {
        DebugAdAction("ShowBanner",
                      [ads] { ads().ShowBanner(net::AdsFacade::GetAdUnitId(net::AdUnitIdKind::BannerId)); }),
        DebugAdAction("ShowInterstital",
                      [ads] {
                          const std::string unit =
                              net::AdsFacade::GetAdUnitId(net::AdUnitIdKind::InterstitialId);
                          // A press while no interstitial is ready does nothing and logs nothing.
                          if (ads().IsInterstitialReady(unit))
                              ads().ShowInterstitial(unit, kDebugAdPlacement);
                      }),
        // Through the facade, so the advert's outcome goes to this show alone.
        DebugAdAction("ShowReward", [] { net::AdsFacade::TryShowRewarded(kDebugAdPlacement); }),
    };
    return options;
}

void BootStart::SetDebugConsole(engine::Engine& engine,
                                std::shared_ptr<presentation::IDebugConsole> console) {
    engine.System<BootOwner>().console = std::move(console);
}

void BootStart::SetRestClientFactory(engine::Engine& engine, RestClientFactory factory) {
    engine.System<BootOwner>().restClient = std::move(factory);
}

BootStart* BootStart::Owner(engine::Engine& engine) {
    return engine.System<BootOwner>().owner.Get();
}

void BootStart::Awake() {
    // This precedes the ownership check, so a boot object about to destroy itself has its options
    // added too. Recording the console in addedTo is what lets OnDestroy take them back; it stays
    // empty when nothing was added.
    if (engine().IsDebugBuild())
        if (const auto& console = engine().System<BootOwner>().console) {
            console->AddOptionContainer(m_debugOptions.container);
            m_debugOptions.addedTo = console;
        }
    engine::Log::SetEnabled(engine().IsDebugBuild());
    // Taken by reference, so that the assignment below writes into the shared record and not into
    // a local copy.
    auto& owner = engine().System<BootOwner>().owner;
    // With a live owner A, a persistent newcomer B destroys itself and returns at once, touching
    // no member afterwards. A newcomer that is not persistent goes on, replaces A in the record
    // and installs the services again.
    if (BootStart* running = owner.Get(); running && running != this && isPersistent) {
        engine().DestroyImmediate(gameObject());
        return;
    }
    owner = engine::Handle<BootStart>(this);
    // The wipe comes before the services because the profile is given a provider that works from
    // preferences; wiping later could delete values already in use.
    WipePreferencesOnce();
    InstallServices();
}

void BootStart::OnDestroy() {
    // The console may be gone before the boot object; the lock then gives null and there is
    // nothing to take back.
    if (auto console = m_debugOptions.addedTo.lock())
        console->RemoveOptionContainer(*m_debugOptions.container);
}

void BootStart::WipePreferencesOnce() {
    auto& prefs = engine().System<engine::Application>().Preferences();
    // Only the presence of the key counts; its value is not read.
    if (prefs.HasKey(kWipeMarkerKey))
        return;
    // The deletion must come before the marker is written. In the other order it would remove the
    // marker as well, and the next start would wipe the player's preferences again.
    prefs.DeleteAll();
    prefs.SetString(kWipeMarkerKey, "");
}

void BootStart::InstallServices() {
    engine::Engine& e = engine();
    m_focus = engine::Handle<net::ApplicationFocusRelay>(&gameObject().AddComponent<net::ApplicationFocusRelay>());
    // Authentication receives this same shared list in Construct below, by which time the database
    // has been added to it.
    auto authDependents = std::make_shared<net::FirebaseAuthService::Dependents>();

    auto& app = net::FirebaseAppService::Instance();
    auto& auth = net::FirebaseAuthService::Instance();
    auto& database = net::FirebaseDataBaseService::Instance();
    // The database therefore depends on two services: it is registered with the bootstrap below
    // and also listed here as a dependent of authentication.
    authDependents->push_back(&database);
    auto& remote = net::FirebaseRemoteConfigService::Instance();
    // The analytics sender waits for the hosted-services start-up like the other participants.
    auto& analyticsSender = analytics::FirebaseAnalyticService::Instance();
    auto& installations = FirebaseInstallationsService::Instance();
    // The order of the fan-out: authentication, database, remote configuration, analytics,
    // installations.
    app.Register(auth, &auth);
    app.Register(database, &database);
    app.Register(remote, &remote);
    app.Register(analyticsSender, &analyticsSender);
    app.Register(installations, &installations);
    m_installed.insert(m_installed.end(), {"FirebaseAppService", "FirebaseAuthService",
                                           "FirebaseDataBaseService", "FirebaseRemoteConfigService",
                                           "FirebaseAnalyticService", "FirebaseInstallationsService"});

    // Each of the three settings objects is optional in content; a missing one is replaced by a
    // default-constructed one, so Construct gets usable settings either way.
    auth.Construct(authDependents, authSettings ? authSettings : std::make_shared<net::AuthSettings>());
    remote.Construct(remoteSettings ? *remoteSettings : net::RemoteConfigSettings{});
    database.Construct(dataBaseSettings ? *dataBaseSettings : net::DataBaseSettings{});
    // Asks the service anew on each call, so the interface sees the current readiness and not the
    // state at boot.
    ui::AuthReadiness::Of(e).SetSource([] { return net::FirebaseAuthService::Instance().IsReady(); });

    auto& profile = Project::Internal::PlayerData::Profile::Instance();
    auto& connection = net::ConnectionService::Instance();
    auto& reachability = net::NetworkReachability::Instance();
    reachability.SetProbe(std::make_shared<net::PlatformReachabilityProbe>(e), kReachabilityAddress);
    const auto& factory = e.System<BootOwner>().restClient;
    // A missing factory and a factory that returns null end alike: no instance is set, and the
    // remaining services are still wired.
    std::shared_ptr<net::RestWebRequestHandler> client = factory ? factory(e) : nullptr;
    if (client) {
        // The client gets a handle, not the reference, so once the watcher is gone its question
        // about the internet is answered with false.
        engine::Handle<net::NetworkReachability> watcher(&reachability);
        client->Construct({std::make_shared<net::ConnectionRestAuthentication>(auth),
                           std::make_shared<Project::Internal::PlayerData::ProfileRestView>(profile),
                           std::make_shared<net::RealtimePlayerDatabase>(engine::Handle(&database)),
                           [watcher] { return watcher.Get() && watcher->IsInternetReachable(); }});
        // Must happen before WebRequestHandler::Shared() is handed to the connection service and
        // the profile below, so that they are wired with this client.
        net::WebRequestHandler::SetInstance(client);
    }
    auto& serverTime = net::ServerTime::Instance();
    m_installed.insert(m_installed.end(), {"Profile", "ConnectionService", "NetworkReachability",
                                           "WebRequestHandler", "ServerTime"});

    // The sign-in handlers' ids and the development account are settings of this machine, read at
    // run time (never built in), unless the content gives its own.
    net::ConnectionService::Settings signIn;
    // One source or the other, with no merging: when the content gives settings, the device's
    // Google and email settings are not consulted, even for fields the content left at their
    // defaults.
    if (connectionSettings) {
        signIn = *connectionSettings;
    } else {
        const platform::PlatformSettings& device = e.System<platform::Platform>().Settings();
        signIn.googleSettings = net::GoogleAuthHandler::Settings::FromPlatform(device);
        signIn.emailSettings = net::EmailAuthHandler::Settings::FromPlatform(device);
    }
    connection.Construct(signIn, auth,
                         net::WebRequestHandler::Shared(),
                         [](std::string_view spot, const std::vector<engine::Boxed>& args) {
                             Services::Spots::SpotService::Invoke(spot, args);
                         });
    profile.Construct(&Project::Internal::PlayerData::ProfileProviderFromPreferences::Shared(e),
                      net::WebRequestHandler::Shared());
    analyticsSender.Construct(reachability);

    // Needs both the installer and a live focus relay. Otherwise the step is skipped, and
    // Installed() does not list the controller.
    if (notificationInstaller && m_focus.Get()) {
        notificationInstaller->Install(e, e.System<platform::Platform>().Notifications(), serverTime, *m_focus);
        m_installed.emplace_back("NotificationController");
    }
    if (isPersistent)
        e.DontDestroyOnLoad(gameObject());
}

} // namespace flow
