#pragma once
// BootStart: the composition root of the process, in the first scene. When created it switches
// the log to debug builds only, destroys itself at once if another boot object owns the process
// (unless it is not persistent), wipes the preferences once per installation, and creates every
// long-lived service as its own child in a fixed order, wiring each: the hosted-services
// bootstrap and its participants (authentication, database, remote configuration, analytics,
// installations, told in that order), then the profile, the connection service, reachability,
// the REST client and server time, which are then wired in turn, the analytics sender after the
// profile, and last the notification controller with this object's focus relay as the focus
// source. In debug builds it adds its debug options (advert actions for testers) to the in-game
// debug console, when there is one, first of all, and takes them back when it is destroyed.
// Persistent by default, so its services survive scene loads. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "core/singletons/IBootObject.h"
#include "engine/object/Component.h"
#include "net/ConnectionService.h"
#include "net/FirebaseAuthService.h"
#include "net/FirebaseDataBaseService.h"
#include "net/FirebaseRemoteConfigService.h"
#include "presentation/options/IDebugConsole.h"
#include "services/notifications/ApplicationFocusRelay.h"
#include "services/notifications/NotificationInstaller.h"

namespace net {
class RestWebRequestHandler;
}

namespace flow {

class BootStart final : public engine::ComponentOf<BootStart>, public Services::IBootObject {
public:
    // The one-time wipe's marker in the preferences store.
    static constexpr const char* kWipeMarkerKey = "BootStart.preferencesWiped";
    // Where the reachability watcher pings.
    static constexpr const char* kReachabilityAddress = "connectivity";

    BootStart() = default;
    BootStart(const BootStart&) = default;

    // --- Set in content -------------------------------------------------------------------
    bool isPersistent = true;
    std::shared_ptr<const net::DataBaseSettings> dataBaseSettings;
    std::shared_ptr<const net::AuthSettings> authSettings;
    std::shared_ptr<const net::RemoteConfigSettings> remoteSettings;
    std::shared_ptr<const net::NotificationInstaller> notificationInstaller;
    // The sign-in handlers' settings (the Google web client id among them).
    std::shared_ptr<const net::ConnectionService::Settings> connectionSettings;

    // How the composition makes the REST client (its address, keys and certificates); set on the
    // engine before the boot scene loads. Without one the backend stays unavailable (every call
    // fails on the next frame with its failure).
    using RestClientFactory = std::function<std::shared_ptr<net::RestWebRequestHandler>(engine::Engine&)>;
    static void SetRestClientFactory(engine::Engine& engine, RestClientFactory factory);
    // The in-game debug console of debug builds, if there is one; set on the engine before the
    // boot scene loads.
    static void SetDebugConsole(engine::Engine& engine, std::shared_ptr<presentation::IDebugConsole> console);
    // The debug console's entries of this boot object: ShowBanner, ShowInterstital, ShowReward.
    const presentation::DebugOptionContainer& DebugOptions() const { return *m_debugOptions.container; }

    // --- IBootObject ----------------------------------------------------------------------
    engine::Transform& MyTransform() override { return transform(); }
    bool IsPersistent() const override { return isPersistent; }

    void Awake() override;
    void OnDestroy() override;

    // The boot object that owns the process, or none.
    static BootStart* Owner(engine::Engine& engine);
    // The services made, in order (for the log and the tests).
    const std::vector<std::string>& Installed() const { return m_installed; }

private:
    static std::shared_ptr<const presentation::DebugOptionContainer> MakeDebugOptions();
    void WipePreferencesOnce();
    void InstallServices();

    // This object's own debug options, made with it (a copy makes its own), and the console they
    // were added to.
    struct OwnDebugOptions {
        std::shared_ptr<const presentation::DebugOptionContainer> container = MakeDebugOptions();
        std::weak_ptr<presentation::IDebugConsole> addedTo;
        OwnDebugOptions() = default;
        OwnDebugOptions(const OwnDebugOptions&) : OwnDebugOptions() {}
        OwnDebugOptions& operator=(const OwnDebugOptions&) { return *this; }
    };
    OwnDebugOptions m_debugOptions;
    std::vector<std::string> m_installed;
    engine::Handle<net::ApplicationFocusRelay> m_focus;
};

} // namespace flow
