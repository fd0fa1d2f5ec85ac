/*
 * Sells the Power and Health upgrades through three buttons and keeps those buttons in step with
 * the player's money. Prices and the advert cooldown are computed from values that Init sets. A
 * click either spends money or takes an advert grant; both ways raise a counter in the player
 * record, save it, send one gain event per stat raised and redraw the buttons. Rewarded adverts
 * finish later, so their callbacks hold handles instead of pointers, and m_watches keeps the
 * listener ids until an outcome or OnDestroy removes them.
 */
#include "ui/stats/StatsPurchaserCtrl.h"

#include <cmath>
#include <memory>
#include <utility>

#include "catalog/DatabaseProvider.h"
#include "catalog/GameParamsDatabase.h"
#include "core/events/StreamEventType.h"
#include "core/observer/Pack.h"
#include "core/time/TimeService.h"
#include "core/utils/GameUtils.h"
#include "data/economy/EnergyManager.h"
#include "data/economy/FinanceManager.h"
#include "data/profile/Profile.h"
#include "data/spots/SpotNames.h"
#include "data/user/UserDataStore.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"
#include "net/ConnectionService.h"
#include "net/FirebaseRemoteConfigService.h"
#include "net/ServerTime.h"
#include "platform/ads/AdMediation.h"
#include "services/AdsFacade.h"

namespace ui {

namespace {

using DudirIvazidazi::Managers::FinanceManager;
using GameProgress = Services::Spots::SpotNames::Profile::GameProgress;
using run::StatKind;

// The report names, one per call site.
constexpr core::HiddenString kPowerBought = core::HiddenStrings::Hide("power_bought");
// The "granted" names mark upgrades given without showing an advert, the "rewarded" ones those
// given after a reward event. Both kinds are reported with byAdvert true and price 0.
constexpr core::HiddenString kPowerGranted = core::HiddenStrings::Hide("power_granted");
constexpr core::HiddenString kPowerRewarded = core::HiddenStrings::Hide("power_rewarded");
constexpr core::HiddenString kHealthBought = core::HiddenStrings::Hide("health_bought");
constexpr core::HiddenString kHealthGranted = core::HiddenStrings::Hide("health_granted");
constexpr core::HiddenString kHealthRewarded = core::HiddenStrings::Hide("health_rewarded");
constexpr core::HiddenString kBothPowerBought = core::HiddenStrings::Hide("both_power_bought");
constexpr core::HiddenString kBothHealthBought = core::HiddenStrings::Hide("both_health_bought");
constexpr core::HiddenString kBothPowerGranted = core::HiddenStrings::Hide("both_power_granted");
constexpr core::HiddenString kBothHealthGranted = core::HiddenStrings::Hide("both_health_granted");

// Past this many multiplications the price chain stops: only a damaged counter gets there, and
// a redraw must not stall on it.
constexpr std::int64_t kMaxPriceSteps = 10'000'000;

// Precondition: the store's Data is already set, since it is dereferenced here without a check.
DudirIvazidazi::PlayerData::UserData& PlayerRecord() {
    return *DudirIvazidazi::PlayerData::UserDataStore::Instance().Data;
}

void SavePlayerRecord() {
    DudirIvazidazi::PlayerData::UserDataStore::Instance().Save();
}

engine::PreferencesStore& PurchaserPrefs() {
    return engine::Engine::Require().System<engine::Application>().Preferences();
}

void ReportPurchase(const core::HiddenString& name, bool byAdvert, std::int64_t price) {
    net::AdsFacade::ReportStatPurchase(name.Text(), byAdvert, price);
}

// The enum type is tested before the value is read as a StreamEventType, so events built on
// another enum are ignored instead of being misread.
bool IsButtonClick(const Selvane::ERespond& respond) {
    return respond.EnumType().Is<Selvane::StreamEventType>() &&
           respond.Kind<Selvane::StreamEventType>() == Selvane::StreamEventType::Process_Start;
}

// Widens before adding so that a full counter stays put: 2147483647 + 1 is computed in 64 bits and
// clamped back to 2147483647.
std::int32_t OneMore(std::int32_t value) {
    return engine::Mathf::ClampToInt32(static_cast<std::int64_t>(value) + 1);
}

} // namespace

// m_watches is left out on purpose of ownership: the listener ids belong to the original, which
// removes them itself, so a copy starts with no watches.
StatsPurchaserCtrl::StatsPurchaserCtrl(const StatsPurchaserCtrl& other)
    : ComponentOf(other), _powerBtn(other._powerBtn), _healthBtn(other._healthBtn),
      _unifiedBtn(other._unifiedBtn), _buyStatsHint(other._buyStatsHint), _statCostAmpl(other._statCostAmpl),
      _statStartPrice(other._statStartPrice), _timeBetweenAds(other._timeBetweenAds) {}

void StatsPurchaserCtrl::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(_powerBtn);
    visitor.Visit(_healthBtn);
    visitor.Visit(_unifiedBtn);
    visitor.Visit(_buyStatsHint);
}

