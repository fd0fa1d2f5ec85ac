/*
 * Builds each platform service the first time it is asked for and then returns that same object
 * for as long as the Platform lives. The data folder and the settings are cached the same way, and
 * the services draw on them, so the first access fixes what later ones are built from. Replacement
 * settings therefore have to be set before the services that read them are used. Databases are
 * kept one per URL, and share the sign-in state and one delivery mode.
 */
#include "platform/Platform.h"

#include "engine/app/Application.h"
#include "engine/loop/Engine.h"
#include "platform/PlatformError.h"
#include "platform/app/AppBootstrap.h"
#include "platform/auth/HostedAuth.h"
#include "platform/database/RealtimeDatabase.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/remoteconfig/RemoteConfig.h"
#include "platform/securestore/SecureStore.h"
#include "platform/signin/AppleSignIn.h"
#include "platform/signin/GoogleSignIn.h"

namespace platform {

Platform::Platform(engine::Engine& engine) : m_engine(engine) {}

// Defined here because the header only forward-declares the services, and unique_ptr needs their
// complete types to delete them.
Platform::~Platform() = default;

std::function<std::chrono::system_clock::time_point()> Platform::Now() {
    // Read through the engine each time: a test may install another clock.
    engine::Engine* owner = &m_engine;
    // Captures the engine and not this Platform, so the function stays usable for as long as the
    // engine exists.
    return [owner] { return owner->Clock().UtcNow(); };
}

const std::filesystem::path& Platform::DataFolder() {
    // The path is taken once; a later change of the application's path does not move the folder.
    if (!m_dataFolder)
        m_dataFolder = std::filesystem::path(m_engine.System<engine::Application>().persistentDataPath());
    return *m_dataFolder;
}

const PlatformSettings& Platform::Settings() {
    // The file is read only if nothing is held yet, so a prior SetSettings avoids the read
    // altogether.
    if (!m_settings)
        m_settings = PlatformSettings::Read(DataFolder());
    return *m_settings;
}

void Platform::SetSettings(PlatformSettings settings) {
    // Services that already exist are not rebuilt; a SecureStore opened earlier, for instance, was
    // constructed with the former key.
    m_settings = std::move(settings);
}

SecureStore& Platform::Secure() {
    if (!m_secure)
        m_secure = std::make_unique<SecureStore>(DataFolder(), Settings().secureStoreKey);
    return *m_secure;
}

RemoteConfig& Platform::Config() {
    if (!m_config)
        // Published values ship with the game; content or a test may point elsewhere.
        m_config = std::make_unique<RemoteConfig>(
            Now(), std::filesystem::path(m_engine.System<engine::Application>().streamingAssetsPath()) /
                       "Settings/RemoteConfigValues.json");
    return *m_config;
}

RealtimeDatabase& Platform::Database(const std::string& url) {
    // URLs are compared as plain text, so two that differ only by a trailing slash open two
    // databases.
    auto found = m_databases.find(url);
    if (found != m_databases.end())
        return *found->second;
    auto database = std::make_unique<RealtimeDatabase>(url, DataFolder());
    // Moving the unique_ptr into the map below moves only the pointer, so this reference stays
    // valid.
    RealtimeDatabase& opened = *database;
    // The rules see whoever is signed in to the hosted authentication at the time of the write.
    opened.SetAuthUserSource([this] { return Auth().CurrentUserId(); });
    opened.SetDelivery(m_databasesWait ? RealtimeDatabase::Delivery::OnScriptedFrame
                                       : RealtimeDatabase::Delivery::WhenReady);
    // Stored last: if the constructor throws, no entry is left behind and the next call tries
    // again.
    m_databases.emplace(url, std::move(database));
    return opened;
}

void Platform::SetDatabasesWaitForWork(bool wait) {
    // Remembered for databases opened later; the loop below switches those already open.
    m_databasesWait = wait;
    for (auto& [url, database] : m_databases)
        database->SetDelivery(wait ? RealtimeDatabase::Delivery::OnScriptedFrame
                                   : RealtimeDatabase::Delivery::WhenReady);
}

HostedAuth& Platform::Auth() {
    if (!m_auth)
        m_auth = std::make_unique<HostedAuth>(Now(), DataFolder(), Settings());
    return *m_auth;
}

GoogleSignIn& Platform::Google() {
    if (!m_google)
        m_google = std::make_unique<GoogleSignIn>(DataFolder());
    return *m_google;
}

AppleSignIn& Platform::Apple() {
    if (!m_apple)
        m_apple = std::make_unique<AppleSignIn>();
    return *m_apple;
}

AppBootstrap& Platform::Bootstrap() {
    if (!m_bootstrap)
        m_bootstrap = std::make_unique<AppBootstrap>();
    return *m_bootstrap;
}

Installations& Platform::Installs() {
    if (!m_installations)
        m_installations = std::make_unique<Installations>(DataFolder());
    return *m_installations;
}

Reachability& Platform::Reach() {
    if (!m_reachability)
        m_reachability = std::make_unique<Reachability>(m_engine);
    return *m_reachability;
}

void Platform::OnInput(engine::Engine&) {
    // Tests the pointer instead of calling Reach, so a frame does not create the service when
    // nobody has used it.
    if (m_reachability)
        m_reachability->Deliver();
}

LocalNotifications& Platform::Notifications() {
    if (!m_notifications)
        m_notifications = std::make_unique<LocalNotifications>(DataFolder());
    return *m_notifications;
}

} // namespace platform
