#pragma once
// Interstitial: a view that shows a countdown text before an interstitial advert. ShowInfo puts
// the text into _countDown (set up in the scene); nothing in the game calls it, a scene binds it
// to a control or an animation. A missing text element leaves nothing to show and is ignored.
// Main thread only.

#include <string>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/ui/Text.h"

namespace ui {

class Interstitial final : public engine::ComponentOf<Interstitial> {
public:
    Interstitial() = default;
    Interstitial(const Interstitial&) = default;

    // Set in content.
    engine::Handle<engine::Text> _countDown;

    void ShowInfo(const std::string& text) {
        if (engine::Text* countDown = _countDown.Get())
            countDown->SetText(text);
    }

    void VisitHandles(engine::HandleVisitor& visitor) override { visitor.Visit(_countDown); }
};

} // namespace ui