// Multiplies the start price by the amplifier once for each purchase after the first. With start
// price 100, amplifier 1.5 and 3 purchases there are two steps, 150 and then 225. With 0 or 1
// purchases the loop does not run and the start price stands. The product is rounded to float at
// every step, so a closed formula with std::pow could give slightly different prices.
std::int64_t StatsPurchaserCtrl::StatPrice(float startPrice, float amplifier, std::int32_t purchased) {
    float p = startPrice;
    const std::int64_t steps = std::min<std::int64_t>(static_cast<std::int64_t>(purchased) - 1, kMaxPriceSteps);
    for (std::int64_t i = 0; i < steps; ++i) {
        const float next = p * amplifier;
        if (next == p)
            break; // a fixed point (0, the amplifier 1, an infinity that keeps its sign)
        p = next;
        if (std::isnan(p) || std::isinf(p) || p == 0.0f) {
            // From here on only the sign can change, once per remaining step of a negative
            // amplifier.
            const std::int64_t remaining = steps - i - 1;
            // An odd number of sign changes is left over. If p becomes minus infinity at i = 4 of
            // 8 steps, 3 remain, so it ends as plus infinity and is capped below; with an even
            // remainder it would stay negative and give the fallback price.
            if (amplifier < 0.0f && remaining % 2 == 1)
                p = -p;
            break;
        }
    }
    // NaN needs its own test because every ordered comparison with it is false, so p <= 0 alone
    // would let it through to the rounding.
    if (std::isnan(p) || p <= 0.0f)
        return kFallbackPrice;
    // Capping before rounding also turns an infinite price into kPriceCap, so the conversion to
    // int64 gets a finite number.
    p = std::min(p, kPriceCap);
    return engine::Mathf::RoundToInt64(static_cast<double>(p));
}

void StatsPurchaserCtrl::Init(float statCostAmpl) {
    _statCostAmpl = statCostAmpl;
    const auto database =
        run::DatabaseProvider::Instance().GetDatabaseAs<run::GameParamsDatabase>(run::DatabaseKind::GameParams);
    if (database)
        _statStartPrice = static_cast<float>(database->Data().StatStartPrice);
    else
        engine::Log::Error("Stat purchaser: the game parameters are missing; prices use the fallback");
    _timeBetweenAds = net::FirebaseRemoteConfigService::Instance().GetDoubleValues(GameProgress::TimeBetweenWatchingAds);
    const bool season = PlayerRecord().Season_isSwitchedOn();
    for (const engine::Handle<UIStatBtn>* button : {&_powerBtn, &_healthBtn, &_unifiedBtn})
        if (UIStatBtn* target = button->Get())
            target->Init(season);
    // The redraw is put off to the end of the frame, and the routine holds a handle because the
    // controller may be gone by then. On an inactive object nothing is scheduled, and only the
    // hint is updated here.
    if (gameObject().activeSelf() && gameObject().activeInHierarchy()) {
        const engine::Handle<StatsPurchaserCtrl> self(this);
        StartRoutine(core::GameUtils::CallAtEndOfFrame([self] {
            if (StatsPurchaserCtrl* ctrl = self.Get())
                ctrl->RefreshButtons();
        }));
    }
    UpdateBuyStatsHint();
}

