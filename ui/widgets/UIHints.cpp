/*
 * Opens and closes two overlays and opens one web page, driven by clicks on five buttons. Enabling
 * binds each button to its member function through a local table, and disabling clears the same
 * five buttons, so both lists have to name the same handles. The click handlers keep no state of
 * their own.
 */
#include "ui/widgets/UIHints.h"

#include "ui/UrlGuard.h"

namespace ui {

void UIHints::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(topBarHintScreen);
    visitor.Visit(topBarHintButton);
    visitor.Visit(topBarHintScreenCloseButton);
    visitor.Visit(walletHintScreen);
    visitor.Visit(walletHintButton);
    visitor.Visit(walletHintScreenCloseButton);
    visitor.Visit(knowledgeBaseUrlButton);
}

void UIHints::OnEnable() {
    // A new button needs a row here and an entry in OnDisable; with only the row, its handler
    // would stay after disabling and be added again at the next enabling.
    const struct {
        engine::Handle<engine::Button>& button;
        void (UIHints::*onClick)();
    } bindings[] = {
        {topBarHintButton, &UIHints::OpenTopBarHint},
        {topBarHintScreenCloseButton, &UIHints::CloseTopBarHint},
        {walletHintButton, &UIHints::OpenWalletHint},
        {walletHintScreenCloseButton, &UIHints::CloseWalletHint},
        {knowledgeBaseUrlButton, &UIHints::OpenKnowledgeBase},
    };
    // A button that is not there is skipped and the others are still bound.
    for (const auto& binding : bindings)
        if (engine::Button* button = binding.button.Get())
            button->onClick().AddListener(this, binding.onClick);
}

void UIHints::OnDisable() {
    for (auto* handle : {&topBarHintButton, &topBarHintScreenCloseButton, &walletHintButton,
                         &walletHintScreenCloseButton, &knowledgeBaseUrlButton})
        if (engine::Button* button = handle->Get())
            button->onClick().RemoveAllListeners();
}

namespace {
// Does nothing when the overlay's object is not there.
void SetOverlay(const engine::Handle<engine::GameObject>& overlay, bool open) {
    if (engine::GameObject* object = overlay.Get())
        object->SetActive(open);
}
} // namespace

void UIHints::OpenTopBarHint() {
    SetOverlay(topBarHintScreen, true);
}
void UIHints::CloseTopBarHint() {
    SetOverlay(topBarHintScreen, false);
}
void UIHints::OpenWalletHint() {
    SetOverlay(walletHintScreen, true);
}
void UIHints::CloseWalletHint() {
    SetOverlay(walletHintScreen, false);
}

void UIHints::OpenKnowledgeBase() {
    UrlGuard::OpenWebUrl(knowledgeBaseUrl, "knowledge-base link");
}

} // namespace ui
