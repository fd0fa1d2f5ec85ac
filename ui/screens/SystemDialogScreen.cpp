/*
 * Fills a message box from a request and runs the request's action when a close button is pressed.
 * Start binds the buttons, UpdateView replaces the texts and the stored action together, and
 * OnCloseClick uses that action.
 */
#include "ui/screens/SystemDialogScreen.h"

#include "core/observer/Pack.h"
#include "engine/object/GameObject.h"

namespace ui {

void SystemDialogScreen::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(titleComponent);
    visitor.Visit(descriptionComponent);
    for (auto& button : closeButtons)
        visitor.Visit(button);
}

void SystemDialogScreen::Start() {
    for (const auto& handle : closeButtons) {
        if (engine::Button* button = handle.Get()) {
            button->onClick().RemoveAllListeners();
            button->onClick().AddListener(this, &SystemDialogScreen::OnCloseClick);
        }
    }
}

void SystemDialogScreen::UpdateView(const ObjectArray& data) {
    AUIScr::UpdateView(data);
    const auto& request = engine::As<Selvane::Pack>(data.at(0)).At<SystemDialogRequest>(0);
    ShowLine(titleComponent.Get(), request.title);
    ShowLine(descriptionComponent.Get(), request.description);
    m_onClose = request.onClose;
}

void SystemDialogScreen::ShowLine(TextComponent* line, const std::optional<std::string>& text) {
    if (!line)
        return;
    // An absent text and an empty one are treated alike, and the line's old text stays behind
    // while hidden.
    if (!text || text->empty()) {
        line->Hide();
        return;
    }
    line->SetText(*text);
    line->Show();
}

void SystemDialogScreen::OnCloseClick() {
    // The action stays stored: it may run again if the dialog is shown without a new request.
    if (m_onClose) {
        // The call runs on a local copy, because the action may bring in a new request that
        // overwrites m_onClose while it is still executing.
        const std::function<void()> action = m_onClose;
        action();
    }
    gameObject().SetActive(false);
}

} // namespace ui
