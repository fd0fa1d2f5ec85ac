#pragma once
// AdMediation: the ad-mediation SDK stand-in. Initialise, then per ad unit: a banner (create,
// show, hide), interstitials and rewarded adverts (load, ready, show). Results arrive through the
// callbacks on a later frame, as the SDK delivers them; each is scriptable per unit through
// Scripts(), by operation name:
//   "Initialize"                   success, or a fault (initialisation failed);
//   "Load:<unit>"                  success makes the unit ready (loaded), a fault or a cancel
//                                  reports load-failed;
//   "Show:<unit>"                  success: displayed, then for a rewarded unit reward-received,
//                                  then hidden; a cancel: displayed, then hidden with no reward;
//                                  a fault: display-failed.
// Showing a unit that is not ready reports display-failed. A show uses the loaded advert up, so
// the unit is not ready again until the next load. Calls() records every call with its unit and
// placement. Listeners are removed by id; one removed during a delivery is not called after.
// Every event carries the advert's information (unit, network, placement, creative, revenue); a
// shown advert also reports its revenue after it is displayed. Notify raises a callback as the
// SDK would (clicks, rewarded interstitials and the rest a script does not cover). The SDK key
// is kept only as "set", never recorded or logged; the user id is kept as given.
// One per engine (engine.System<platform::AdMediation>()); main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Color.h"
#include "engine/loop/EngineSystem.h"
#include "platform/async/Operation.h"

namespace engine {
class Engine;
}

namespace platform {

enum class AdFormat : std::uint8_t { Banner, Interstitial, Rewarded, RewardedInterstitial };

// The SDK's error codes that have names; other codes are reported by number.
enum class AdErrorCode : std::int32_t {
    Unspecified = -1,
    NoFill = 204,
    AdLoadFailed = -5001,
    AdDisplayFailed = -4205,
    NetworkError = -1000,
    NetworkTimeout = -1001,
    NoNetwork = -1009,
    FullscreenAdAlreadyShowing = -23,
    FullscreenAdNotReady = -24,
    DontKeepActivitiesEnabled = -5602,
};
// The member's name, or the code in decimal when it has none.
std::string AdErrorCodeName(std::int32_t code);

// What the SDK tells about one advert.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string networkName;
    std::string placement;
    std::string networkPlacement;
    std::string creativeIdentifier;
    double revenue = 0.0;
};

struct AdEvent {
    AdFormat format = AdFormat::Interstitial;
    std::string unit;
    std::string placement; // empty for load results
    std::string error;     // set for load-failed and display-failed
    AdInfo info;
    std::int32_t errorCode = 0;                // load-failed and display-failed
    std::int32_t mediatedNetworkErrorCode = 0; // load-failed and display-failed
    std::string rewardLabel;                   // reward-received
    std::int32_t rewardAmount = 0;             // reward-received
};

// Any callback may be left empty.
struct AdCallbacks {
    std::function<void(const AdEvent&)> loaded;
    std::function<void(const AdEvent&)> loadFailed;
    std::function<void(const AdEvent&)> displayed;
    std::function<void(const AdEvent&)> displayFailed;
    std::function<void(const AdEvent&)> hidden;
    std::function<void(const AdEvent&)> rewardReceived;
    std::function<void(const AdEvent&)> clicked;
    std::function<void(const AdEvent&)> revenuePaid;
};

class AdMediation final : public engine::EngineSystem {
public:
    using ListenerId = std::uint64_t;

    explicit AdMediation(engine::Engine& engine);

    PendingPtr<Nothing> Initialize();
    bool IsInitialized() const { return m_initialized; }

    // The account's SDK key: only whether one was given is kept (an empty key counts as none).
    void SetSdkKey(const std::string& key);
    bool HasSdkKey() const { return m_hasSdkKey; }
    void SetUserId(const std::string& userId);
    const std::string& UserId() const { return m_userId; }

    ListenerId AddListener(AdCallbacks callbacks);
    void RemoveListener(ListenerId id);

    void CreateBanner(const std::string& unit);
    void ShowBanner(const std::string& unit);
    void HideBanner(const std::string& unit);
    bool IsBannerShown(const std::string& unit) const { return m_bannersShown.contains(unit); }
    bool HasBanner(const std::string& unit) const { return m_banners.contains(unit); }
    void SetBannerBackgroundColor(const std::string& unit, engine::Color color);
    // The colour set for a banner; opaque black when none was.
    engine::Color BannerBackgroundColor(const std::string& unit) const;

    void LoadInterstitial(const std::string& unit) { Load(AdFormat::Interstitial, unit); }
    bool IsInterstitialReady(const std::string& unit) const { return IsReady(AdFormat::Interstitial, unit); }
    void ShowInterstitial(const std::string& unit, const std::string& placement) {
        Show(AdFormat::Interstitial, unit, placement);
    }

    void LoadRewarded(const std::string& unit) { Load(AdFormat::Rewarded, unit); }
    bool IsRewardedReady(const std::string& unit) const { return IsReady(AdFormat::Rewarded, unit); }
    void ShowRewarded(const std::string& unit, const std::string& placement) {
        Show(AdFormat::Rewarded, unit, placement);
    }

    // The configuration's country code.
    const std::string& CountryCode() const { return m_countryCode; }
    void SetCountryCode(std::string code) { m_countryCode = std::move(code); }

    using Callback = std::function<void(const AdEvent&)>;
    // Calls that callback of every listener now, as the SDK does when it has news.
    void Notify(Callback AdCallbacks::*which, const AdEvent& event) { Deliver(which, event); }

    Script& Scripts() { return m_script; }
    const CallLog& Calls() const { return m_calls; }
    CallLog& Calls() { return m_calls; }

private:
    using Slot = std::pair<AdFormat, std::string>;

    void Load(AdFormat format, const std::string& unit);
    bool IsReady(AdFormat format, const std::string& unit) const { return m_ready.contains({format, unit}); }
    void Show(AdFormat format, const std::string& unit, const std::string& placement);
    void Deliver(Callback AdCallbacks::*which, const AdEvent& event);
    void After(const Outcome& outcome, std::function<void()> action);

    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    bool m_initialized = false;
    std::set<Slot> m_ready;
    std::set<std::string> m_banners;
    std::set<std::string> m_bannersShown;
    std::map<std::string, engine::Color> m_bannerColors;
    bool m_hasSdkKey = false;
    std::string m_userId;
    std::map<ListenerId, AdCallbacks> m_listeners;
    ListenerId m_nextListener = 1;
    Script m_script;
    CallLog m_calls;
    std::string m_countryCode = "US";
};

} // namespace platform
