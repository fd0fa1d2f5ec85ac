#pragma once
// ProfileRestView: the profile as the REST client sees it (net::IRestProfile), over the Profile
// holder: certificate pinning, resets and loads, the remote JSON, the sync notification (the
// "Profile.Sync" spot with the client's tag), property announcements, the save text and the
// journal list. Keeps a handle: once the holder is destroyed every call does nothing and the
// journal reads as empty. Main thread only.

#include "data/profile/Profile.h"
#include "engine/object/Handle.h"
#include "net/RestClientServices.h"

namespace Project::Internal::PlayerData {

class ProfileRestView final : public net::IRestProfile {
public:
    explicit ProfileRestView(Profile& profile) : m_profile(&profile) {}

    bool EnableSSLPinning() const override;
    void HardReset() override;
    void Load() override;
    void ExternalVariant(const std::string& json) override;
    void NotifySynced(std::string_view tag) override;
    void InvokeUpdateAllProperties(std::string_view prefix, std::string_view placeInvoke) override;
    std::string SimpleVariant() override;
    std::shared_ptr<LogList> GetPlayerLogs() override;
    void UpdatePlayerLogs(std::shared_ptr<LogList> logs) override;
    void AddPlayerLog(const net::Log& log) override;
    void UpdatePlayerLog(const net::Log& log) override;

private:
    engine::Handle<Profile> m_profile;
};

} // namespace Project::Internal::PlayerData
