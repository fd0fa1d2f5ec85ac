#pragma once
// Profile: the long-lived holder of the player's server-synced profile. It forwards storage to
// its Provider (not owned), pushes every save on to the backend through the REST client (shared
// with its other users), and saves only while the profile is loaded and synchronised: every 12 s of scaled
// game time, on focus loss, and when callers ask. It also keeps the player's server logs and four run-time
// switches. A MonoSingleton under the boot object, alive for the whole process; the periodic save ends with
// it. Main thread only.

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/singletons/MonoSingleton.h"
#include "data/profile/IProfile.h"
#include "data/spots/SpotService.h"
#include "engine/task/Task.h"

namespace Project::Internal::PlayerData {

class Profile final : public engine::ComponentOf<Profile, Services::MonoSingleton<Profile>>, public IProfile {
public:
    // Scaled game time between two periodic saves.
    static constexpr std::int32_t kSaveIntervalMs = 12000;

    Profile();
    Profile(const Profile& other);
    ~Profile() override;

    void Construct(Provider* provider, std::shared_ptr<net::WebRequestHandler> webRequestHandler) override;
    void Load() override;
    void Save() override;
    void LocalReset() override;
    void HardReset() override;
    void ResetProgressWithoutProperties(std::string_view name) override;
    void UpdatePropertyValue(std::string_view name, const engine::Boxed& value) override;
    engine::Boxed GetPropertyValue(std::string_view name) override;
    void ExternalVariant(const engine::Boxed& value) override;
    void InvokeUpdateAllProperties(std::string_view prefix, std::string_view placeInvoke) override;
    void UpdatePlayerLogs(std::shared_ptr<PlayerLogList> logs) override;
    void UpdatePlayerLog(const net::Log& log) override;
    void AddPlayerLog(const net::Log& log) override;
    std::shared_ptr<PlayerLogList> GetPlayerLogs() override;
    engine::Boxed SimpleVariant() override;
    bool IsReady() const override { return m_isLoaded && m_isSynced; }
    // The provider replaces its in-memory record by a fresh one; nothing is stored. Also run when
    // the holder is destroyed.
    void Dispose();

    bool IsLoaded() const { return m_isLoaded; }
    bool IsSynced() const { return m_isSynced; }
    Provider* GetProvider() const { return m_provider; }

    // Run-time switches (set by Construct).
    std::int32_t CountTicketsPerWin = 0;
    std::int32_t CountTicketsRequests = 0;
    bool EnableSSLPinning = false;
    bool EnableAds = false;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

private:
    void OnSync(const Services::Spots::SpotArgs& args);
    void OnReset(const Services::Spots::SpotArgs& args);
    engine::Task<void> PeriodicSave();

    Provider* m_provider = nullptr;
    bool m_isSynced = false;
    std::shared_ptr<net::WebRequestHandler> m_webRequestHandler;
    // Empty until first supplied; the operations on logs work on an empty list before that.
    std::shared_ptr<PlayerLogList> m_playerLogs;
    bool m_isDestroyed = false;
    bool m_isLoaded = false;
};

} // namespace Project::Internal::PlayerData
