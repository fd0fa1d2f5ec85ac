/*
 * Runs the lottery info screen from enable to disable. Enabling wires the buttons and calls
 * Refresh, which reads the configuration into m_config, fills the texts and progress, has
 * UpdatePrizes match the rows to the rewards and starts the countdown routine. The routine and the
 * two link buttons read m_config too, and write no time and open no page while it is empty.
 * Disabling unwires the buttons and stops the routine, but the rows already made stay for the next
 * opening.
 */
#include "meta/lottery/UILotteryInfoScreen.h"

#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/text/Invariant.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "meta/lottery/UILotteryPanelComponent.h"
#include "net/FirebaseRemoteConfigService.h"
#include "presentation/SoundManager.h"
#include "ui/UrlGuard.h"
#include "ui/kit/BaseComponent.h"
#include "ui/kit/ButtonComponent.h"

namespace meta {

namespace {

// Adds or removes one click handler, so that OnEnable and OnDisable share the same checks. A
// handle that does not resolve, or a kit button without its inner button, is passed over before
// Button() is used.
void WireLotteryButton(engine::Handle<ui::ButtonComponent>& handle, UILotteryInfoScreen* screen,
                       void (UILotteryInfoScreen::*method)(), bool add) {
    ui::ButtonComponent* kit = handle.Get();
    if (!kit || !kit->button)
        return;
    // Removing comes first even when adding, so enabling again does not stack the same handler and
    // run it twice for one press.
    kit->Button().onClick().RemoveListener(screen, method);
    if (add)
        kit->Button().onClick().AddListener(screen, method);
}

// The text is written even when the label is being hidden, so an empty text also clears the old
// value.
void ShowLotteryText(engine::Handle<engine::Text>& handle, const std::string& text, bool visible) {
    if (engine::Text* label = handle.Get()) {
        label->SetText(text);
        label->gameObject().SetActive(visible);
    }
}

} // namespace

// Copies only the members set in content. The configuration, rows, separators and timer start
// empty, so a copy makes its own rows and does not hold handles to the source's. A new content
// member must be added to this list by hand.
UILotteryInfoScreen::UILotteryInfoScreen(const UILotteryInfoScreen& other)
    : ComponentOf(other), close(other.close), prizePool(other.prizePool), maxPrize(other.maxPrize),
      timeLeft(other.timeLeft), timeLeftFormat(other.timeLeftFormat), totalPrizes(other.totalPrizes),
      totalPrizesFormat(other.totalPrizesFormat), slider(other.slider), points(other.points),
      completedText(other.completedText), adsIcon(other.adsIcon), grabButton(other.grabButton),
      resultsButton(other.resultsButton), lotteryPrizeComponent(other.lotteryPrizeComponent),
      line(other.line), container(other.container) {}

void UILotteryInfoScreen::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(close);
    visitor.Visit(prizePool);
    visitor.Visit(maxPrize);
    visitor.Visit(timeLeft);
    visitor.Visit(totalPrizes);
    visitor.Visit(slider);
    for (auto& point : points)
        visitor.Visit(point);
    visitor.Visit(completedText);
    visitor.Visit(adsIcon);
    visitor.Visit(grabButton);
    visitor.Visit(resultsButton);
    visitor.Visit(lotteryPrizeComponent);
    visitor.Visit(line);
    visitor.Visit(container);
    // Rows and separators made at run time are held by handles as well, so they are visited along
    // with those set in content.
    for (auto& row : m_prizeComponents)
        visitor.Visit(row);
    for (auto& separator : m_separators)
        visitor.Visit(separator);
}

void UILotteryInfoScreen::OnEnable() {
    WireLotteryButton(close, this, &UILotteryInfoScreen::OnCloseClick, true);
    WireLotteryButton(grabButton, this, &UILotteryInfoScreen::OnGrabClick, true);
    WireLotteryButton(resultsButton, this, &UILotteryInfoScreen::OnResultsClick, true);
    Refresh();
}

void UILotteryInfoScreen::OnDisable() {
    WireLotteryButton(close, this, &UILotteryInfoScreen::OnCloseClick, false);
    WireLotteryButton(grabButton, this, &UILotteryInfoScreen::OnGrabClick, false);
    WireLotteryButton(resultsButton, this, &UILotteryInfoScreen::OnResultsClick, false);
    // The handle is what stops the routine, so it is cleared only afterwards.
    StopRoutine(m_timer);
    m_timer = {};
}

