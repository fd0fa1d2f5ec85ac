/*
 * Picks one popup by the command in data: UpdateView rebuilds the popup list from the three
 * content handles, hides them all and then shows the chosen one. The list is only a derived copy
 * of those handles.
 */
#include "meta/chests/ui/UIChestErrorScreen.h"

#include "engine/core/Boxed.h"
#include "ui/control/StartScreenCommand.h"

namespace meta::chests {

void UIChestErrorScreen::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(getChestErrorPopup);
    visitor.Visit(openChestErrorPopup);
    visitor.Visit(notHaveVeradivazePopup);
    // Drops the copies so that no stale one remains if the visitor changes the handles above;
    // until the next UpdateView, HideAllPopups then has nothing to hide.
    popups.clear();
}

void UIChestErrorScreen::HideAllPopups() {
    for (const auto& popup : popups)
        if (ui::BaseComponent* shown = popup.Get())
            shown->Hide();
}

void UIChestErrorScreen::UpdateView(const ui::ObjectArray& data) {
    AUIScr::UpdateView({});
    popups = {getChestErrorPopup, openChestErrorPopup, notHaveVeradivazePopup};
    HideAllPopups();
    using ui::StartScreenCommand;
    engine::Handle<ui::BaseComponent> chosen;
    switch (engine::As<StartScreenCommand>(data.at(0))) {
    case StartScreenCommand::ShowGetChestErrorPopup:
        chosen = getChestErrorPopup;
        break;
    case StartScreenCommand::ShowOpenChestErrorPopup:
        chosen = openChestErrorPopup;
        break;
    case StartScreenCommand::ShowNotHaveVeradivazePopup:
        chosen = notHaveVeradivazePopup;
        break;
    default:
        break;
    }
    if (ui::BaseComponent* popup = chosen.Get())
        popup->Show();
}

} // namespace meta::chests
