/*
 * Toggles a blocking overlay and sends its button press to UrlGuard; Show only stores the link,
 * which is read at the click, so a later Show replaces the target.
 */
#include "ui/screens/RequiredUpdateScreen.h"

#include "ui/UrlGuard.h"

namespace ui {

void RequiredUpdateScreen::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(root);
    visitor.Visit(updateButton);
}

void RequiredUpdateScreen::OnEnable() {
    if (engine::Button* button = updateButton.Get()) {
        // Clearing before adding keeps a single binding however often the component is enabled
        // again.
        button->onClick().RemoveAllListeners();
        button->onClick().AddListener(this, &RequiredUpdateScreen::OnUpdateClick);
    }
}

void RequiredUpdateScreen::OnDisable() {
    if (engine::Button* button = updateButton.Get())
        button->onClick().RemoveAllListeners();
}

void RequiredUpdateScreen::Show(std::string url) {
    storeLink = std::move(url);
    if (engine::GameObject* block = root.Get())
        block->SetActive(true);
}

void RequiredUpdateScreen::Hide() {
    if (engine::GameObject* block = root.Get())
        block->SetActive(false);
}

void RequiredUpdateScreen::OnUpdateClick() {
    UrlGuard::Open(engine(), storeLink, LinkKind::Store);
}

} // namespace ui
