#pragma once
// WinStreak: the win screen's win-streak bar (value = streak x 0.2) with an info button that shows
// a hint tooltip in place of the footer and a close button that turns them back. The tooltip is
// hidden whenever the bar is enabled. Owned by its UI object; main thread only.

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "ui/kit/BaseComponent.h"

namespace run {

class WinStreak final : public engine::ComponentOf<WinStreak, ui::BaseComponent> {
public:
    WinStreak() = default;
    WinStreak(const WinStreak& other) = default;

    struct Parts {
        engine::Slider* slider = nullptr;
        engine::Button* infoButton = nullptr;
        engine::Button* closeButton = nullptr;
        ui::BaseComponent* hintTooltip = nullptr;
        ui::BaseComponent* footerContent = nullptr;
    };
    void SetParts(const Parts& parts);

    engine::Slider* Bar() const { return m_slider.Get(); }
    ui::BaseComponent* HintTooltip() const { return m_hintTooltip.Get(); }
    ui::BaseComponent* FooterContent() const { return m_footerContent.Get(); }
    engine::Button* InfoButton() const { return m_infoButton.Get(); }
    engine::Button* CloseButton() const { return m_closeButton.Get(); }

    void SetValue(float value);

    void OnEnable() override;
    void Start() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    void OnInfo();
    void OnClose();

    engine::Handle<engine::Slider> m_slider;
    engine::Handle<engine::Button> m_infoButton;
    engine::Handle<engine::Button> m_closeButton;
    engine::Handle<ui::BaseComponent> m_hintTooltip;
    engine::Handle<ui::BaseComponent> m_footerContent;
};

} // namespace run
