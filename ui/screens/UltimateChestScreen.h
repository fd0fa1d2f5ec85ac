#pragma once
// UltimateChestScreen: the two-page announcement of the ultimate chest in a season win. The run's
// phase controller activates the screen's object and shows a page with a close callback; both
// pages show the remote number of bosses needed ("max_boss_death_count", halves to even). The
// button (listened to while the screen is enabled) hides the screen and runs the callback of the
// page shown last; the callback stays stored, so a later Hide runs it again. Owned by its scene
// object; main thread only.

#include <functional>

#include "core/observer/EComponent.h"
#include "engine/object/Handle.h"
#include "ui/kit/ButtonComponent.h"
#include "ui/kit/TextComponent.h"

namespace ui {

class UltimateChestScreen final : public engine::ComponentOf<UltimateChestScreen, Selvane::EComponent> {
public:
    UltimateChestScreen() = default;
    // A copy keeps no callback.
    UltimateChestScreen(const UltimateChestScreen& other)
        : ComponentOf(other), button(other.button), page1(other.page1), page2(other.page2) {}

    // Set in content.
    engine::Handle<ButtonComponent> button;
    engine::Handle<TextComponent> page1;
    engine::Handle<TextComponent> page2;

    // Neither page activates the screen's own object: the caller does that first.
    void ShowPage1(std::function<void()> onClose);
    void ShowPage2(std::function<void()> onClose);
    // Deactivates the screen's object, then runs the stored callback when there is one.
    void Hide();

    void OnEnable() override;
    void OnDisable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    void Refresh(std::function<void()> onClose);
    void OnCloseClick();

    std::function<void()> m_onClose;
};

} // namespace ui