// Counts only the points bought with money, so upgrades granted by advert never raise the price.
// The level counts both: 3 bought and 2 granted give level 6, while the price has had two
// multiplications.
std::int64_t StatsPurchaserCtrl::GetStatPrice(StatKind stat) const {
    auto& record = PlayerRecord();
    const std::int32_t purchased =
        stat == StatKind::Power ? record.PowerPointsPurchased() : record.HealthPointsPurchased();
    return StatPrice(_statStartPrice, _statCostAmpl, purchased);
}

std::int32_t StatsPurchaserCtrl::GetStatLevel(StatKind stat) const {
    auto& record = PlayerRecord();
    const std::int64_t level = stat == StatKind::Power
                                   ? std::int64_t{record.PowerPointsPurchased()} + record.PowerPointsByAd()
                                   : std::int64_t{record.HealthPointsPurchased()} + record.HealthPointsByAd();
    // Levels start at 1 for a player with no points. The sum is built in 64 bits, so two large
    // counters cannot overflow before the clamp.
    return engine::Mathf::ClampToInt32(level + 1);
}

double StatsPurchaserCtrl::GetAdCooldownLeft() const {
    const double lastClaim = static_cast<double>(PurchaserPrefs().GetInt(GameProgress::LastClaimRewardAdTime, 0));
    const double now = Services::Time::TimeService::ConvertDateTimeToDouble(net::ServerTime::Instance().UtcNow());
    // Zero or less means the advert path is open. With an interval of 300, a last claim at 1000
    // and the time now 1200, 100 is left; from 1300 on the path is open. The interval, the stored
    // claim time and the converted server time must share one unit.
    return (_timeBetweenAds + lastClaim) - now;
}

void StatsPurchaserCtrl::UpdateBuyStatsHint() {
    engine::GameObject* hint = _buyStatsHint.Get();
    if (!hint)
        return;
    auto& record = PlayerRecord();
    // The first operand is widened, and since the sum runs left to right the other three counters
    // are added in 64 bits as well. The hint shows only while all of this adds up to 0.
    const std::int64_t total = std::int64_t{record.PowerPointsPurchased()} + record.PowerPointsByAd() +
                               record.HealthPointsPurchased() + record.HealthPointsByAd();
    hint->SetActive(total == 0 && gameObject().activeSelf());
}

// Departure: when the money is short for Power the Power button is sent to its advert state at
// the Power level, as the Health button is, instead of keeping a price it cannot pay.
void StatsPurchaserCtrl::RefreshButtons() {
    auto& finance = FinanceManager::Instance();
    const std::int64_t pricePower = GetStatPrice(StatKind::Power);
    const std::int64_t priceHealth = GetStatPrice(StatKind::Health);
    const std::int32_t powerLevel = GetStatLevel(StatKind::Power);
    UIStatBtn* power = _powerBtn.Get();
    UIStatBtn* unified = _unifiedBtn.Get();
    if (finance.CurrentMoney() >= pricePower) {
        if (power)
            power->SetPrice(pricePower, powerLevel);
        // The unified button follows the Power price and level alone, matching OnUnifiedButton,
        // which charges the Power price for both stats.
        if (unified)
            unified->SetPrice(pricePower, powerLevel);
    } else {
        if (power)
            power->SetAd(powerLevel);
        if (unified)
            unified->SetAd(powerLevel);
    }
    if (UIStatBtn* health = _healthBtn.Get()) {
        if (finance.CurrentMoney() >= priceHealth)
            health->SetPrice(priceHealth, GetStatLevel(StatKind::Health));
        else
            health->SetAd(GetStatLevel(StatKind::Health));
    }
    UpdateBuyStatsHint();
}

