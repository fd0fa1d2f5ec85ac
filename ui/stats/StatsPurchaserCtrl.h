#pragma once
// StatsPurchaserCtrl: the controller behind the three upgrade buttons of the start-to-play screen
// (Power, Health, both). It prices the next point of a stat, takes the price from the money
// through the finance manager, and when the money is short offers a rewarded advert (Power or
// Health) or the free pair (both, once per run of the energy manager's flag). Every gain is
// counted in the player data and saved before its Process_End_Finish event
// (Pack [run::StatKind, engine::Handle<engine::GameObject> upgrade item]) goes to the listeners
// and before the buttons are redrawn. Button listeners live from enabling to disabling; an
// advert watch lives until the first of its advert's events and never outlives the controller.
// Owned by its scene object; main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "catalog/StatKind.h"
#include "core/observer/EComponent.h"
#include "core/utils/HiddenStrings.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "ui/screens/ScreenWidgets.h"
#include "ui/stats/UIStatBtn.h"

namespace ui {

class StatsPurchaserCtrl final : public engine::ComponentOf<StatsPurchaserCtrl, Selvane::EComponent>,
                                 public IStatsPurchaser {
public:
    // A price that the formula leaves at 0 or below (or not a number) becomes this.
    static constexpr std::int64_t kFallbackPrice = 10000;
    // The single-precision value nearest to 10^12: no price goes above it.
    static constexpr float kPriceCap = 999999995904.0f;

    static constexpr core::HiddenString kPowerPlacement = core::HiddenStrings::Hide("stat_power");
    static constexpr core::HiddenString kHealthPlacement = core::HiddenStrings::Hide("stat_health");

    StatsPurchaserCtrl() = default;
    // A copy has no advert watch of its own.
    StatsPurchaserCtrl(const StatsPurchaserCtrl& other);

    // Set in content.
    engine::Handle<UIStatBtn> _powerBtn;
    engine::Handle<UIStatBtn> _healthBtn;
    engine::Handle<UIStatBtn> _unifiedBtn;
    engine::Handle<engine::GameObject> _buyStatsHint;

    float _statCostAmpl = 1.0f;
    float _statStartPrice = 0.0f;
    double _timeBetweenAds = 0.0;

    // The price of the next point after `purchased` money purchases: the start price multiplied
    // by the amplifier once per purchase beyond the first, in single precision, capped, and
    // rounded half to even.
    static std::int64_t StatPrice(float startPrice, float amplifier, std::int32_t purchased);

    // Reads the start price and the advert spacing again, passes the season flag to the buttons
    // and, while the controller is active, redraws them at the end of the frame.
    void Init(float statCostAmpl) override;

    std::int64_t GetStatPrice(run::StatKind stat) const;
    std::int32_t GetStatLevel(run::StatKind stat) const;
    // Seconds until the advert path opens again; above 0 (or not a number) means closed.
    double GetAdCooldownLeft() const;
    void RefreshButtons();
    void UpdateBuyStatsHint();

    // The autopilot's purchase: buys one point of the stat with money when the money covers its
    // price, exactly as a click of its button would (saved, announced, buttons redrawn, reported),
    // and answers whether it bought. Never shows an advert.
    bool BuyWithMoneyIfAffordable(run::StatKind stat);

    // How many advert watches wait for their advert's outcome.
    std::size_t PendingAdWatches() const { return m_watches.size(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    using Grant = std::function<void()>;

    void OnPowerButton(Selvane::Observable* sender, const Selvane::ERespond& respond);
    void OnHealthButton(Selvane::Observable* sender, const Selvane::ERespond& respond);
    void OnUnifiedButton(Selvane::Observable* sender, const Selvane::ERespond& respond);
    void OnSingleStat(run::StatKind stat, const Selvane::ERespond& respond);
    bool BuySingleWithMoney(run::StatKind stat, std::int64_t price, const engine::Boxed& item);

    void GrantByAd(run::StatKind stat, const engine::Boxed& item);
    void GrantBothByAd(const engine::Boxed& item);
    void WatchRewardedAdvert(const engine::Handle<UIStatBtn>& button, const core::HiddenString& placement,
                             Grant grant);
    void EndWatch(std::uint64_t listener);

    void DispatchGain(run::StatKind stat, const engine::Boxed& item);
    const engine::Handle<UIStatBtn>& Button(run::StatKind stat) const;

    // Ad-mediation listeners of the watches still waiting.
    std::vector<std::uint64_t> m_watches;
};

} // namespace ui
