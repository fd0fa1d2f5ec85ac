/*
 * Carries out what the purchaser tells an upgrade button to show, and turns its clicks into
 * events. SetPrice and SetAd write the title themselves and pass the rest to the current state,
 * which draws through WritePrice and SetAdCover. Init has to come first, because without a current
 * state neither the price nor the advert is shown. The no-advert cover and the no-upgrades notice
 * go up at once and come down by a timed routine or at the next enabling.
 */
#include "ui/stats/UIStatBtn.h"

#include <string>

#include "core/utils/GameUtils.h"
#include "data/user/UserDataStore.h"
#include "engine/math/Mathf.h"
#include "core/events/StreamEventType.h"

namespace ui {

namespace {

void SetButtonPartActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* target = object.Get())
        target->SetActive(active);
}

// Starts the action after the cover time on `owner`; an inactive button starts nothing (its next
// enabling takes the covers down anyway).
void AfterCoverTime(UIStatBtn& owner, void (UIStatBtn::*action)()) {
    if (!owner.gameObject().activeInHierarchy())
        return;
    const engine::Handle<UIStatBtn> self(owner);
    owner.StartRoutine(core::GameUtils::CallAfterSeconds(UIStatBtn::kCoverSeconds, [self, action] {
        if (UIStatBtn* button = self.Get())
            (button->*action)();
    }));
}

} // namespace

// m_current and m_previous point at states built around the source button, so taking them over
// would make calls on the copy redraw the source.
UIStatBtn::UIStatBtn(const UIStatBtn& other)
    : ComponentOf(other), _tField(other._tField), _lvlTitle_tField(other._lvlTitle_tField),
      _adCover(other._adCover), _noAdCover(other._noAdCover), _seasonGemGO(other._seasonGemGO),
      _fxUpgrade_item(other._fxUpgrade_item), noUpgradesAvailable(other.noUpgradesAvailable),
      loading(other.loading), _button(other._button) {}

UIStatBtn::~UIStatBtn() = default;

void UIStatBtn::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(_tField);
    visitor.Visit(_lvlTitle_tField);
    visitor.Visit(_adCover);
    visitor.Visit(_noAdCover);
    visitor.Visit(_seasonGemGO);
    visitor.Visit(_fxUpgrade_item);
    visitor.Visit(noUpgradesAvailable);
    visitor.Visit(loading);
    visitor.Visit(_button);
}

void UIStatBtn::Init(bool seasonMode) {
    SetButtonPartActive(_seasonGemGO, seasonMode);
    // Building the states again would destroy the ones m_current points to, so a later call ends
    // after the gem.
    if (CurrentState())
        return;
    m_priceState = std::make_unique<StatBtnPriceState>(*this);
    m_adState = std::make_unique<StatBtnAdState>(*this);
    m_priceState->SetAvailableStates({m_adState.get()});
    m_adState->SetAvailableStates({m_priceState.get()});
    // SetCurrentState merely stores the pointer, so the state still has to be entered by the
    // Enable call that follows.
    SetCurrentState(m_priceState.get());
    m_priceState->Enable(Selvane::Pack::Of(std::int64_t{-1}));
}

void UIStatBtn::SetPrice(std::int64_t price, std::int32_t level) {
    WriteTitle(kPriceLevelPrefix, level);
    if (IStatBtnState* state = CurrentState())
        state->ShowPrice(price);
}

void UIStatBtn::SetAd(std::int32_t level) {
    WriteTitle(kAdLevelPrefix, level);
    if (IStatBtnState* state = CurrentState())
        state->ShowAd();
}

void UIStatBtn::WriteTitle(const core::HiddenString& prefix, std::int32_t level) {
    // The title counts one lower than the level: level 5 shows 4. Subtracting in 64 bits keeps the
    // lowest int32 level from overflowing before the clamp.
    const std::int64_t shown = static_cast<std::int64_t>(level) - 1;
    if (engine::Text* title = _lvlTitle_tField.Get())
        title->SetText(prefix.Text() + std::to_string(engine::Mathf::ClampToInt32(shown)));
}

void UIStatBtn::WritePrice(std::int64_t price) {
    if (engine::Text* text = _tField.Get())
        text->SetText(core::GameUtils::AbbreviateNumber(static_cast<float>(price)));
}

void UIStatBtn::SetAdCover(bool active) {
    SetButtonPartActive(_adCover, active);
}

void UIStatBtn::ShowNoAd() {
    SetButtonPartActive(_noAdCover, true);
    AfterCoverTime(*this, &UIStatBtn::HideNoAdCover);
}

void UIStatBtn::ShowNoUpgradesAvailable() {
    if (BaseComponent* notice = noUpgradesAvailable.Get())
        notice->Show();
    AfterCoverTime(*this, &UIStatBtn::HideNoUpgradesAvailable);
}

void UIStatBtn::HideNoAdCover() {
    SetButtonPartActive(_noAdCover, false);
}

void UIStatBtn::HideNoUpgradesAvailable() {
    if (BaseComponent* notice = noUpgradesAvailable.Get())
        notice->Hide();
}

void UIStatBtn::OnEnable() {
    SetButtonPartActive(_fxUpgrade_item, false);
    if (!_button.Get())
        _button = gameObject().GetComponent<engine::Button>();
    if (engine::Button* button = _button.Get())
        button->onClick().AddListener(this, &UIStatBtn::OnClicked);
    // A cover whose timed routine was cut short by deactivation would otherwise stay up, and
    // OnClicked would go on ignoring clicks.
    SetButtonPartActive(_noAdCover, false);
    if (BaseComponent* notice = noUpgradesAvailable.Get())
        notice->Hide();
    if (LoadingComponent* spinner = loading.Get())
        spinner->Hide();
}

void UIStatBtn::OnDisable() {
    if (engine::Button* button = _button.Get())
        button->onClick().RemoveAllListeners();
}

void UIStatBtn::OnClicked() {
    const engine::GameObject* cover = _noAdCover.Get();
    // The advert cover is not checked: a click must still go out while it is up, since that click
    // is what asks for the advert.
    if (cover && cover->activeSelf())
        return;
    DispatchEvent(Selvane::ERespond(Selvane::StreamEventType::Process_Start, engine::Boxed(_fxUpgrade_item)));
}

void UnifiedUIStatBtn::VisitHandles(engine::HandleVisitor& visitor) {
    // This override replaces the base version, so without this call the inherited handles would go
    // unvisited.
    UIStatBtn::VisitHandles(visitor);
    visitor.Visit(attackLevel);
    visitor.Visit(healthLevel);
}

void UnifiedUIStatBtn::SetPrice(std::int64_t price, std::int32_t level) {
    UIStatBtn::SetPrice(price, level);
    UpdateLevels();
}

void UnifiedUIStatBtn::SetAd(std::int32_t level) {
    UIStatBtn::SetAd(level);
    UpdateLevels();
}

void UnifiedUIStatBtn::UpdateLevels() {
    auto& record = *DudirIvazidazi::PlayerData::UserDataStore::Instance().Data;
    // Adding and multiplying in 64 bits keeps large counters from overflowing before the clamp.
    // With 3 points bought and 2 by advert the labels show 50; with 1 or 0 points they show 10.
    const std::int64_t n =
        static_cast<std::int64_t>(record.PowerPointsPurchased()) + record.PowerPointsByAd();
    const std::string shown = std::to_string(engine::Mathf::ClampToInt32(n >= 2 ? 10 * n : 10));
    if (engine::Text* label = attackLevel.Get())
        label->SetText(shown);
    if (engine::Text* label = healthLevel.Get())
        label->SetText(shown);
}

} // namespace ui