void StatsPurchaserCtrl::OnEnable() {
    const std::pair<engine::Handle<UIStatBtn>*, void (StatsPurchaserCtrl::*)(Selvane::Observable*,
                                                                             const Selvane::ERespond&)>
        bindings[] = {{&_powerBtn, &StatsPurchaserCtrl::OnPowerButton},
                      {&_healthBtn, &StatsPurchaserCtrl::OnHealthButton},
                      {&_unifiedBtn, &StatsPurchaserCtrl::OnUnifiedButton}};
    for (const auto& [button, handler] : bindings)
        Selvane::SetListening(*button, this, handler, Selvane::Listening::Start);
}

void StatsPurchaserCtrl::OnDisable() {
    // These pairs must match the ones in OnEnable. A pair left out here would keep its handler
    // listening while the controller is disabled.
    Selvane::SetListening(_powerBtn, this, &StatsPurchaserCtrl::OnPowerButton, Selvane::Listening::Stop);
    Selvane::SetListening(_healthBtn, this, &StatsPurchaserCtrl::OnHealthButton, Selvane::Listening::Stop);
    Selvane::SetListening(_unifiedBtn, this, &StatsPurchaserCtrl::OnUnifiedButton, Selvane::Listening::Stop);
}

// Covers only watches still open, as EndWatch has already taken out the finished ones. OnDisable
// does not touch them, so an advert can still pay out while the controller is disabled.
void StatsPurchaserCtrl::OnDestroy() {
    // A watch still waiting must not reach a controller that is gone.
    if (auto* mediation = engine().FindSystem<platform::AdMediation>())
        for (const std::uint64_t listener : m_watches)
            mediation->RemoveListener(listener);
    m_watches.clear();
}

const engine::Handle<UIStatBtn>& StatsPurchaserCtrl::Button(StatKind stat) const {
    return stat == StatKind::Power ? _powerBtn : _healthBtn;
}

void StatsPurchaserCtrl::OnPowerButton(Selvane::Observable*, const Selvane::ERespond& respond) {
    OnSingleStat(StatKind::Power, respond);
}

void StatsPurchaserCtrl::OnHealthButton(Selvane::Observable*, const Selvane::ERespond& respond) {
    OnSingleStat(StatKind::Health, respond);
}

// The event carries the stat and the item that came with the click, in that order; listeners have
// to read the pack the same way.
void StatsPurchaserCtrl::DispatchGain(StatKind stat, const engine::Boxed& item) {
    DispatchEvent(Selvane::ERespond(Selvane::StreamEventType::Process_End_Finish, Selvane::Pack::Of(stat, item)));
}

bool StatsPurchaserCtrl::BuySingleWithMoney(StatKind stat, std::int64_t price, const engine::Boxed& item) {
    // BuyItem can refuse, and then nothing has been changed, saved or reported.
    if (!FinanceManager::Instance().BuyItem(price))
        return false;
    auto& record = PlayerRecord();
    if (stat == StatKind::Power)
        record.SetPowerPointsPurchased(OneMore(record.PowerPointsPurchased()));
    else
        record.SetHealthPointsPurchased(OneMore(record.HealthPointsPurchased()));
    // Saved before the event goes out, so a listener that reads the record finds the new count.
    // The redraw follows with the next price, while the report uses the price passed in, which is
    // the one paid.
    SavePlayerRecord();
    DispatchGain(stat, item);
    RefreshButtons();
    ReportPurchase(stat == StatKind::Power ? kPowerBought : kHealthBought, false, price);
    return true;
}

