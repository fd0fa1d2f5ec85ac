/*
 * Draws the threshold markers of a progress bar and the rows of a prize table. ShowLotteryPoints
 * drives the markers: it sets their visibility, then pairs them by index with the configuration's
 * thresholds and the progress's positions and reached flags, which Init and SetCompleted turn into
 * text, layout and look. A prize row fills its own two labels through ApplyViewFormat.
 */
#include "meta/lottery/LotteryWidgets.h"

#include "engine/object/GameObject.h"
#include "engine/text/Format.h"
#include "engine/text/Invariant.h"
#include "engine/ui/RectTransform.h"

namespace meta {

void LotterySliderPointComponent::VisitHandles(engine::HandleVisitor& visitor) {
    // This override replaces the base's, so the inherited handles are visited only through this
    // call.
    TextComponent::VisitHandles(visitor);
    visitor.Visit(rect);
    visitor.Visit(uncompletedState);
    visitor.Visit(completedState);
}

void LotterySliderPointComponent::Init(float position, std::int32_t threshold) {
    if (text)
        SetText(engine::Invariant::ToText(threshold));
    Place(position);
}

void LotterySliderPointComponent::Place(float position) {
    engine::RectTransform* placed = rect.Get();
    if (!placed)
        return;
    // Equal x anchors pin the marker to one point along the bar, while y from 0 to 1 ties it to
    // the bar's full height.
    placed->SetAnchors(engine::Vector2(position, 0.0f), engine::Vector2(position, 1.0f));
    // The pivot moves from the marker's centre at the start to its right edge at the end: position
    // 0 gives 0.5, 0.5 gives 0.75 and 1 gives 1. A marker at the far end therefore does not stick
    // out past the bar.
    placed->SetPivot(engine::Vector2(0.5f + 0.5f * position, 0.5f));
    placed->SetAnchoredPosition(engine::Vector2(0.0f, 0.0f));
}

void LotterySliderPointComponent::SetCompleted(bool completed) {
    if (ui::BaseComponent* look = uncompletedState.Get())
        look->ShowHide(!completed);
    if (ui::BaseComponent* look = completedState.Get())
        look->ShowHide(completed);
}

void LotteryPrizeComponent::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(place);
    visitor.Visit(prize);
}

void LotteryPrizeComponent::Init(const LotteryReward& reward) {
    // With the default format a range of 3 places shows "3 places" and a range of 1 shows just
    // "1".
    const std::int32_t count = reward.PlaceRange.Count();
    if (ui::TextComponent* label = place.Get())
        label->SetText(ApplyViewFormat(placeFormat, engine::Invariant::ToText(count)) +
                       (count >= 2 ? kPluralSuffix : ""));
    if (ui::TextComponent* label = prize.Get())
        label->SetText(ApplyViewFormat(kPrizeFormat, engine::Invariant::ToText(reward.Reward)));
}

std::string ApplyViewFormat(const std::string& format, const std::string& argument) {
    return engine::FormatOrRaw(format, argument);
}

void ShowLotteryPoints(const std::vector<engine::Handle<LotterySliderPointComponent>>& markers,
                       const LotteryConfig& config, const LotteryProgress& progress) {
    for (const auto& handle : markers)
        if (LotterySliderPointComponent* marker = handle.Get())
            marker->ShowHide(!progress.isCompleted);
    if (progress.isCompleted)
        return;
    const auto& points = config.ApplyPoints.Points;
    for (std::size_t i = 0; i < points.size() && i < markers.size(); ++i) {
        LotterySliderPointComponent* marker = markers[i].Get();
        if (!marker)
            continue;
        // `progress.points` is read with the same index but not bounds-checked, so it must have an
        // entry for each threshold walked here.
        marker->Init(progress.points[i].position, points[i].Count);
        marker->SetCompleted(progress.points[i].reached);
    }
}

} // namespace meta
