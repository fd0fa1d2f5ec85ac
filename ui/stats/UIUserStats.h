#pragma once
// UIUserStats: the HUD panel of the two hero stats. Before the run it keeps its labels and those
// beside the upgrade buttons at owned + gained points times the stat's display factor (the first
// refresh at once, later ones after 0.75 s, so the number changes when the upgrade effect lands);
// SwitchToTempStats slides it out and back in showing the run's gains only; ShowFinalPoints
// replaces the stats by the final points, counted up; HideMe slides it out. It listens to the stat
// posts on the game stream while enabled, and posts both once when it starts. Its tweens and
// callbacks end with it. Owned by its scene object; main thread only.

#include <cstdint>

#include "core/events/BaseEvent.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/screens/ScreenWidgets.h"
#include "ui/stats/UIFinalPoints.h"
#include "ui/stats/UIStat.h"

namespace ui {

class UIUserStats final : public engine::ComponentOf<UIUserStats>, public IUserStats {
public:
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kCountUpSeconds = 0.25f;
    // The delay of every refresh but the first, so the number changes as the effect arrives.
    static constexpr float kRefreshDelay = 0.75f;

    UIUserStats() = default;
    // A copy starts over: no tween, the first refreshes still to come.
    UIUserStats(const UIUserStats& other);

    // Set in content.
    engine::Handle<UIStat> _powerStat;
    engine::Handle<UIStat> _healthStat;
    engine::Handle<UIStat> _powerStatOnButton;
    engine::Handle<UIStat> _healthStatOnButton;
    engine::Handle<UIFinalPoints> _points;
    engine::Handle<engine::RectTransform> _mainContainer;
    engine::Handle<engine::CanvasGroup> canvasGroup;

    std::int32_t _powerAmpl = 1;
    std::int32_t _healthAmpl = 1;
    bool _tempStatsMode = false;
    bool _firstPowerUpdate = true;
    bool _firstHealthUpdate = true;

    void ShowFinalPoints(std::int32_t points) override;
    void HideMe() override;
    void SwitchToTempStats() override;
    engine::ObjectArray GetUIStatTargetInfo(run::StatKind stat) override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    void OnGlobalData(const Selvane::BaseEvent& e);
    void Refresh(run::StatKind stat);
    void ShowTempStats();
    engine::Tween SlideTo(float x);
    void StopListening();

    engine::Tween m_slide;
    engine::Tween m_countUp;
};

} // namespace ui
