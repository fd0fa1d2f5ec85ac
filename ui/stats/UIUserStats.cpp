/*
 * Keeps the stat labels in step with the player record and moves the panel from the upgrade view
 * to the run's gains and then to the final points. A post on the game stream only tells
 * OnGlobalData which stat changed; Refresh reads the points from the record and hands base and
 * gain to UIStat, which does the delayed writing. _tempStatsMode decides which sum is shown, and
 * no method here sets it back. Tween callbacks reach their objects through handles, so they do
 * nothing once the object is gone.
 */
#include "ui/stats/UIUserStats.h"

#include <cmath>
#include <string>

#include "catalog/DatabaseProvider.h"
#include "catalog/GameParamsDatabase.h"
#include "core/events/GameStream.h"
#include "core/events/StreamEventType.h"
#include "data/user/StatPost.h"
#include "data/user/UserDataStore.h"
#include "engine/core/Listener.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "ui/widgets/CountUpText.h"

namespace ui {

namespace {

using Selvane::StreamEventType;
using Stream = Selvane::GameStream<StreamEventType>;
namespace stats = DudirIvazidazi::PlayerData::stats;

// Multiplies in 64 bits and then clamps: a factor of 10 with 3 points gives 30, while 10 times
// 300,000,000 gives 2,147,483,647 instead of wrapping.
std::int32_t ShownValue(std::int32_t ampl, std::int64_t points) {
    return engine::Mathf::ClampToInt32(static_cast<std::int64_t>(ampl) * points);
}

void SetViewActive(engine::Component* component, bool active) {
    if (component)
        component->gameObject().SetActive(active);
}

} // namespace

// The tweens stay behind because a copy holding the source's m_countUp could kill the source's
// count. _tempStatsMode is left out too, so a copy starts with owned plus gained points.
UIUserStats::UIUserStats(const UIUserStats& other)
    : ComponentOf(other), _powerStat(other._powerStat), _healthStat(other._healthStat),
      _powerStatOnButton(other._powerStatOnButton), _healthStatOnButton(other._healthStatOnButton),
      _points(other._points), _mainContainer(other._mainContainer), canvasGroup(other.canvasGroup),
      _powerAmpl(other._powerAmpl), _healthAmpl(other._healthAmpl) {}

void UIUserStats::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(_powerStat);
    visitor.Visit(_healthStat);
    visitor.Visit(_powerStatOnButton);
    visitor.Visit(_healthStatOnButton);
    visitor.Visit(_points);
    visitor.Visit(_mainContainer);
    visitor.Visit(canvasGroup);
}

void UIUserStats::Start() {
    // The panel is invisible and takes no input until ShowTempStats sets these three back.
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->SetAlpha(0.0f);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    SetViewActive(_points.Get(), false);
    const auto database =
        run::DatabaseProvider::Instance().GetDatabaseAs<run::GameParamsDatabase>(run::DatabaseKind::GameParams);
    if (database) {
        _powerAmpl = database->Data().StatAmpl_power;
        _healthAmpl = database->Data().StatAmpl_health;
    } else {
        engine::Log::Error("Stats panel: the game parameters are missing; each point shows as 1");
    }
    _firstPowerUpdate = true;
    _firstHealthUpdate = true;
    // The posts come last because the refreshes they cause need the factors read above and both
    // first-update flags set.
    stats::PowerChanged::Post();
    stats::HealthChanged::Post();
}

void UIUserStats::OnEnable() {
    Stream::AddEventListener(StreamEventType::Global_PostData, engine::MakeListener(this, &UIUserStats::OnGlobalData));
}

void UIUserStats::OnDisable() {
    StopListening();
}

void UIUserStats::StopListening() {
    // The listener is built anew, so it must name the same object and method as in OnEnable. After
    // ShowFinalPoints this runs a second time when the panel is disabled.
    Stream::RemoveEventListener(StreamEventType::Global_PostData,
                                engine::MakeListener(this, &UIUserStats::OnGlobalData));
}

void UIUserStats::OnGlobalData(const Selvane::BaseEvent& e) {
    const Selvane::Pack* pack = GlobalDataPack(e);
    if (!pack)
        return;
    if (stats::PowerChanged::Is(*pack))
        Refresh(run::StatKind::Power);
    else if (stats::HealthChanged::Is(*pack))
        Refresh(run::StatKind::Health);
}

