#pragma once
// The pieces the lottery views are made of: LotterySliderPointComponent (one threshold marker on
// a progress bar, placed along it and shown reached or not), LotteryPrizeComponent (one row of the
// prize table) and ShowLotteryPoints, which both views use to lay their markers out for a
// progress. Owned by their scene objects; main thread only.

#include <string>
#include <vector>

#include "engine/object/Handle.h"
#include "net/LotteryConfig.h"
#include "ui/kit/TextComponent.h"

namespace engine {
class RectTransform;
}

namespace meta {

// The lottery's terms and progress are read below the views, where the sign-in screens read them
// too.
using net::HeldRewardedScore;
using net::LotteryConfig;
using net::LotteryProgress;
using net::LotteryReward;

class LotterySliderPointComponent final
    : public engine::ComponentOf<LotterySliderPointComponent, ui::TextComponent> {
public:
    LotterySliderPointComponent() = default;
    LotterySliderPointComponent(const LotterySliderPointComponent& other) = default;

    // Set in content.
    engine::Handle<engine::RectTransform> rect;
    engine::Handle<ui::BaseComponent> uncompletedState;
    engine::Handle<ui::BaseComponent> completedState;

    // Shows the threshold and places the marker at `position` (0 start of the bar, 1 its end).
    void Init(float position, std::int32_t threshold);
    void Place(float position);
    void SetCompleted(bool completed);

    void VisitHandles(engine::HandleVisitor& visitor) override;
};

class LotteryPrizeComponent final : public engine::ComponentOf<LotteryPrizeComponent, ui::BaseComponent> {
public:
    static constexpr const char* kPrizeFormat = "{0} TRVK";
    static constexpr const char* kPluralSuffix = " places";

    LotteryPrizeComponent() = default;
    LotteryPrizeComponent(const LotteryPrizeComponent& other) = default;

    // Set in content.
    engine::Handle<ui::TextComponent> place;
    engine::Handle<ui::TextComponent> prize;
    std::string placeFormat = "{0}";

    void Init(const LotteryReward& reward);

    void VisitHandles(engine::HandleVisitor& visitor) override;
};

// Shows every marker while not completed and hides them all once completed; then gives marker i
// threshold i (markers beyond the thresholds keep what they showed, thresholds beyond the
// markers get none). Empty marker entries are skipped.
void ShowLotteryPoints(const std::vector<engine::Handle<LotterySliderPointComponent>>& markers,
                       const LotteryConfig& config, const LotteryProgress& progress);

// A format of the views' own (never a remote text) applied to one argument, or the format itself
// when it cannot be applied.
std::string ApplyViewFormat(const std::string& format, const std::string& argument);

} // namespace meta
