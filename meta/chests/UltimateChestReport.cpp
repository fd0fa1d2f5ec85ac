/*
 * Builds analytics events for the ways a chest claim can fail and sends them through one shared
 * function. Reports about a backend exchange go through SendInfoReport, which gives them the same
 * set of entries and lets them differ only in tag. The boss-count and profile-reset reports have
 * no exchange to describe, so they build their own shorter lists. Nothing is stored between calls,
 * so reports can be sent in any order.
 */
#include "meta/chests/UltimateChestReport.h"

#include <utility>

#include "analytics/FirebaseAnalyticService.h"

namespace meta::chests {

// The list is taken by value and moved on, so callers can pass a braced list directly.
void UltimateChestReport::SendChestErrorEvent(analytics::AnalyticsParameters report) {
    analytics::FirebaseAnalyticService::Instance().SendEven(EventName, std::move(report));
}

// Sends ten entries with the tag first. The numeric code is turned into text because the entries
// here are all strings, so 500 is sent as "500".
void UltimateChestReport::SendInfoReport(const char* tag, const net::SecureResponseInfo& info) {
    SendChestErrorEvent({
        {TagKey, tag},
        {"url", info.Url},
        {"code", std::to_string(info.Code)},
        {"client_timestamp", info.ClientTimestamp},
        {"server_timestamp", info.ServerTimestamp},
        // Bodies may carry the player's data: their entries stay, without text.
        {"encoded_request", ""},
        {"encoded_response", ""},
        {"request_json", ""},
        {"response_json", ""},
        {"exception_message", info.ExceptionMessage},
    });
}

// With 3 bosses beaten and 5 needed, the entries are the tag, then "3", then "5".
void UltimateChestReport::SendNotEnoughBossesReport(std::int32_t deathCount, std::int32_t neededCount) {
    SendChestErrorEvent({{TagKey, "not_enough_bosses"},
                         {"death_count", std::to_string(deathCount)},
                         {"needed_count", std::to_string(neededCount)}});
}

// A claim step has two tags, one for a failed exchange and one for an answer that could not be
// parsed, so the two causes can be told apart in analytics.
void UltimateChestReport::SendGetChestFailedReport(const net::SecureResponseInfo& info) {
    SendInfoReport("get_chest_failed", info);
}
void UltimateChestReport::SendGetChestParseErrorReport(const net::SecureResponseInfo& info) {
    SendInfoReport("get_chest_parse_error", info);
}
void UltimateChestReport::SendStartOpenChestFailedReport(const net::SecureResponseInfo& info) {
    SendInfoReport("start_open_chest_failed", info);
}
void UltimateChestReport::SendStartOpenChestParseErrorReport(const net::SecureResponseInfo& info) {
    SendInfoReport("start_open_chest_parse_error", info);
}
void UltimateChestReport::SendOpenChestFailedReport(const net::SecureResponseInfo& info) {
    SendInfoReport("open_chest_failed", info);
}
void UltimateChestReport::SendOpenChestParseErrorReport(const net::SecureResponseInfo& info) {
    SendInfoReport("open_chest_parse_error", info);
}
void UltimateChestReport::SendSetRewardsParseErrorReport(const net::SecureResponseInfo& info) {
    SendInfoReport("set_rewards_parse_error", info);
}
// The tag is the only entry, since no exchange record is passed in.
void UltimateChestReport::SendResetProgressErrorReport() {
    SendChestErrorEvent({{TagKey, "reset_progress_error"}});
}

} // namespace meta::chests
