/*
 * Shows a panel when the energy manager reports a refill that failed for berries, and hides it on
 * a button press. OnEnable connects the buttons and the manager's event, and OnDisable undoes
 * both. The handler and Close only switch objects on and off, so the component itself goes on
 * listening after the panel closes.
 */
#include "ui/energy/NotEnoughPopup.h"

#include "data/user/UserDataStore.h"
#include "engine/core/Listener.h"
#include "presentation/SoundManager.h"

namespace ui {

namespace {

void SetPopupPartActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* target = object.Get())
        target->SetActive(active);
}

} // namespace

void NotEnoughPopup::OnEnable() {
    for (const engine::Handle<engine::Button>* button : {&closeButton, &devGetEnergyButton})
        if (engine::Button* target = button->Get())
            target->onClick().AddListener(this, &NotEnoughPopup::Close);
    auto& energy = DudirIvazidazi::Managers::EnergyManager::Instance();
    m_energy = &energy;
    energy.RefillFailedByBerries.Add(engine::MakeListener(this, &NotEnoughPopup::OnRefillFailedByBerries));
}

void NotEnoughPopup::OnDisable() {
    for (const engine::Handle<engine::Button>* button : {&closeButton, &devGetEnergyButton})
        if (engine::Button* target = button->Get())
            target->onClick().RemoveAllListeners();
    // The removal goes through the handle stored in OnEnable, so it reaches the manager that was
    // subscribed to and is skipped if that one is gone.
    if (auto* energy = m_energy.Get())
        energy->RefillFailedByBerries.Remove(engine::MakeListener(this, &NotEnoughPopup::OnRefillFailedByBerries));
    m_energy = nullptr;
}

// The season flag is read at each failure, so the header follows the mode at that moment; exactly
// one of the two is switched on.
void NotEnoughPopup::OnRefillFailedByBerries() {
    const bool season = DudirIvazidazi::PlayerData::UserDataStore::Instance().Data->Season_isSwitchedOn();
    SetPopupPartActive(panel, true);
    SetPopupPartActive(headerLoggedOut, !season);
    SetPopupPartActive(headerLoggedIn, season);
}

void NotEnoughPopup::Close() {
    presentation::SoundManager::Instance().PlaySound(presentation::SoundCue::ButtonPress);
    // The other header keeps its state under the hidden panel; the next failure sets both again.
    SetPopupPartActive(headerLoggedIn, false);
    SetPopupPartActive(panel, false);
}

} // namespace ui
