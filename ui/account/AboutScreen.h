#pragma once
// AboutScreen: the wallet's explanation page with one continue button, which runs the continue
// action given by Init (or by the wallet container), when one is set, and plays the button cue.
// Owned by its scene object; main thread only.

#include <functional>

#include "engine/object/Handle.h"
#include "engine/ui/Button.h"
#include "ui/kit/BaseComponent.h"

namespace ui::account {

class AboutScreen final : public engine::ComponentOf<AboutScreen, BaseComponent> {
public:
    AboutScreen() = default;
    AboutScreen(const AboutScreen&) = default;

    // Set in content.
    engine::Handle<engine::Button> continueButton;

    void Init(std::function<void()> callback) { m_onContinue = std::move(callback); }
    void OnContinueClick();

    void OnEnable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override { visitor.Visit(continueButton); }

private:
    std::function<void()> m_onContinue;
    bool m_bound = false;
};

} // namespace ui::account
