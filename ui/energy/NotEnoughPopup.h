#pragma once
// NotEnoughPopup: tells the player that an energy refill failed for want of berries. Its own
// object stays enabled so that it keeps listening to the energy manager's RefillFailedByBerries;
// only its panel is shown (with the header of the current mode) and hidden by either button.
// Owned by its scene object; main thread only.

#include "data/economy/EnergyManager.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/ui/Button.h"

namespace ui {

class NotEnoughPopup final : public engine::ComponentOf<NotEnoughPopup> {
public:
    NotEnoughPopup() = default;
    NotEnoughPopup(const NotEnoughPopup& other)
        : ComponentOf(other), panel(other.panel), closeButton(other.closeButton),
          devGetEnergyButton(other.devGetEnergyButton), headerLoggedIn(other.headerLoggedIn),
          headerLoggedOut(other.headerLoggedOut) {}

    // Set in content.
    engine::Handle<engine::GameObject> panel;
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Button> devGetEnergyButton;
    engine::Handle<engine::GameObject> headerLoggedIn;
    engine::Handle<engine::GameObject> headerLoggedOut;

    void OnEnable() override;
    // Removes every listener code has added to the two buttons; those set in content stay.
    void OnDisable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override {
        visitor.Visit(panel);
        visitor.Visit(closeButton);
        visitor.Visit(devGetEnergyButton);
        visitor.Visit(headerLoggedIn);
        visitor.Visit(headerLoggedOut);
    }

private:
    void OnRefillFailedByBerries();
    void Close();

    engine::Handle<DudirIvazidazi::Managers::EnergyManager> m_energy;
};

} // namespace ui
