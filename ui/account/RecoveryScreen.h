#pragma once
// RecoveryScreen: the settings' page that shows the stored recovery phrase again (the word grid
// with its copy button) and a back button, which hides the page, runs the back action and plays
// the cue. Owned by its scene object; main thread only.

#include <functional>
#include <string>
#include <vector>

#include "engine/object/Handle.h"
#include "ui/account/PhraseComponent.h"
#include "ui/kit/BaseComponent.h"
#include "ui/kit/ButtonComponent.h"

namespace ui::account {

class RecoveryScreen final : public engine::ComponentOf<RecoveryScreen, BaseComponent> {
public:
    RecoveryScreen() = default;
    RecoveryScreen(const RecoveryScreen&) = default;

    // Set in content.
    engine::Handle<PhraseComponent> phraseComponent;
    engine::Handle<ButtonComponent> backButton;

    RecoveryScreen& Init(const std::vector<std::string>& words, std::function<void()> onBack);
    void OnBackClick();

    void OnEnable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override {
        visitor.Visit(phraseComponent);
        visitor.Visit(backButton);
    }

private:
    std::function<void()> m_onBack;
    bool m_bound = false;
};

} // namespace ui::account
