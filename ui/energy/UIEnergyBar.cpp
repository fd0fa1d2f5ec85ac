/*
 * Shows the energy on a slider and a title, and asks for the purchase pop-up when the energy has
 * run out. The title has two writers that split the work by amount: ShowEnergy writes the count
 * from 1 upwards, and OnCooldownUpdated writes the countdown at zero. Both a refused run and a
 * press on the bar end in RequestBuyEnergy. The manager handle is set in OnEnable before anything
 * reads it and cleared in OnDisable.
 */
#include "ui/energy/UIEnergyBar.h"

#include "core/events/StreamEventType.h"
#include "core/observer/Pack.h"
#include "data/user/UserDataStore.h"
#include "engine/core/Listener.h"
#include "presentation/SoundManager.h"
#include "ui/control/StartScreenCommand.h"
#include "ui/energy/EnergyTexts.h"

namespace ui {

namespace {

using DudirIvazidazi::Managers::EnergyManager;

} // namespace

void UIEnergyBar::OnEnable() {
    EnergyManager& energy = EnergyManager::Instance();
    // Stored before ShowEnergy runs, because that method takes the maximum from this handle.
    m_energy = &energy;
    ShowEnergy(energy.CurrentEnergy());
    energy.EnergyUpdated.Add(engine::MakeListener(this, &UIEnergyBar::OnEnergyUpdated));
    energy.CooldownUpdated.Add(engine::MakeListener(this, &UIEnergyBar::OnCooldownUpdated));
    energy.RequestRunFailedByEnergy.Add(engine::MakeListener(this, &UIEnergyBar::OnRunFailedByEnergy));
    if (ButtonComponent* press = button.Get())
        if (engine::Button* target = press->button.Get())
            target->onClick().AddListener(this, &UIEnergyBar::OnBarClick);
    // With no energy ShowEnergy leaves the title alone, so the countdown is written here instead
    // of waiting for the next event.
    if (energy.CurrentEnergy() < 1)
        OnCooldownUpdated(energy.CooldownTimeLeft());
}

void UIEnergyBar::OnDisable() {
    if (EnergyManager* energy = m_energy.Get()) {
        energy->EnergyUpdated.Remove(engine::MakeListener(this, &UIEnergyBar::OnEnergyUpdated));
        energy->CooldownUpdated.Remove(engine::MakeListener(this, &UIEnergyBar::OnCooldownUpdated));
        energy->RequestRunFailedByEnergy.Remove(engine::MakeListener(this, &UIEnergyBar::OnRunFailedByEnergy));
    }
    m_energy = nullptr;
    if (ButtonComponent* press = button.Get())
        if (engine::Button* target = press->button.Get())
            target->onClick().RemoveListener(this, &UIEnergyBar::OnBarClick);
}

void UIEnergyBar::ShowEnergy(std::int32_t energy) {
    const EnergyManager* manager = m_energy.Get();
    // Without a manager the constant maximum stands in, so the slider can still be computed.
    const std::int32_t maxEnergy = manager ? manager->MaxEnergy() : EnergyManager::kMaxEnergy;
    // The value is the filled fraction: 3 of a maximum of 10 sets about 0.3, and zero energy
    // empties the bar.
    if (engine::Slider* slider = barSlider.Get())
        slider->SetValue((1.0f / static_cast<float>(maxEnergy)) * static_cast<float>(energy));
    // At zero the title belongs to the countdown, and writing "0/10" here would overwrite it.
    if (energy < 1)
        return;
    if (TextComponent* text = title.Get())
        text->SetText(EnergyTexts::Count(energy, maxEnergy));
}

void UIEnergyBar::OnEnergyUpdated(std::int32_t energy) {
    ShowEnergy(energy);
}

void UIEnergyBar::OnCooldownUpdated(std::int32_t secondsLeft) {
    const EnergyManager* manager = m_energy.Get();
    // Cooldown events that come while some energy is left are ignored, so they do not replace the
    // count.
    if (!manager || manager->CurrentEnergy() > 0)
        return;
    if (TextComponent* text = title.Get())
        text->SetText(EnergyTexts::Countdown(secondsLeft));
}

// A refused run asks for the pop-up directly, without the season and energy checks that a press on
// the bar goes through.
void UIEnergyBar::OnRunFailedByEnergy() {
    RequestBuyEnergy();
}

void UIEnergyBar::OnBarClick() {
    const EnergyManager* manager = m_energy.Get();
    // A press counts only in season mode with no energy left; otherwise it is ignored without a
    // sound.
    if (!manager || !DudirIvazidazi::PlayerData::UserDataStore::Instance().Data->Season_isSwitchedOn() ||
        manager->CurrentEnergy() >= 1)
        return;
    presentation::SoundManager::Instance().PlaySound(presentation::SoundCue::ButtonPress);
    RequestBuyEnergy();
}

void UIEnergyBar::RequestBuyEnergy() {
    // The request goes out on this component's own channel, not the global stream, so it reaches
    // only those listening to the bar.
    DispatchEvent(Selvane::ERespond(Selvane::StreamEventType::Global_PostData_UI,
                                    Selvane::Pack::Of(StartScreenCommand::ShowBuyEnergyPopup)));
}

} // namespace ui
