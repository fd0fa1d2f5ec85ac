#pragma once
// Platform: the stand-ins of the hosted and device services for one engine, created on first
// use (engine.System<platform::Platform>()). Each stand-in keeps its files under the engine's
// persistent-data folder as it stands when that stand-in is first used, and reads the platform
// settings from there (a test may replace them first with SetSettings). Main thread only.

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/loop/EngineSystem.h"
#include "platform/settings/PlatformSettings.h"

namespace engine {
class Engine;
}

namespace platform {

class SecureStore;
class RemoteConfig;
class RealtimeDatabase;
class HostedAuth;
class GoogleSignIn;
class AppleSignIn;
class AppBootstrap;
class Installations;
class Reachability;
class LocalNotifications;

class Platform final : public engine::EngineSystem {
public:
    explicit Platform(engine::Engine& engine);
    ~Platform() override;

    const std::filesystem::path& DataFolder();
    const PlatformSettings& Settings();
    void SetSettings(PlatformSettings settings);

    SecureStore& Secure();
    RemoteConfig& Config();
    // One database per URL; a URL that is not https:// raises PlatformError.
    RealtimeDatabase& Database(const std::string& url);
    // Whether the databases' requests end on the frame their delivery is scripted for, the frame
    // waiting for the database when it must (the default: frames stepped without the real clock),
    // or as soon as the database is through, no frame waiting (frames paced by the real clock).
    // For the databases open now and those opened later.
    void SetDatabasesWaitForWork(bool wait);
    HostedAuth& Auth();
    GoogleSignIn& Google();
    AppleSignIn& Apple();
    AppBootstrap& Bootstrap();
    Installations& Installs();
    Reachability& Reach();
    LocalNotifications& Notifications();

    // At the start of each frame: the reachability probes that are due answer.
    void OnInput(engine::Engine& engine) override;

private:
    std::function<std::chrono::system_clock::time_point()> Now();

    engine::Engine& m_engine;
    std::optional<std::filesystem::path> m_dataFolder;
    std::optional<PlatformSettings> m_settings;
    std::unique_ptr<SecureStore> m_secure;
    std::unique_ptr<RemoteConfig> m_config;
    std::map<std::string, std::unique_ptr<RealtimeDatabase>> m_databases;
    bool m_databasesWait = true;
    std::unique_ptr<HostedAuth> m_auth;
    std::unique_ptr<GoogleSignIn> m_google;
    std::unique_ptr<AppleSignIn> m_apple;
    std::unique_ptr<AppBootstrap> m_bootstrap;
    std::unique_ptr<Installations> m_installations;
    std::unique_ptr<Reachability> m_reachability;
    std::unique_ptr<LocalNotifications> m_notifications;
};

} // namespace platform
