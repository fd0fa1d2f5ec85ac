/*
 * Connects one reward display to two hosts, a routed screen and an embedded component. Both feed a
 * chest to Open and stop the totals when disabled, but the screen closes by deactivating its
 * object and the component by hiding itself.
 */
#include "meta/chests/ui/UIChestRewardScreen.h"

#include "core/observer/Pack.h"
#include "engine/core/Boxed.h"

namespace meta::chests {

void UIChestRewardScreen::UpdateView(const ui::ObjectArray& data) {
    // The base gets an empty array and runs before the unpacking, so the payload is read here
    // alone.
    AUIScr::UpdateView({});
    const auto& pack = engine::As<Selvane::Pack>(data.at(0));
    Open(pack.At<Chest>(0));
}

void UIChestRewardScreen::OnEnable() {
    if (engine::Button* pressed = button.Get())
        pressed->onClick().AddListener(this, &UIChestRewardScreen::OnPressed);
}

void UIChestRewardScreen::OnDisable() {
    if (engine::Button* pressed = button.Get())
        pressed->onClick().RemoveListener(this, &UIChestRewardScreen::OnPressed);
    StopTotals();
}

void UIChestRewardScreen::Close() {
    gameObject().SetActive(false);
}

void ChestRewardScr::Awake() {
    if (engine::Button* pressed = button.Get()) {
        pressed->onClick().RemoveListener(this, &ChestRewardScr::OnPressed);
        pressed->onClick().AddListener(this, &ChestRewardScr::OnPressed);
    }
}

void ChestRewardScr::Start() {
    Awake();
}

void ChestRewardScr::Show(const Chest& shown) {
    ui::BaseComponent::Show();
    Open(shown);
}

void ChestRewardScr::OnDisable() {
    // The button stays wired, since Awake does not run again on a later enable.
    StopTotals();
}

void ChestRewardScr::Close() {
    Hide();
}

} // namespace meta::chests
