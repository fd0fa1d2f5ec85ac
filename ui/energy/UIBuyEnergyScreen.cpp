/*
 * Runs the energy purchase screen and a small component that shows a pop-up on a refusal for time.
 * UpdateView opens the purchase flow: it checks that buying is allowed, then subscribes to the
 * cooldown and shows the time left. OnBuyClick starts one refill, whose outcome comes back through
 * OnRefillEnded and closes the screen. The flag m_requesting spans that interval, and m_energy
 * remembers which manager holds the cooldown subscription.
 */
#include "ui/energy/UIBuyEnergyScreen.h"

#include "core/events/GameStream.h"
#include "core/events/StreamEventType.h"
#include "core/observer/Pack.h"
#include "engine/core/Listener.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "presentation/SoundManager.h"
#include "ui/energy/EnergyTexts.h"

namespace ui {

namespace {

using DudirIvazidazi::Managers::EnergyManager;

void OpenGameSuggestion() {
    Selvane::GameStream<Selvane::StreamEventType>::DispatchEvent(Selvane::StreamEventType::Global_PostData_UI,
                                                                 Selvane::Pack::Of(UIScrType::GameSuggestion));
}

// Folds two possible gaps, no component and no button inside it, into one nullptr for the callers
// to test.
engine::Button* PressOf(const ButtonComponent* component) {
    return component ? component->button.Get() : nullptr;
}

} // namespace

void UIBuyEnergyScreen::OnEnable() {
    if (engine::Button* close = PressOf(closeButton.Get()))
        close->onClick().AddListener(this, &UIBuyEnergyScreen::OnCloseClick);
    if (engine::Button* buy = PressOf(buyButton.Get()))
        buy->onClick().AddListener(this, &UIBuyEnergyScreen::OnBuyClick);
}

void UIBuyEnergyScreen::OnDisable() {
    if (engine::Button* close = PressOf(closeButton.Get()))
        close->onClick().RemoveListener(this, &UIBuyEnergyScreen::OnCloseClick);
    if (engine::Button* buy = PressOf(buyButton.Get()))
        buy->onClick().RemoveListener(this, &UIBuyEnergyScreen::OnBuyClick);
    // The cooldown subscription is made in UpdateView, not in OnEnable, but it has to end here
    // with the button listeners.
    ListenToCooldown(false);
}

void UIBuyEnergyScreen::ListenToCooldown(bool listen) {
    const auto handler = engine::MakeListener(this, &UIBuyEnergyScreen::OnCooldownUpdated);
    // Dropping the earlier subscription first means that repeated UpdateView calls on an open
    // screen leave one handler, not several.
    if (EnergyManager* previous = m_energy.Get())
        previous->CooldownUpdated.Remove(handler);
    m_energy = nullptr;
    if (!listen)
        return;
    EnergyManager& energy = EnergyManager::Instance();
    energy.CooldownUpdated.Add(handler);
    m_energy = &energy;
}

void UIBuyEnergyScreen::UpdateView(const ObjectArray& data) {
    AUIScr::UpdateView(data);
    if (!CheckBuyAllowed())
        return;
    ListenToCooldown(true);
    EnergyManager& energy = EnergyManager::Instance();
    // Shows the wait at once instead of leaving the old text until the next cooldown event. With
    // full energy the description is left to that event.
    if (energy.CurrentEnergy() < energy.MaxEnergy())
        OnCooldownUpdated(energy.CooldownTimeLeft());
}

bool UIBuyEnergyScreen::CheckBuyAllowed() {
    const bool allowed = EnergyManager::Instance().IsAllowToBuyEnergy();
    if (TextButtonComponent* buy = buyButton.Get()) {
        if (engine::Button* press = buy->button.Get())
            press->SetInteractable(allowed);
        // The label is written only when buying is allowed; otherwise it keeps its text, as the
        // screen closes below.
        if (allowed && buy->text.Get())
            buy->SetText(enabledBuyEnergyTextFormat);
    }
    if (allowed)
        return true;
    gameObject().SetActive(false);
    OpenGameSuggestion();
    return false;
}

void UIBuyEnergyScreen::OnCooldownUpdated(std::int32_t secondsLeft) {
    TextComponent* text = description.Get();
    if (!text)
        return;
    EnergyManager& energy = EnergyManager::Instance();
    // The energy is read afresh on each event, so a full store replaces the countdown whatever
    // secondsLeft says.
    if (energy.CurrentEnergy() >= energy.MaxEnergy())
        text->SetText(kFullEnergyText.Text());
    else
        text->SetText(EnergyTexts::Countdown(secondsLeft));
}

// Departure: a press while a refill runs sends nothing, so one purchase never pays twice.
void UIBuyEnergyScreen::OnBuyClick() {
    if (m_requesting)
        return;
    presentation::SoundManager::Instance().PlaySound(presentation::SoundCue::ButtonPress);
    if (engine::GameObject* overlay = processing_Object.Get())
        overlay->SetActive(true);
    if (engine::Transform* spinner = loading_Object.Get()) {
        // The last turn was paused where it stopped: the new one starts from there.
        engine::TweenSystem::Of(engine()).Kill(engine::TweenId(*spinner));
        // An angle of -360 degrees is the same orientation as 0, so the turn needs a mode that
        // goes beyond a full circle to be seen at all.
        engine::TweenLocalEulerAngles(*spinner, engine::Vector3(0.0f, 0.0f, -360.0f), kSpinSeconds,
                                      engine::RotateMode::Beyond360);
    }
    // Set before the request goes out: if the answer came inside the call, setting it afterwards
    // would leave it true and block later presses.
    m_requesting = true;
    // The callback holds a handle instead of this, because the answer may arrive after the screen
    // is destroyed; Get then gives nullptr and nothing runs.
    const engine::Handle<UIBuyEnergyScreen> self(this);
    const auto ended = [self] {
        if (UIBuyEnergyScreen* screen = self.Get())
            screen->OnRefillEnded();
    };
    // Success and failure share one callback, since the screen reacts to both in the same way.
    EnergyManager::Instance().RequestRefillEnergy(ended, ended);
}

void UIBuyEnergyScreen::OnRefillEnded() {
    m_requesting = false;
    if (engine::GameObject* overlay = processing_Object.Get())
        overlay->SetActive(false);
    // Pausing keeps the spinner at its current angle; the next purchase kills this tween before it
    // starts another.
    if (engine::Transform* spinner = loading_Object.Get())
        engine::TweenSystem::Of(engine()).Pause(engine::TweenId(*spinner));
    // Closes without opening the game suggestion, unlike the close button and a disallowed
    // purchase.
    gameObject().SetActive(false);
}

void UIBuyEnergyScreen::OnCloseClick() {
    gameObject().SetActive(false);
    OpenGameSuggestion();
}

void EnergyRefillErrorComponent::OnEnable() {
    const auto handler = engine::MakeListener(this, &EnergyRefillErrorComponent::OnRefillFailedByTime);
    EnergyManager& energy = EnergyManager::Instance();
    // Removing before adding keeps a single subscription even if this runs twice without OnDisable
    // in between.
    energy.RefillFailedByTime.Remove(handler);
    energy.RefillFailedByTime.Add(handler);
    m_energy = &energy;
}

void EnergyRefillErrorComponent::OnDisable() {
    if (EnergyManager* energy = m_energy.Get())
        energy->RefillFailedByTime.Remove(engine::MakeListener(this, &EnergyRefillErrorComponent::OnRefillFailedByTime));
    m_energy = nullptr;
    // Once disabled, the component no longer manages the pop-up, so one still showing is hidden
    // now.
    if (BaseComponent* shown = popup.Get())
        shown->Hide();
}

void EnergyRefillErrorComponent::OnRefillFailedByTime() {
    if (BaseComponent* shown = popup.Get())
        shown->Show();
}

} // namespace ui
