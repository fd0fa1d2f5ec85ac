#pragma once
// UIChestErrorScreen: the routed chest error screen (GetChestError). UpdateView with a start
// screen command shows the one popup of that command (a failed collection, a failed start of
// opening, too few berries to open at once) and hides the other two; another command shows
// none. Closing is left to the popups' own controls. Owned by its scene object; main thread only.

#include <vector>

#include "engine/object/Handle.h"
#include "ui/control/AUIScr.h"
#include "ui/kit/BaseComponent.h"

namespace meta::chests {

class UIChestErrorScreen final : public engine::ComponentOf<UIChestErrorScreen, ui::AUIScr> {
public:
    UIChestErrorScreen() = default;
    UIChestErrorScreen(const UIChestErrorScreen&) = default;

    // Set in content.
    engine::Handle<ui::BaseComponent> getChestErrorPopup;
    engine::Handle<ui::BaseComponent> openChestErrorPopup;
    engine::Handle<ui::BaseComponent> notHaveVeradivazePopup;

    ui::UIScrType ScrType() const override { return ui::UIScrType::GetChestError; }
    // [StartScreenCommand]; another first element raises engine::InvalidCastError once the
    // popups are hidden.
    void UpdateView(const ui::ObjectArray& data) override;
    void HideAllPopups();

    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    std::vector<engine::Handle<ui::BaseComponent>> popups;
};

} // namespace meta::chests
