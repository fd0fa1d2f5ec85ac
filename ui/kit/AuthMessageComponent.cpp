/*
 * Wires the panel's two buttons to member handlers and passes the message straight to the label;
 * the component keeps no copy of the text.
 */
#include "ui/kit/AuthMessageComponent.h"

#include "engine/app/Application.h"
#include "engine/loop/Engine.h"

namespace ui {

void AuthMessageComponent::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(description);
    visitor.Visit(closeButton);
    visitor.Visit(copyButton);
}

void AuthMessageComponent::Start() {
    closeButton->onClick().AddListener(this, &AuthMessageComponent::OnCloseClick);
    copyButton->onClick().AddListener(this, &AuthMessageComponent::OnCopyClick);
}

AuthMessageComponent& AuthMessageComponent::ShowMessage(std::string message) {
    description->SetText(std::move(message));
    return *this;
}

void AuthMessageComponent::SetInteractable(bool interactable) {
    closeButton->SetInteractable(interactable);
}

// Does nothing while no callback has been given to Init.
void AuthMessageComponent::OnCloseClick() {
    if (m_onClose)
        m_onClose();
}

// Reads the label at the moment of the press, so the clipboard gets whatever text it holds then.
void AuthMessageComponent::OnCopyClick() {
    engine().System<engine::Application>().clipboard().SetText(description->text());
}

} // namespace ui
