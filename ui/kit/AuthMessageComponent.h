#pragma once
// AuthMessageComponent: a message panel with a close button (calls the callback given to Init)
// and a copy button (copies the shown message to the system clipboard). The click handlers are
// attached when the component starts; ShowMessage and SetInteractable act at once, also before.
// Never give it a secret to show: the copy button hands the text to every app. Owned by its
// scene object; main thread only.

#include <functional>
#include <string>

#include "engine/object/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/kit/BaseComponent.h"

namespace ui {

class AuthMessageComponent final : public engine::ComponentOf<AuthMessageComponent, BaseComponent> {
public:
    AuthMessageComponent() = default;
    // A copy has no close callback.
    AuthMessageComponent(const AuthMessageComponent& other)
        : ComponentOf(other), description(other.description), closeButton(other.closeButton),
          copyButton(other.copyButton) {}

    // Set in content.
    engine::Handle<engine::Text> description;
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Button> copyButton;

    // Replaces any earlier callback.
    void Init(std::function<void()> onClose) { m_onClose = std::move(onClose); }
    AuthMessageComponent& ShowMessage(std::string message);
    // The close button's interactable flag; the copy button is not affected.
    void SetInteractable(bool interactable);

    void Start() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    void OnCloseClick();
    void OnCopyClick();

    std::function<void()> m_onClose;
};

} // namespace ui
