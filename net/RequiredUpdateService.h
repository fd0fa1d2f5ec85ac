#pragma once
// RequiredUpdateService: compares the installed version with the last supported version of the
// remote configuration ("last_version") once remote configuration is ready, and marks an update
// required when the installed one is older; AppLink is the store page of the running platform.
// Versions compare component by component as whole numbers in the invariant format, up to the
// shorter one's length (a part that is not a number counts as 0). A plain object owned by the
// game scene's composition root; main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/DeviceProfile.h"
#include "engine/json/JsonRecord.h"
#include "engine/task/Cancellation.h"
#include "engine/task/Task.h"

namespace net {

class IRemoteConfigService;

struct RequiredUpdateSettings {
    std::string androidAppLink;
    std::string iosAppLink;

    // The Android link on Android, the iOS link on every other platform.
    const std::string& AppLink(engine::RuntimePlatform platform) const;
    ENGINE_JSON_DECLARE_RECORD(RequiredUpdateSettings)
};

class RequiredUpdateService {
public:
    static constexpr const char* kLastSupportedVersionKey = "last_version";

    // `installedVersion` and `platform` are the application's; the remote configuration must
    // outlive the service.
    RequiredUpdateService(RequiredUpdateSettings settings, const IRemoteConfigService& remoteConfig,
                          std::string installedVersion, engine::RuntimePlatform platform);
    ~RequiredUpdateService() { Dispose(); }
    RequiredUpdateService(const RequiredUpdateService&) = delete;
    RequiredUpdateService& operator=(const RequiredUpdateService&) = delete;

    // Waits (checking once per frame) until remote configuration is ready, then decides.
    engine::Task<void> CheckAsync();
    void CheckRequiredUpdate();
    bool IsUpdateRequired() const { return m_isUpdateRequired; }
    const std::string& AppLink() const { return m_settings.AppLink(m_platform); }
    // Drops the last check's cancellation source (a wait in progress goes on).
    void Dispose() { m_cancellation.reset(); }

    // 1 when a is newer, -1 when older, 0 otherwise.
    static int CompareVersions(std::string_view a, std::string_view b);
    static std::vector<std::int64_t> ParseVersion(std::string_view text);

private:
    RequiredUpdateSettings m_settings;
    const IRemoteConfigService& m_remoteConfig;
    std::string m_installedVersion;
    engine::RuntimePlatform m_platform;
    std::unique_ptr<engine::CancellationTokenSource> m_cancellation;
    bool m_isUpdateRequired = false;
};

} // namespace net
