#pragma once
// UIEnergyBar: the run energy on the start screen: a fill bar of energy against the maximum, the
// count while energy is left, the countdown to the next unit when none is. In season mode a press
// with no energy, or a run refused for lack of energy, asks its observer (the start screen) for
// the buy-energy screen: a Global_PostData_UI respond whose Pack is [ShowBuyEnergyPopup]. It keeps
// no state; it listens to the energy manager and its button only while enabled. Owned by its
// scene object; main thread only.

#include <cstdint>

#include "core/observer/EComponent.h"
#include "data/economy/EnergyManager.h"
#include "engine/object/Handle.h"
#include "engine/ui/Slider.h"
#include "ui/kit/ButtonComponent.h"
#include "ui/kit/TextComponent.h"

namespace ui {

class UIEnergyBar final : public engine::ComponentOf<UIEnergyBar, Selvane::EComponent> {
public:
    UIEnergyBar() = default;
    UIEnergyBar(const UIEnergyBar& other)
        : ComponentOf(other), button(other.button), title(other.title), barSlider(other.barSlider) {}

    // Set in content; the slider's range is 0 to 1.
    engine::Handle<ButtonComponent> button;
    engine::Handle<TextComponent> title;
    engine::Handle<engine::Slider> barSlider;

    void OnEnable() override;
    void OnDisable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override {
        visitor.Visit(button);
        visitor.Visit(title);
        visitor.Visit(barSlider);
    }

private:
    void ShowEnergy(std::int32_t energy);
    void OnEnergyUpdated(std::int32_t energy);
    void OnCooldownUpdated(std::int32_t secondsLeft);
    void OnRunFailedByEnergy();
    void OnBarClick();
    void RequestBuyEnergy();

    // The manager listened to since enabling.
    engine::Handle<DudirIvazidazi::Managers::EnergyManager> m_energy;
};

} // namespace ui
