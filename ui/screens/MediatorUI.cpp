/*
 * Forwards the block calls to the update screen while it exists, and switches the HUD both ways
 * through one helper, SetHudEnabled.
 */
#include "ui/screens/MediatorUI.h"

namespace ui {

void MediatorUI::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(requiredUpdateScreen);
    for (auto& component : otherHUDComponents)
        visitor.Visit(component);
}

void MediatorUI::ShowRequiredBlockScreen(std::string url) {
    if (RequiredUpdateScreen* screen = requiredUpdateScreen.Get())
        screen->Show(std::move(url));
}

void MediatorUI::HideRequiredBlockScreen() {
    if (RequiredUpdateScreen* screen = requiredUpdateScreen.Get())
        screen->Hide();
}

void MediatorUI::ShowHUD() {
    SetHudEnabled(true);
}

void MediatorUI::HideHUD() {
    SetHudEnabled(false);
}

void MediatorUI::SetHudEnabled(bool enabled) {
    // A copy of the list: a behaviour's enable hook may change the HUD.
    const std::vector<engine::Handle<engine::Component>> components = otherHUDComponents;
    // Handles are resolved one at a time, just before use, so a component destroyed by an earlier
    // one's enable or disable hook is skipped.
    for (const auto& handle : components)
        if (engine::Component* component = handle.Get())
            component->SetEnabled(enabled);
}

} // namespace ui
