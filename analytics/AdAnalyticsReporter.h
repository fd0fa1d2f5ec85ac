#pragma once
// AdAnalyticsReporter: turns the ad-mediation SDK's notifications about banners, interstitials,
// rewarded interstitials and rewarded adverts into analytics events sent through the analytics
// event sender, and keeps two totals in the profile: the rewards received ("rewardedAd") and the
// impressions' revenue ("revenueAd"). It never loads or shows adverts. Each Subscribe adds one
// registration of the format's handlers (twice reports twice); each Unsubscribe removes one.
// Owned by AnalyticHandler; Dispose (and the destructor) removes every registration. Main thread
// only (the SDK stand-in delivers there).

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "analytics/AnalyticsParameters.h"
#include "analytics/FirebaseAnalyticService.h"
#include "data/profile/Profile.h"
#include "engine/object/Handle.h"
#include "platform/ads/AdMediation.h"

namespace engine {
class Engine;
}

namespace analytics {

class AdAnalyticsReporter {
public:
    // Parameter keys.
    static constexpr const char* kCountryKey = "country";
    static constexpr const char* kNetworkKey = "network";
    static constexpr const char* kAdUnitKey = "ad_unit";
    static constexpr const char* kPlacementKey = "placement";
    static constexpr const char* kNetworkPlacementKey = "network_placement";
    static constexpr const char* kCreativeKey = "creative";
    static constexpr const char* kErrorCodeKey = "error_code";
    static constexpr const char* kNetworkErrorCodeKey = "network_error_code";
    static constexpr const char* kRewardLabelKey = "reward_label";
    static constexpr const char* kRewardAmountKey = "reward_amount";
    static constexpr const char* kRevenueKey = "value";
    static constexpr const char* kFixedEntryKey = "currency";
    static constexpr const char* kFixedEntryValue = "USD";
    static constexpr const char* kSourceKey = "ad_source";
    static constexpr const char* kBannerSource = "banner";
    static constexpr const char* kInterstitialSource = "interstitial";
    static constexpr const char* kRewardedInterstitialSource = "rewarded_interstitial";
    static constexpr const char* kRewardedSource = "rewarded";

    AdAnalyticsReporter(FirebaseAnalyticService& analytics, Project::Internal::PlayerData::Profile& profile);
    AdAnalyticsReporter(const AdAnalyticsReporter&) = delete;
    AdAnalyticsReporter& operator=(const AdAnalyticsReporter&) = delete;
    ~AdAnalyticsReporter() { Dispose(); }

    void SubscribeInterstitial() { Subscribe(platform::AdFormat::Interstitial); }
    void SubscribeRewardedInterstitial() { Subscribe(platform::AdFormat::RewardedInterstitial); }
    void SubscribeRewarded() { Subscribe(platform::AdFormat::Rewarded); }
    void SubscribeBanner() { Subscribe(platform::AdFormat::Banner); }
    void UnsubscribeInterstitial() { Unsubscribe(platform::AdFormat::Interstitial); }
    void UnsubscribeRewardedInterstitial() { Unsubscribe(platform::AdFormat::RewardedInterstitial); }
    void UnsubscribeRewarded() { Unsubscribe(platform::AdFormat::Rewarded); }
    void UnsubscribeBanner() { Unsubscribe(platform::AdFormat::Banner); }
    // Removes every registration of every format.
    void Dispose();

    // Registrations of a format now.
    std::size_t Registrations(platform::AdFormat format) const { return m_ids[Index(format)].size(); }

    // The impression report: the revenue event, then the revenue total.
    void ReportAsync(const platform::AdInfo& adInfo, const std::string& source);
    void CountRewardedAd();
    void AddAdRevenue(const platform::AdInfo& adInfo);

private:
    static std::size_t Index(platform::AdFormat format) { return static_cast<std::size_t>(format); }
    void Subscribe(platform::AdFormat format);
    void Unsubscribe(platform::AdFormat format);
    platform::AdCallbacks CallbacksFor(platform::AdFormat format);
    void Send(const char* eventName, AnalyticsParameters parameters);
    std::string Country() const;

    engine::Handle<FirebaseAnalyticService> m_analytics;
    engine::Handle<Project::Internal::PlayerData::Profile> m_profile;
    engine::Engine* m_engine = nullptr;
    std::array<std::vector<platform::AdMediation::ListenerId>, 4> m_ids;
};

} // namespace analytics