// Buys without a click and never falls back to an advert. False means that the money was short or
// the purchase was refused.
bool StatsPurchaserCtrl::BuyWithMoneyIfAffordable(StatKind stat) {
    const std::int64_t price = GetStatPrice(stat);
    if (FinanceManager::Instance().CurrentMoney() < price)
        return false;
    // No click event supplies an item here, so it is taken from the stat's button; without a
    // button the handle stays empty and the purchase still goes ahead.
    engine::Handle<engine::GameObject> item;
    if (UIStatBtn* button = Button(stat).Get())
        item = button->_fxUpgrade_item;
    return BuySingleWithMoney(stat, price, engine::Boxed(item));
}

void StatsPurchaserCtrl::OnSingleStat(StatKind stat, const Selvane::ERespond& respond) {
    if (!IsButtonClick(respond))
        return;
    const engine::Boxed item = respond.Data();
    const std::int64_t price = GetStatPrice(stat);
    if (FinanceManager::Instance().CurrentMoney() >= price) {
        // The result is not used: a refused purchase ends the click and does not lead on to the
        // advert path.
        BuySingleWithMoney(stat, price, item);
        return;
    }
    const engine::Handle<UIStatBtn>& button = Button(stat);
    // With adverts switched off the upgrade is granted at once, without looking at the cooldown.
    if (!Project::Internal::PlayerData::Profile::Instance().EnableAds) {
        GrantByAd(stat, item);
        ReportPurchase(stat == StatKind::Power ? kPowerGranted : kHealthGranted, true, 0);
        return;
    }
    // Not a number counts as a closed advert path.
    if (!(GetAdCooldownLeft() <= 0.0)) {
        if (UIStatBtn* target = button.Get())
            target->ShowNoAd();
        return;
    }
    // The reward may arrive after the controller is gone, so the callback checks a handle. The
    // report sits inside that check, so it is sent only together with a grant.
    const engine::Handle<StatsPurchaserCtrl> self(this);
    WatchRewardedAdvert(button, stat == StatKind::Power ? kPowerPlacement : kHealthPlacement,
                        [self, stat, item] {
                            if (StatsPurchaserCtrl* ctrl = self.Get()) {
                                ctrl->GrantByAd(stat, item);
                                ReportPurchase(stat == StatKind::Power ? kPowerRewarded : kHealthRewarded, true, 0);
                            }
                        });
}

// Runs grant once a reward event arrives, and otherwise shows the no-advert notice on the button.
// The listener is registered only after TryShowRewarded reports that the advert was shown.
void StatsPurchaserCtrl::WatchRewardedAdvert(const engine::Handle<UIStatBtn>& button,
                                             const core::HiddenString& placement, Grant grant) {
    const engine::Handle<StatsPurchaserCtrl> self(this);
    net::AdsFacade::TryShowRewarded(placement.Text(), [self, button, grant](bool shown) {
        StatsPurchaserCtrl* ctrl = self.Get();
        if (!ctrl)
            return;
        if (!shown) {
            if (UIStatBtn* target = button.Get())
                target->ShowNoAd();
            return;
        }
        // The first of the three outcomes ends the watch: the others then reach nothing.
        auto listener = std::make_shared<std::uint64_t>(0);
        // AddListener returns the id only after the callbacks have been built, so they share a
        // cell that is filled in afterwards.
        const auto endWatch = [self, listener] {
            if (StatsPurchaserCtrl* owner = self.Get())
                owner->EndWatch(*listener);
        };
        const auto failed = [endWatch, button](const platform::AdEvent& event) {
            // Events of other advert formats reach this listener too; they must not end the watch
            // or touch the button.
            if (event.format != platform::AdFormat::Rewarded)
                return;
            endWatch();
            if (UIStatBtn* target = button.Get())
                target->ShowNoAd();
        };
        platform::AdCallbacks callbacks;
        // An advert hidden before its reward event counts as not rewarded. When the reward comes
        // first, its callback has already ended the watch, so the later hiding shows no notice.
        callbacks.hidden = failed;
        callbacks.displayFailed = failed;
        callbacks.rewardReceived = [endWatch, grant](const platform::AdEvent& event) {
            if (event.format != platform::AdFormat::Rewarded)
                return;
            endWatch();
            grant();
        };
        *listener = ctrl->engine().System<platform::AdMediation>().AddListener(std::move(callbacks));
        // Recorded so that OnDestroy can remove the listener if no outcome has arrived by then.
        ctrl->m_watches.push_back(*listener);
    });
}

