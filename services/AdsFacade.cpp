/*
 * Decides when adverts may be shown and turns game progress into analytics events, each also
 * written to the log. An interstitial must pass the VIP, timer, pass-count and readiness checks in
 * turn, while a rewarded advert needs readiness alone. Both kinds and the banner get their unit id
 * through GetAdUnitId at the moment of use. The pass-count threshold on SimpleTimer is reset at
 * game start, on a season mode change and after each interstitial.
 */
#include "services/AdsFacade.h"

#include <optional>

#include "core/events/StreamEventType.h"
#include "core/observer/ERespond.h"
#include "core/timers/SimpleTimer.h"
#include "data/economy/FinanceManager.h"
#include "data/user/UserDataStore.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/loop/EngineSystem.h"
#include "platform/ads/AdMediation.h"
#include "platform/analytics/EventSdk.h"

namespace net {

namespace {

using HyperUtils::Timers::SimpleTimer;

// The facade's state for one engine.
struct AdsFacadeState final : engine::EngineSystem {
    std::shared_ptr<AdUnitIdSource> source;
    std::optional<PendingRewardedAd> pendingRewarded;
};

AdsFacadeState& State() {
    return engine::Engine::Require().System<AdsFacadeState>();
}
platform::AdMediation& Mediation() {
    return engine::Engine::Require().System<platform::AdMediation>();
}
platform::EventAnalytics& Analytics() {
    return engine::Engine::Require().System<platform::EventAnalytics>();
}

// Initialises the store on first need, so callers here need no set-up order. It relies on Init
// leaving Data filled.
DudirIvazidazi::PlayerData::UserData& Data() {
    auto& store = DudirIvazidazi::PlayerData::UserDataStore::Instance();
    if (!store.Data)
        store.Init();
    return *store.Data;
}

// Read afresh at every use: the season count while season mode is on.
std::int32_t PassCount() {
    auto& data = Data();
    return data.Season_isSwitchedOn() ? data.Season_MechanicPassCount() : data.MechanicPassCount;
}

void Debug(const std::string& line) {
    engine::Log::Info(line);
}

} // namespace

void AdsFacade::SetAdUnitIdSource(std::shared_ptr<AdUnitIdSource> source) {
    State().source = std::move(source);
}

std::string AdsFacade::GetAdUnitId(AdUnitIdKind kind) {
    // Held by a shared pointer, so a listener that replaces the source cannot free it mid-dispatch.
    std::shared_ptr<AdUnitIdSource> source = State().source;
    if (!source)
        return {};
    std::string id;
    // The reply is written into a local by reference, so a listener must answer before
    // DispatchEvent returns and must not keep the callback. If several answer, the last reply
    // stays.
    Selvane::ERespond request([&id](const engine::Boxed& reply) { id = engine::As<std::string>(reply); },
                              engine::Boxed(kind), Selvane::StreamEventType::GetData);
    source->DispatchEvent(request);
    return id;
}

void AdsFacade::TryShowInterstitial(const std::string& placement) {
    std::int32_t passes = PassCount();
    if (Data().IsVip())
        return;
    SimpleTimer& timer = SimpleTimer::Instance();
    if (timer.IsLaunched())
        return;
    // Widened to 64 bits so that the subtraction cannot overflow.
    if (static_cast<std::int64_t>(passes) - 1 < timer.NextAvailableLevel)
        return;
    if (!Mediation().IsInterstitialReady(GetAdUnitId(AdUnitIdKind::InterstitialId)))
        return;
    Mediation().ShowInterstitial(GetAdUnitId(AdUnitIdKind::InterstitialId), placement);
    timer.Launch();
    // With DensityLevels 3 and 5 passes this gives 7. The check above needs passes - 1 >= 7, so
    // the next interstitial waits for pass 8, three passes on.
    timer.NextAvailableLevel = timer.DensityLevels + passes - 1;
}

// onReady runs synchronously and once at most: false means nothing is shown and no state changes.
void AdsFacade::TryShowRewarded(const std::string& placement, const std::function<void(bool)>& onReady) {
    if (!Mediation().IsRewardedReady(GetAdUnitId(AdUnitIdKind::RewardId))) {
        if (onReady)
            onReady(false);
        return;
    }
    // Before the show, so the caller can subscribe to the advert's events first.
    if (onReady)
        onReady(true);
    Mediation().ShowRewarded(GetAdUnitId(AdUnitIdKind::RewardId), placement);
    // Replaces the previous record. The callback does nothing but is not empty, so calling it
    // cannot throw std::bad_function_call.
    State().pendingRewarded = PendingRewardedAd{[](bool) {}, placement};
    SimpleTimer::Instance().LaunchAfterRewar();
}

// The pointer leads into the engine's own state: a later rewarded show changes what it points at,
// and it must not be kept beyond that engine.
const PendingRewardedAd* AdsFacade::PendingRewarded() {
    auto& pending = State().pendingRewarded;
    return pending ? &*pending : nullptr;
}

// Starts a full gap from the current count, as if an interstitial had just been shown, but leaves
// the timer alone.
void AdsFacade::RefreshNextInterstitialLevel() {
    SimpleTimer& timer = SimpleTimer::Instance();
    timer.NextAvailableLevel = PassCount() + timer.DensityLevels - 1;
}

// PassCount now reads another counter, so the old threshold no longer fits. With DensityLevels 3,
// a threshold of 42 set at 40 normal passes would hold back a season count of 2 until 43; the
// refresh makes it 4. The argument is not used, so the user data must already hold the new mode
// when this is called.
void AdsFacade::OnSeasonModeChanged(bool) {
    RefreshNextInterstitialLevel();
}

void AdsFacade::ReportFirstLaunch() {
    Analytics().LogEvent(kFirstLaunchEvent);
    Debug("Analytics: first launch");
}

void AdsFacade::ReportGameStart() {
    Analytics().LogEvent(kGameStartEvent);
    Debug("Analytics: game start");
    // Each game start therefore asks for DensityLevels further passes before the first
    // interstitial.
    RefreshNextInterstitialLevel();
}

void AdsFacade::ReportLevelStart(std::int32_t level) {
    std::int64_t money = DudirIvazidazi::Managers::FinanceManager::Instance().CurrentMoney();
    platform::EventParameters parameters;
    parameters.Set(kLevelKey, level).Set(kMoneyKey, money);
    Analytics().LogEvent(kLevelStartEvent, std::move(parameters));
    Debug("Analytics: level " + std::to_string(level) + " started with " + std::to_string(money) + " money");
    // At every level start, VIP or not.
    Mediation().ShowBanner(GetAdUnitId(AdUnitIdKind::BannerId));
}

void AdsFacade::ReportLevelEnd(std::int32_t level, bool won) {
    auto& finance = DudirIvazidazi::Managers::FinanceManager::Instance();
    // The level's money is added to the balance: 120 held and 30 from the level are reported as
    // 150.
    std::int64_t sum = finance.CurrentLevelMoney() + finance.CurrentMoney();
    std::string result = won ? kWonText : kLostText;
    platform::EventParameters parameters;
    parameters.Set(kResultKey, result).Set(kLevelKey, level).Set(kMoneyKey, sum);
    Analytics().LogEvent(kLevelEndEvent, std::move(parameters));
    Debug("Analytics: level " + std::to_string(level) + " ended with " + std::to_string(sum) +
          " money, result " + result + ".");
}

void AdsFacade::ReportStatPurchase(const std::string& name, bool viaAdvert, std::int64_t amount) {
    platform::EventParameters parameters;
    // The value is sent as text in both cases: "250" for a purchase of 250, or the advert marker
    // in place of the amount. The log line below shows the amount either way.
    parameters.Set(kValueKey, viaAdvert ? std::string(kViaAdvertMarker) : std::to_string(amount));
    Analytics().LogEvent(kStatPurchasePrefix + name, std::move(parameters));
    Debug("Analytics: stat " + name + " bought for " + std::to_string(amount));
}

void AdsFacade::LogMessage(const std::string& message) {
    Debug(kLogPrefix + message);
}

} // namespace net