void UILotteryInfoScreen::Refresh() {
    m_config = LotteryConfig::Read(net::FirebaseRemoteConfigService::Instance());
    if (!m_config) {
        // Nothing to show: the texts are cleared and no timer runs.
        ShowLotteryText(prizePool, {}, false);
        ShowLotteryText(totalPrizes, {}, false);
        ShowLotteryText(maxPrize, {}, false);
        ShowLotteryText(timeLeft, {}, false);
        StopRoutine(m_timer);
        return;
    }
    const LotteryProgress progress = m_config->Progress(HeldRewardedScore());
    // Without rewards the three prize labels are written but hidden, so no prize figure shows for
    // an empty table.
    const bool hasPrizes = !m_config->Rewards.empty();
    ShowLotteryText(prizePool,
                    ApplyViewFormat(kPrizePoolFormat, engine::Invariant::ToText(m_config->PrizePool())),
                    hasPrizes);
    ShowLotteryText(totalPrizes,
                    ApplyViewFormat(totalPrizesFormat, engine::Invariant::ToText(m_config->TotalPrizes())),
                    hasPrizes);
    ShowLotteryText(maxPrize,
                    ApplyViewFormat(kMaxPrizeFormat, engine::Invariant::ToText(m_config->MaxPrize())),
                    hasPrizes);
    if (engine::Slider* bar = slider.Get())
        bar->SetValue(progress.fill);
    if (ui::BaseComponent* done = completedText.Get())
        done->ShowHide(progress.isCompleted);
    if (ui::BaseComponent* icon = adsIcon.Get())
        icon->ShowHide(!progress.isCompleted);
    ShowLotteryPoints(points, *m_config, progress);
    UpdatePrizes();
    // An earlier refresh without a configuration may have hidden this label, so it is switched on
    // again.
    if (engine::Text* label = timeLeft.Get())
        label->gameObject().SetActive(true);
    // Overwriting m_timer would lose the handle of a routine still running, and two routines would
    // then write the same label.
    StopRoutine(m_timer);
    m_timer = StartRoutine(TimeLeftRoutine());
}

// Matches row i to reward i and makes rows only where the list is too short. Going from 3 rewards
// to 5 reuses rows 0 to 2 and makes rows 3 and 4; going down to 2 afterwards hides rows 2 to 4. It
// reads m_config without a check, so it must be called only while a configuration is held, as
// Refresh does.
void UILotteryInfoScreen::UpdatePrizes() {
    const std::vector<LotteryReward>& rewards = m_config->Rewards;
    LotteryPrizeComponent* prototype = lotteryPrizeComponent.Get();
    engine::Transform* parent = container.Get();
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        if (i >= m_prizeComponents.size()) {
            // Without a prototype or a container no further row can be made; the rows reused
            // before this point are already filled.
            if (!prototype || !parent)
                break;
            // A separator before every row but the first, also between rows made at different
            // openings.
            if (i > 0) {
                engine::GameObject* separator = line.Get();
                // An empty handle is stored when there is no line prototype. This keeps the
                // separators one fewer than the rows, so the lookups at i - 1 stay in range.
                m_separators.emplace_back(separator ? &engine().Instantiate(*separator, parent) : nullptr);
            }
            auto& row = engine().Instantiate(*prototype, parent);
            m_prizeComponents.emplace_back(&row);
        }
        if (i > 0)
            if (engine::GameObject* separator = m_separators[i - 1].Get())
                separator->SetActive(true);
        if (LotteryPrizeComponent* row = m_prizeComponents[i].Get()) {
            // The row may be inactive, either as a copy of an inactive prototype or because a
            // shorter table hid it earlier.
            row->gameObject().SetActive(true);
            row->Init(rewards[i]);
        }
    }
    // Rows beyond the table, and the separators before them, are hidden rather than left stale.
    for (std::size_t i = rewards.size(); i < m_prizeComponents.size(); ++i) {
        if (LotteryPrizeComponent* row = m_prizeComponents[i].Get())
            row->gameObject().SetActive(false);
        // The separator before row i has index i - 1: when a table shrinks to 2 rewards, hiding
        // row 2 also hides separator 1. Row 0 has none, which matters when the table becomes
        // empty.
        if (i > 0)
            if (engine::GameObject* separator = m_separators[i - 1].Get())
                separator->SetActive(false);
    }
}

// Writes the text before each wait, so the time does not appear a second late. The loop has no
// exit of its own and relies on StopRoutine to end it.
engine::Routine UILotteryInfoScreen::TimeLeftRoutine() {
    while (true) {
        if (engine::Text* text = timeLeft.Get(); text && m_config)
            text->SetText(LotteryTimeLeftText(*m_config, timeLeftFormat));
        co_await engine::WaitForSeconds{1.0f};
    }
}

void UILotteryInfoScreen::OnCloseClick() {
    presentation::SoundManager::Instance().PlaySound(presentation::SoundCue::ButtonPress);
    // Only hides the object; the prize rows are kept for reuse at the next opening.
    gameObject().SetActive(false);
}

void UILotteryInfoScreen::OnGrabClick() {
    presentation::SoundManager::Instance().PlaySound(presentation::SoundCue::ButtonPress);
    // The press sound plays even without a configuration, but a page is opened only with one,
    // using the link read at the last refresh.
    if (m_config)
        ui::UrlGuard::Open(engine(), m_config->WithdrawLink, ui::LinkKind::Web);
}

void UILotteryInfoScreen::OnResultsClick() {
    presentation::SoundManager::Instance().PlaySound(presentation::SoundCue::ButtonPress);
    if (m_config)
        ui::UrlGuard::Open(engine(), m_config->ResultsLink, ui::LinkKind::Web);
}

} // namespace meta