void StatsPurchaserCtrl::EndWatch(std::uint64_t listener) {
    engine().System<platform::AdMediation>().RemoveListener(listener);
    std::erase(m_watches, listener);
}

// Raises the advert counter, which lifts the level but leaves the price unchanged.
void StatsPurchaserCtrl::GrantByAd(StatKind stat, const engine::Boxed& item) {
    auto& record = PlayerRecord();
    if (stat == StatKind::Power)
        record.SetPowerPointsByAd(OneMore(record.PowerPointsByAd()));
    else
        record.SetHealthPointsByAd(OneMore(record.HealthPointsByAd()));
    SavePlayerRecord();
    DispatchGain(stat, item);
    RefreshButtons();
}

void StatsPurchaserCtrl::GrantBothByAd(const engine::Boxed& item) {
    auto& record = PlayerRecord();
    record.SetPowerPointsByAd(OneMore(record.PowerPointsByAd()));
    record.SetHealthPointsByAd(OneMore(record.HealthPointsByAd()));
    SavePlayerRecord();
    // The cached backend statistics are raised by one as well, if there are any; the player record
    // is already saved either way.
    auto& statistics = net::ConnectionService::Instance().recentStatResponse;
    if (statistics && statistics->result)
        statistics->result->rewarded_score = OneMore(statistics->result->rewarded_score);
    DispatchGain(StatKind::Power, item);
    DispatchGain(StatKind::Health, item);
    RefreshButtons();
    // OnUnifiedButton reads this flag before giving a free pair, so while it is 1 the pair is not
    // given again.
    PurchaserPrefs().SetInt(GameProgress::StatsPurchasedByAd, 1);
    PurchaserPrefs().Save();
    // Counted as a watched advert although the free pair shows none, as the game always has.
    DudirIvazidazi::Managers::EnergyManager::Instance().IncAdWatched();
}

// One click raises both stats. It is paid for once, at the Power price, or else taken as the free
// pair, which shows no advert and checks no cooldown.
void StatsPurchaserCtrl::OnUnifiedButton(Selvane::Observable*, const Selvane::ERespond& respond) {
    if (!IsButtonClick(respond))
        return;
    const engine::Boxed item = respond.Data();
    const std::int64_t price = GetStatPrice(StatKind::Power);
    if (FinanceManager::Instance().CurrentMoney() >= price) {
        if (!FinanceManager::Instance().BuyItem(price))
            return;
        auto& record = PlayerRecord();
        record.SetPowerPointsPurchased(OneMore(record.PowerPointsPurchased()));
        record.SetHealthPointsPurchased(OneMore(record.HealthPointsPurchased()));
        SavePlayerRecord();
        DispatchGain(StatKind::Power, item);
        DispatchGain(StatKind::Health, item);
        RefreshButtons();
        // The single payment is reported under two names, each with the full price.
        ReportPurchase(kBothPowerBought, false, price);
        ReportPurchase(kBothHealthBought, false, price);
        return;
    }
    if (PurchaserPrefs().GetInt(GameProgress::StatsPurchasedByAd, 0) == 1) {
        if (UIStatBtn* button = _unifiedBtn.Get())
            button->ShowNoUpgradesAvailable();
        return;
    }
    GrantBothByAd(item);
    ReportPurchase(kBothPowerGranted, true, 0);
    ReportPurchase(kBothHealthGranted, true, 0);
}

} // namespace ui
