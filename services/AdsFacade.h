#pragma once
// AdsFacade: the game's one way to show adverts of the ad-mediation SDK and to send its progress
// events to the event-analytics SDK. It paces interstitials (never for a VIP player; after one
// is shown the next needs DensityLevels more passes and an idle SimpleTimer), offers rewarded
// adverts, shows the banner at every level start, and learns the ad unit ids by asking the id
// source set by the run controller (a GetData request answered synchronously), never by holding
// them. Its state (the id source and the last rewarded advert shown) belongs to the current
// engine, so a new engine starts clean; the pacing numbers live on SimpleTimer. Static
// operations; main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/observer/EObject.h"

namespace net {

enum class AdUnitIdKind : std::int32_t { InterstitialId = 0, BannerId = 1, RewardId = 2 };

// The observer the facade sends its id requests through; its owner listens to it and answers.
class AdUnitIdSource final : public Selvane::EObject {
public:
    explicit AdUnitIdSource(std::string ownerToken) : m_ownerToken(std::move(ownerToken)) {}
    const std::string& OwnerToken() const { return m_ownerToken; }

private:
    std::string m_ownerToken;
};

// The last rewarded advert shown: its placement, and the result callback the run controller's
// advert handlers call (true on reward received, false on hidden or display failed).
struct PendingRewardedAd {
    std::function<void(bool)> OnResult;
    std::string Placement;
};

class AdsFacade {
public:
    AdsFacade() = delete;

    // Build constants of the reports.
    static constexpr const char* kFirstLaunchEvent = "first_launch";
    static constexpr const char* kGameStartEvent = "game_start";
    static constexpr const char* kLevelStartEvent = "level_start";
    static constexpr const char* kLevelEndEvent = "level_end";
    static constexpr const char* kStatPurchasePrefix = "stat_purchase_";
    static constexpr const char* kLevelKey = "level";
    static constexpr const char* kMoneyKey = "money";
    static constexpr const char* kResultKey = "result";
    static constexpr const char* kValueKey = "value";
    static constexpr const char* kWonText = "win";
    static constexpr const char* kLostText = "lose";
    static constexpr const char* kViaAdvertMarker = "ads";
    static constexpr const char* kLogPrefix = "[Ads] ";

    // Kept (shared) for every later id request of this engine.
    static void SetAdUnitIdSource(std::shared_ptr<AdUnitIdSource> source);
    // The id its source answers; "" with no source, no listener or no answer. A reply that is
    // not a text is the answering side's fault and raises engine::InvalidCastError.
    static std::string GetAdUnitId(AdUnitIdKind kind);

    static void TryShowInterstitial(const std::string& placement);
    // onReady (may be empty) learns whether the advert is shown, before it is shown.
    static void TryShowRewarded(const std::string& placement, const std::function<void(bool)>& onReady = {});
    // None until the first rewarded advert of this engine is shown.
    static const PendingRewardedAd* PendingRewarded();

    static void RefreshNextInterstitialLevel();
    static void OnSeasonModeChanged(bool isOn);

    static void ReportFirstLaunch();
    static void ReportGameStart();
    static void ReportLevelStart(std::int32_t level);
    static void ReportLevelEnd(std::int32_t level, bool won);
    static void ReportStatPurchase(const std::string& name, bool viaAdvert, std::int64_t amount);
    static void LogMessage(const std::string& message);
};

} // namespace net
