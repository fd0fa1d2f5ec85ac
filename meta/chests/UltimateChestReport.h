#pragma once
// UltimateChestReport: turns each failure of the ultimate chest claim into one analytics event
// under the chest error event name: a report tag (fixed per report) followed by the report's
// details. The exchange records keep their URL, code, time stamps and exception message; the
// request and response bodies stay out (their entries are sent empty), so nothing a body holds
// reaches analytics. A stateless component of the game scene; main thread only.

#include <cstdint>
#include <string>

#include "analytics/AnalyticsParameters.h"
#include "engine/object/Component.h"
#include "net/BackendModels.h"

namespace meta::chests {

class UltimateChestReport final : public engine::ComponentOf<UltimateChestReport> {
public:
    static constexpr const char* EventName = "ultimate_chest_error";
    static constexpr const char* TagKey = "report";

    UltimateChestReport() = default;
    UltimateChestReport(const UltimateChestReport&) = default;

    void SendNotEnoughBossesReport(std::int32_t deathCount, std::int32_t neededCount);
    void SendGetChestFailedReport(const net::SecureResponseInfo& info);
    void SendGetChestParseErrorReport(const net::SecureResponseInfo& info);
    void SendStartOpenChestFailedReport(const net::SecureResponseInfo& info);
    void SendStartOpenChestParseErrorReport(const net::SecureResponseInfo& info);
    void SendOpenChestFailedReport(const net::SecureResponseInfo& info);
    void SendOpenChestParseErrorReport(const net::SecureResponseInfo& info);
    void SendSetRewardsParseErrorReport(const net::SecureResponseInfo& info);
    void SendResetProgressErrorReport();

    // Hands the entries, in their order, to the analytics sender under EventName.
    static void SendChestErrorEvent(analytics::AnalyticsParameters report);

private:
    static void SendInfoReport(const char* tag, const net::SecureResponseInfo& info);
};

} // namespace meta::chests
