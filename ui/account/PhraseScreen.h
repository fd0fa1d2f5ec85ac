#pragma once
// PhraseScreen: the new wallet's recovery phrase (the word grid with its copy button) and a
// continue button that asks for a confirmation in a dialog; the dialog's accept hides it and runs
// the accept action given by Init, its cancel only hides it. The screen itself stays on show; its
// caller hides it. Owned by its scene object; main thread only.

#include <functional>
#include <string>
#include <vector>

#include "engine/object/Handle.h"
#include "engine/ui/Button.h"
#include "ui/account/PhraseComponent.h"
#include "ui/kit/BaseComponent.h"

namespace ui::account {

class PhraseScreen final : public engine::ComponentOf<PhraseScreen, BaseComponent> {
public:
    PhraseScreen() = default;
    PhraseScreen(const PhraseScreen&) = default;

    // Set in content.
    engine::Handle<PhraseComponent> phraseComponent;
    engine::Handle<engine::Button> continueButton;
    engine::Handle<BaseComponent> dialogComponent;
    engine::Handle<engine::Button> acceptDialogButton;
    engine::Handle<engine::Button> cancelDialogButton;

    // Keeps the accept action, fills the grid and hides the dialog.
    void Init(const std::vector<std::string>& words, std::function<void()> callback);

    void OnContinueClick();
    void OnAcceptClick();
    void OnCancelClick();

    void OnEnable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override {
        visitor.Visit(phraseComponent);
        visitor.Visit(continueButton);
        visitor.Visit(dialogComponent);
        visitor.Visit(acceptDialogButton);
        visitor.Visit(cancelDialogButton);
    }

private:
    std::function<void()> m_onAccepted;
    bool m_bound = false;
};

} // namespace ui::account
