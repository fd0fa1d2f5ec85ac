#pragma once
// UIStatBtn: one upgrade button of the start-to-play screen. It shows the price of the next point
// (price state) or an advert cover (advert state), a level title, the season gem in season mode,
// and two short-lived covers (no advert available, no upgrade left). It keeps no game rule: the
// stat purchaser tells it what to show, and a click dispatches Process_Start with the button's
// upgrade item (engine::Handle<engine::GameObject>) to its listeners, unless the no-advert cover
// is up. UnifiedUIStatBtn, the both-stats button, also writes the two level labels. Owned by its
// scene object; its states live as long as it does; main thread only.

#include <cstdint>
#include <memory>

#include "core/observer/EComponent.h"
#include "core/state/ABaseState.h"
#include "core/utils/HiddenStrings.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/kit/BaseComponent.h"
#include "ui/kit/LoadingComponent.h"
#include "ui/stats/StatBtnState.h"

namespace ui {

class UIStatBtn : public engine::ComponentOf<UIStatBtn, Selvane::EComponent>,
                  public Selvane::IStateObject<IStatBtnState> {
public:
    static constexpr core::HiddenString kPriceLevelPrefix = core::HiddenStrings::Hide("Lvl ");
    static constexpr core::HiddenString kAdLevelPrefix = core::HiddenStrings::Hide("Lvl ");
    // How long a cover stays up, in seconds of game time.
    static constexpr float kCoverSeconds = 1.0f;

    UIStatBtn() = default;
    // A copy has no states yet: its first Init builds them.
    UIStatBtn(const UIStatBtn& other);
    ~UIStatBtn() override;

    // Set in content; all but _button must be present.
    engine::Handle<engine::Text> _tField;
    engine::Handle<engine::Text> _lvlTitle_tField;
    engine::Handle<engine::GameObject> _adCover;
    engine::Handle<engine::GameObject> _noAdCover;
    engine::Handle<engine::GameObject> _seasonGemGO;
    engine::Handle<engine::GameObject> _fxUpgrade_item;
    engine::Handle<BaseComponent> noUpgradesAvailable;
    engine::Handle<LoadingComponent> loading;
    // Taken from the button's own object on enable when not set.
    engine::Handle<engine::Button> _button;

    IStatBtnState* CurrentState() const override { return m_current; }
    void SetCurrentState(IStatBtnState* state) override { m_current = state; }
    IStatBtnState* PreviousState() const override { return m_previous; }
    void SetPreviousState(IStatBtnState* state) override { m_previous = state; }

    // The gem follows the flag on every call; the first call builds the states and enters the
    // price state with the price -1.
    void Init(bool seasonMode);
    // The title from the level, then the price (or the advert) on the current state, if any.
    virtual void SetPrice(std::int64_t price, std::int32_t level);
    virtual void SetAd(std::int32_t level);
    // Each cover comes down one second after its own call.
    void ShowNoAd();
    void ShowNoUpgradesAvailable();

    // Used by the states.
    void WritePrice(std::int64_t price);
    void SetAdCover(bool active);

    void OnEnable() override;
    void OnDisable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

protected:
    void OnClicked();

private:
    void WriteTitle(const core::HiddenString& prefix, std::int32_t level);
    void HideNoAdCover();
    void HideNoUpgradesAvailable();

    std::unique_ptr<StatBtnPriceState> m_priceState;
    std::unique_ptr<StatBtnAdState> m_adState;
    IStatBtnState* m_current = nullptr;
    IStatBtnState* m_previous = nullptr;
};

class UnifiedUIStatBtn final : public engine::ComponentOf<UnifiedUIStatBtn, UIStatBtn> {
public:
    UnifiedUIStatBtn() = default;
    UnifiedUIStatBtn(const UnifiedUIStatBtn&) = default;

    // Set in content.
    engine::Handle<engine::Text> attackLevel;
    engine::Handle<engine::Text> healthLevel;

    void SetPrice(std::int64_t price, std::int32_t level) override;
    void SetAd(std::int32_t level) override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    // Both labels from the Power counters: 10 per point from two points on, else 10.
    void UpdateLevels();
};

} // namespace ui