void UIUserStats::Refresh(run::StatKind stat) {
    auto& record = *DudirIvazidazi::PlayerData::UserDataStore::Instance().Data;
    const bool power = stat == run::StatKind::Power;
    const std::int32_t ampl = power ? _powerAmpl : _healthAmpl;
    const std::int32_t gained = ShownValue(ampl, power ? record.TempPowerPoints() : record.TempHealthPoints());
    UIStat* panel = (power ? _powerStat : _healthStat).Get();
    // During the run the base is 0 and the labels beside the buttons are left as they are.
    if (_tempStatsMode) {
        if (panel)
            panel->UpdateView(0, gained, 0.0f);
        return;
    }
    // A reference, so that clearing it marks the chosen stat alone; the first Power refresh does
    // not cost Health its immediate one.
    bool& first = power ? _firstPowerUpdate : _firstHealthUpdate;
    const float delay = first ? 0.0f : kRefreshDelay;
    first = false;
    const std::int64_t owned = power ? std::int64_t{record.PowerPointsPurchased()} + record.PowerPointsByAd()
                                     : std::int64_t{record.HealthPointsPurchased()} + record.HealthPointsByAd();
    // With a factor of 10, 3 points bought, 1 by advert and 2 gained, the base is 40 and the gain
    // 20, so the label shows 60.
    const std::int32_t base = ShownValue(ampl, owned);
    if (panel)
        panel->UpdateView(base, gained, delay);
    if (UIStat* beside = (power ? _powerStatOnButton : _healthStatOnButton).Get())
        beside->UpdateView(base, gained, delay);
}

engine::Tween UIUserStats::SlideTo(float x) {
    engine::RectTransform* container = _mainContainer.Get();
    // The empty tween runs no completion, so a caller that depends on one has to check the
    // container first, as SwitchToTempStats does.
    if (!container)
        return {};
    const engine::Handle<engine::RectTransform> target(container);
    // An earlier slide keeps running to its end (and its completion), as the later one does.
    m_slide = engine::TweenSystem::Of(engine())
                  .To<engine::Vector2>(
                      [target] { return target.Get() ? target->anchoredPosition() : engine::Vector2(0.0f); },
                      [target](const engine::Vector2& position) {
                          if (engine::RectTransform* rect = target.Get())
                              rect->SetAnchoredPosition(position);
                      },
                      engine::Vector2(x, 0.0f), kSlideSeconds)
                  .SetEase(engine::Ease::OutBack)
                  .SetTarget(target);
    return m_slide;
}

void UIUserStats::SwitchToTempStats() {
    const engine::RectTransform* container = _mainContainer.Get();
    if (!container) {
        ShowTempStats();
        return;
    }
    const engine::Handle<UIUserStats> self(this);
    // A container 400 wide goes to x = -400. The mode changes only when this slide ends, so a post
    // arriving before that still refreshes the full totals.
    SlideTo(-container->rect().width).OnComplete([self] {
        if (UIUserStats* panel = self.Get())
            panel->ShowTempStats();
    });
}

void UIUserStats::ShowTempStats() {
    _tempStatsMode = true;
    // Both labels restart at 0 until the next post. These calls are newer than a refresh still
    // waiting out its delay, so once they have landed UIStat drops that older total.
    if (UIStat* power = _powerStat.Get())
        power->UpdateView(0, 0, 0.0f);
    if (UIStat* health = _healthStat.Get())
        health->UpdateView(0, 0, 0.0f);
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->SetAlpha(1.0f);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
    SlideTo(0.0f);
}

void UIUserStats::HideMe() {
    // Only the position changes; the panel stays enabled and goes on listening.
    if (const engine::RectTransform* container = _mainContainer.Get())
        SlideTo(-container->rect().width);
}

void UIUserStats::ShowFinalPoints(std::int32_t points) {
    StopListening();
    SetViewActive(_powerStat.Get(), false);
    SetViewActive(_healthStat.Get(), false);
    // Enabling the label clears its text, so this has to happen before the count starts writing.
    SetViewActive(_points.Get(), true);
    const engine::Handle<UIFinalPoints> label(_points);
    const auto write = [label](std::int32_t value) {
        if (UIFinalPoints* view = label.Get())
            if (engine::Text* text = view->Value_tField())
                text->SetText(std::to_string(value));
    };
    // An earlier count still running would write to the same label as the new one.
    m_countUp.Kill();
    // The count runs in single precision and is floored, which can miss a large total: 16,777,217
    // becomes 16,777,216. The completion therefore writes the integer itself.
    m_countUp = engine::TweenSystem::Of(engine())
                    .FromTo<float>([write](const float& value) { write(engine::Mathf::FloorToInt(value)); }, 0.0f,
                                   static_cast<float>(points), kCountUpSeconds)
                    .SetEase(engine::Ease::Linear)
                    .SetTarget(engine::Handle<UIUserStats>(this))
                    .OnComplete([write, points] { write(points); });
}

engine::ObjectArray UIUserStats::GetUIStatTargetInfo(run::StatKind stat) {
    const engine::Handle<UIStat>* view = stat == run::StatKind::Power    ? &_powerStat
                                         : stat == run::StatKind::Health ? &_healthStat
                                                                         : nullptr;
    // The answer keeps its two entries, position and transform, even for another stat or a missing
    // view, so a reader can index it without checking its length.
    if (!view || !view->Get())
        return {engine::Vector3(0.0f), engine::Handle<engine::Transform>()};
    // Without a landing point the position is zero, but the view's own transform is still
    // returned.
    engine::Transform* landing = (*view)->FxLandPoint();
    return {landing ? landing->position() : engine::Vector3(0.0f),
            engine::Handle<engine::Transform>(&(*view)->transform())};
}

} // namespace ui
