#pragma once
// UIBuyEnergyScreen: the routed screen (BuyEnergy) on which the player refills run energy for
// berries in season mode. Opened while the backend allows no purchase, it closes at once and
// opens the game-suggestion screen instead, as its close button does. A buy press shows the
// processing overlay with a turning spinner and sends one refill through the energy manager;
// presses while that refill runs are ignored, and either outcome closes the screen (the outcome
// itself shows on the energy bar or in the refusal pop-ups). It listens to its buttons and the
// cooldown only while open; an answer that comes after the screen is gone does nothing. Owned by
// its scene object; main thread only.

#include <cstdint>
#include <string>

#include "core/utils/HiddenStrings.h"
#include "data/economy/EnergyManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/object/Transform.h"
#include "ui/control/AUIScr.h"
#include "ui/kit/ButtonComponent.h"
#include "ui/kit/TextButtonComponent.h"
#include "ui/kit/TextComponent.h"

namespace ui {

class UIBuyEnergyScreen final : public engine::ComponentOf<UIBuyEnergyScreen, AUIScr> {
public:
    static constexpr core::HiddenString kFullEnergyText = core::HiddenStrings::Hide("Energy is full");
    // One whole turn of the spinner per request.
    static constexpr float kSpinSeconds = 3.0f;

    UIBuyEnergyScreen() = default;
    UIBuyEnergyScreen(const UIBuyEnergyScreen& other)
        : ComponentOf(other), closeButton(other.closeButton), buyButton(other.buyButton),
          description(other.description), processing_Object(other.processing_Object),
          loading_Object(other.loading_Object), enabledBuyEnergyTextFormat(other.enabledBuyEnergyTextFormat) {}

    // Set in content.
    engine::Handle<ButtonComponent> closeButton;
    engine::Handle<TextButtonComponent> buyButton;
    engine::Handle<TextComponent> description;
    engine::Handle<engine::GameObject> processing_Object;
    engine::Handle<engine::Transform> loading_Object;
    std::string enabledBuyEnergyTextFormat;

    UIScrType ScrType() const override { return UIScrType::BuyEnergy; }
    // Arguments are ignored.
    void UpdateView(const ObjectArray& data) override;

    bool IsRequesting() const { return m_requesting; }

    void OnEnable() override;
    void OnDisable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override {
        visitor.Visit(closeButton);
        visitor.Visit(buyButton);
        visitor.Visit(description);
        visitor.Visit(processing_Object);
        visitor.Visit(loading_Object);
    }

private:
    // False when buying is not allowed: the screen has then handed over to the game suggestion.
    bool CheckBuyAllowed();
    void OnCooldownUpdated(std::int32_t secondsLeft);
    void OnBuyClick();
    void OnCloseClick();
    void OnRefillEnded();
    void ListenToCooldown(bool listen);

    bool m_requesting = false;
    engine::Handle<DudirIvazidazi::Managers::EnergyManager> m_energy;
};

// EnergyRefillErrorComponent: shows its pop-up when the backend refuses a refill for time. It
// listens while enabled (exactly once) and hides the pop-up when disabled. Owned by its scene
// object; main thread only.
class EnergyRefillErrorComponent final : public engine::ComponentOf<EnergyRefillErrorComponent, BaseComponent> {
public:
    EnergyRefillErrorComponent() = default;
    EnergyRefillErrorComponent(const EnergyRefillErrorComponent& other) : ComponentOf(other), popup(other.popup) {}

    // Set in content.
    engine::Handle<BaseComponent> popup;

    void OnEnable() override;
    void OnDisable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override { visitor.Visit(popup); }

private:
    void OnRefillFailedByTime();

    engine::Handle<DudirIvazidazi::Managers::EnergyManager> m_energy;
};

} // namespace ui
