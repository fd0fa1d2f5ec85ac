#pragma once
// UILotteryInfoScreen: the lottery's routed info screen (LotteryInfo): prize pool, number of
// prizes, largest prize, the prize table, the progress bar and the time left (once a second while
// open), with buttons to the results and withdrawal pages (web addresses only) and a close button.
// Each opening reads the configuration anew; prize rows and their separators are made once and
// reused, rows beyond the current table are hidden with their separators. Owned by its scene
// object; main thread only.

#include <optional>
#include <string>
#include <vector>

#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "meta/lottery/LotteryWidgets.h"
#include "ui/control/AUIScr.h"

namespace engine {
class GameObject;
class Slider;
class Text;
class Transform;
} // namespace engine

namespace ui {
class BaseComponent;
class ButtonComponent;
} // namespace ui

namespace meta {

class UILotteryInfoScreen final : public engine::ComponentOf<UILotteryInfoScreen, ui::AUIScr> {
public:
    static constexpr const char* kPrizePoolFormat = "{0} TRVK";
    static constexpr const char* kMaxPrizeFormat = "up to {0} TRVK";

    UILotteryInfoScreen() = default;
    UILotteryInfoScreen(const UILotteryInfoScreen& other);

    // Set in content.
    engine::Handle<ui::ButtonComponent> close;
    engine::Handle<engine::Text> prizePool;
    engine::Handle<engine::Text> maxPrize;
    engine::Handle<engine::Text> timeLeft;
    std::string timeLeftFormat = "{0}";
    engine::Handle<engine::Text> totalPrizes;
    std::string totalPrizesFormat = "{0}";
    engine::Handle<engine::Slider> slider;
    std::vector<engine::Handle<LotterySliderPointComponent>> points;
    engine::Handle<ui::BaseComponent> completedText;
    engine::Handle<ui::BaseComponent> adsIcon;
    engine::Handle<ui::ButtonComponent> grabButton;
    engine::Handle<ui::ButtonComponent> resultsButton;
    // Inactive prototypes, copied under the container.
    engine::Handle<LotteryPrizeComponent> lotteryPrizeComponent;
    engine::Handle<engine::GameObject> line;
    engine::Handle<engine::Transform> container;

    ui::UIScrType ScrType() const override { return ui::UIScrType::LotteryInfo; }
    const std::optional<LotteryConfig>& Config() const { return m_config; }
    const std::vector<engine::Handle<LotteryPrizeComponent>>& PrizeComponents() const {
        return m_prizeComponents;
    }
    const std::vector<engine::Handle<engine::GameObject>>& Separators() const { return m_separators; }
    bool TimerRunning() const { return m_timer.IsRunning(); }

    void OnCloseClick();
    void OnGrabClick();
    void OnResultsClick();

    void OnEnable() override;
    void OnDisable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    void Refresh();
    void UpdatePrizes();
    engine::Routine TimeLeftRoutine();

    std::optional<LotteryConfig> m_config;
    std::vector<engine::Handle<LotteryPrizeComponent>> m_prizeComponents;
    // m_separators[i] stands before row i + 1.
    std::vector<engine::Handle<engine::GameObject>> m_separators;
    engine::RoutineHandle m_timer;
};

} // namespace meta
