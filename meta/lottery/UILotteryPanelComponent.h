#pragma once
// UILotteryPanelComponent: the lottery panel of the start-to-play screen: prize pool, time left in
// the draw period (once a second while active), the progress bar with its threshold markers and
// the next threshold's description. In season mode each activation reads the configuration anew
// and hides the panel when the lottery is off or unreadable; UpdateView refreshes the progress
// only (the start-to-play screen calls it through ui::ILotteryPanel after a stat purchase). A press
// dispatches Global_PostData_UI [ShowLotteryTooltip] to its listeners. Owned by its scene object;
// main thread only.

#include <optional>
#include <string>
#include <vector>

#include "core/observer/EComponent.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "meta/lottery/LotteryWidgets.h"
#include "ui/screens/ScreenWidgets.h"

namespace engine {
class Slider;
class Text;
} // namespace engine

namespace ui {
class BaseComponent;
class ButtonComponent;
} // namespace ui

namespace meta {

class UILotteryPanelComponent final
    : public engine::ComponentOf<UILotteryPanelComponent, Selvane::EComponent>,
      public ui::ILotteryPanel {
public:
    static constexpr const char* kPrizePoolFormat = "{0} TRVK";

    UILotteryPanelComponent() = default;
    UILotteryPanelComponent(const UILotteryPanelComponent& other);

    // Set in content.
    engine::Handle<engine::Text> prizeCount;
    engine::Handle<engine::Text> timeLeft;
    engine::Handle<engine::Text> description;
    engine::Handle<ui::ButtonComponent> button;
    std::string timeLeftFormat = "{0}";
    engine::Handle<engine::Slider> slider;
    std::vector<engine::Handle<LotterySliderPointComponent>> points;
    engine::Handle<ui::BaseComponent> completedText;
    engine::Handle<ui::BaseComponent> adsIcon;

    const std::optional<LotteryConfig>& Config() const { return m_config; }
    bool TimerRunning() const { return m_timer.IsRunning(); }

    // In season mode: the progress part again, with the configuration of the last refresh.
    void UpdateView() override;
    void OnPanelClick();

    void OnEnable() override;
    void OnDisable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    void Refresh();
    void UpdateProgress();
    engine::Routine TimeLeftRoutine();

    std::optional<LotteryConfig> m_config;
    engine::RoutineHandle m_timer;
};

// The time-left text of a configuration now: the duration text of SecondsLeft in `format`.
std::string LotteryTimeLeftText(const LotteryConfig& config, const std::string& format);

} // namespace meta
