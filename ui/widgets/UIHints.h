#pragma once
// UIHints: the two explanation overlays of a screen (top bar, wallet), each with an open and a
// close button, and a button that opens the knowledge-base page in the browser. Enabling adds one
// click handler to each of the five buttons; disabling removes every code handler from all five,
// also ones other code added. The knowledge-base address is a setting (content) and goes through
// the address check like every other link. Owned by its scene object; main thread only.

#include <string>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/ui/Button.h"

namespace ui {

class UIHints final : public engine::ComponentOf<UIHints> {
public:
    UIHints() = default;
    UIHints(const UIHints&) = default;

    // Set in content.
    engine::Handle<engine::GameObject> topBarHintScreen;
    engine::Handle<engine::Button> topBarHintButton;
    engine::Handle<engine::Button> topBarHintScreenCloseButton;
    engine::Handle<engine::GameObject> walletHintScreen;
    engine::Handle<engine::Button> walletHintButton;
    engine::Handle<engine::Button> walletHintScreenCloseButton;
    engine::Handle<engine::Button> knowledgeBaseUrlButton;
    // The knowledge-base page about the pending token.
    std::string knowledgeBaseUrl;

    void OnEnable() override;
    void OnDisable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    void OpenTopBarHint();
    void CloseTopBarHint();
    void OpenWalletHint();
    void CloseWalletHint();
    void OpenKnowledgeBase();
};

} // namespace ui
