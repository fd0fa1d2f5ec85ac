/*
 * Keeps the lottery panel in step with the configuration and the player's progress. Enabling wires
 * the button and runs Refresh, which in season mode reads the configuration, switches the panel
 * off if there is no active lottery, and otherwise updates the pool and progress and starts the
 * countdown. UpdateView repeats the progress part alone. Both paths work on m_config, which the
 * countdown also reads; disabling stops the countdown but keeps the configuration.
 */
#include "meta/lottery/UILotteryPanelComponent.h"

#include "core/events/StreamEventType.h"
#include "core/observer/ERespond.h"
#include "core/observer/Pack.h"
#include "core/time/TimeService.h"
#include "data/user/UserDataStore.h"
#include "engine/object/GameObject.h"
#include "engine/text/Format.h"
#include "engine/text/Invariant.h"
#include "engine/text/TimeSpan.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "net/FirebaseRemoteConfigService.h"
#include "net/ServerTime.h"
#include "presentation/SoundManager.h"
#include "ui/control/StartScreenCommand.h"
#include "ui/kit/BaseComponent.h"
#include "ui/kit/ButtonComponent.h"

namespace meta {

namespace {

// Missing user data counts as season mode being off, so the pointer is tested before the call.
bool SeasonModeOn() {
    auto& data = DudirIvazidazi::PlayerData::UserDataStore::Instance().Data;
    return data && data->Season_isSwitchedOn();
}

} // namespace

std::string LotteryTimeLeftText(const LotteryConfig& config, const std::string& format) {
    const std::int64_t seconds = config.SecondsLeft(net::ServerTime::Instance().CurrentUtcTimeStamp());
    // A span holds at most about 29,000 years of seconds: longer periods show that much.
    constexpr std::int64_t kMaxSeconds =
        engine::TimeSpan::TicksPerDay / engine::TimeSpan::TicksPerSecond * 10'000'000;
    // At 86,400 seconds a day the cap is 864,000,000,000 seconds, or ten million days. It is
    // applied before the span is built, so that a very long period cannot overflow the span's tick
    // count.
    const engine::TimeSpan span(0, 0, 0, std::min(seconds, kMaxSeconds));
    return ApplyViewFormat(format, Services::Time::TimeService::GetTimeString(span));
}

// Copies only the members set in content. The copy starts without a configuration or a timer, so
// it reads its own and cannot stop the source's countdown.
UILotteryPanelComponent::UILotteryPanelComponent(const UILotteryPanelComponent& other)
    : ComponentOf(other), prizeCount(other.prizeCount), timeLeft(other.timeLeft),
      description(other.description), button(other.button), timeLeftFormat(other.timeLeftFormat),
      slider(other.slider), points(other.points), completedText(other.completedText), adsIcon(other.adsIcon) {
}

void UILotteryPanelComponent::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(prizeCount);
    visitor.Visit(timeLeft);
    visitor.Visit(description);
    visitor.Visit(button);
    visitor.Visit(slider);
    for (auto& point : points)
        visitor.Visit(point);
    visitor.Visit(completedText);
    visitor.Visit(adsIcon);
}

void UILotteryPanelComponent::OnEnable() {
    if (ui::ButtonComponent* press = button.Get(); press && press->button) {
        // Removing before adding keeps one registration when the panel is enabled repeatedly, so
        // one press dispatches one event.
        press->Button().onClick().RemoveListener(this, &UILotteryPanelComponent::OnPanelClick);
        press->Button().onClick().AddListener(this, &UILotteryPanelComponent::OnPanelClick);
    }
    Refresh();
}

void UILotteryPanelComponent::OnDisable() {
    if (ui::ButtonComponent* press = button.Get(); press && press->button)
        press->Button().onClick().RemoveListener(this, &UILotteryPanelComponent::OnPanelClick);
    StopRoutine(m_timer);
    m_timer = {};
}

void UILotteryPanelComponent::Refresh() {
    // Outside season mode the panel is left as it stands: nothing is read or hidden and no
    // countdown starts, though the button is already wired.
    if (!SeasonModeOn())
        return;
    m_config = LotteryConfig::Read(net::FirebaseRemoteConfigService::Instance());
    if (!m_config || !m_config->IsActive) {
        gameObject().SetActive(false);
        // Returning here keeps a countdown from being started for a panel that has just been
        // hidden.
        return;
    }
    if (engine::Text* pool = prizeCount.Get()) {
        // A pool of 500 shows as "500 TRVK".
        pool->SetText(ApplyViewFormat(kPrizePoolFormat, engine::Invariant::ToText(m_config->PrizePool())));
        // Without prizes there is no pool to show.
        pool->gameObject().SetActive(!m_config->Rewards.empty());
    }
    UpdateProgress();
    // The old routine is stopped while its handle is still held; after the assignment below it
    // could no longer be reached.
    StopRoutine(m_timer);
    m_timer = StartRoutine(TimeLeftRoutine());
}

void UILotteryPanelComponent::UpdateView() {
    if (SeasonModeOn())
        UpdateProgress();
}

void UILotteryPanelComponent::UpdateProgress() {
    // UpdateView can arrive before a refresh has stored a configuration, so one is read here on
    // demand. After a successful Refresh the stored one is used again.
    if (!m_config)
        m_config = LotteryConfig::Read(net::FirebaseRemoteConfigService::Instance());
    if (!m_config)
        return;
    // The score is asked for on each call, so the same configuration gives a new fill once the
    // score has changed.
    const LotteryProgress progress = m_config->Progress(HeldRewardedScore());
    if (engine::Slider* bar = slider.Get())
        bar->SetValue(progress.fill);
    // completedText and adsIcon get opposite flags, so the icon gives way to the text on
    // completion.
    if (ui::BaseComponent* done = completedText.Get())
        done->ShowHide(progress.isCompleted);
    if (ui::BaseComponent* icon = adsIcon.Get())
        icon->ShowHide(!progress.isCompleted);
    ShowLotteryPoints(points, *m_config, progress);
    if (engine::Text* text = description.Get()) {
        text->SetText(progress.description);
        // Without thresholds there is no next one to describe, so the label is hidden.
        text->gameObject().SetActive(!m_config->ApplyPoints.Points.empty());
    }
}

engine::Routine UILotteryPanelComponent::TimeLeftRoutine() {
    while (true) {
        // The label and the configuration are tested on each pass, so while either is missing the
        // write is skipped and the loop goes on.
        if (engine::Text* text = timeLeft.Get(); text && m_config)
            text->SetText(LotteryTimeLeftText(*m_config, timeLeftFormat));
        co_await engine::WaitForSeconds{1.0f};
    }
}

void UILotteryPanelComponent::OnPanelClick() {
    presentation::SoundManager::Instance().PlaySound(presentation::SoundCue::ButtonPress);
    // The panel does not open the tooltip itself; a listener has to act on this event.
    DispatchEvent(Selvane::ERespond(Selvane::StreamEventType::Global_PostData_UI,
                                    Selvane::Pack::Of(ui::StartScreenCommand::ShowLotteryTooltip)));
}

} // namespace meta
