/*
 * Shows one chest and lets the player start its opening or open it at once. UpdateView stores the
 * chest, and the drawing methods and click handlers work from that stored value; when the manager
 * signals ChestsUpdated the screen closes instead of redrawing. Both open buttons follow one path:
 * lock the controls, call the manager, and in the callback unlock, close and, where there is
 * something to report, post a command to the start screen. A chest in progress also gets a timer
 * that refreshes about once a second and closes the screen when time is up.
 */
#include "meta/chests/ui/UIChestInfoScreen.h"

#include "core/observer/Pack.h"
#include "core/utils/HiddenStrings.h"
#include "engine/core/Boxed.h"
#include "engine/task/Tasks.h"
#include "engine/text/Format.h"
#include "meta/chests/ChestsManager.h"
#include "meta/chests/ui/ChestUi.h"
#include "net/ServerTime.h"
#include "ui/control/StartScreenCommand.h"

namespace meta::chests {
namespace {

inline constexpr auto kPricePrefix = core::HiddenStrings::Hide("");
inline constexpr auto kRangeFormat = core::HiddenStrings::Hide("{0}-{1}");

void SetObjectActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* target = object.Get())
        target->SetActive(active);
}

// Puts the screen type in front, so callers pass only the command and its arguments:
// {ShowOpenChestErrorPopup} goes out as {StartToPlay, ShowOpenChestErrorPopup}.
void PostToStart(std::vector<engine::Boxed> parameters) {
    parameters.insert(parameters.begin(), ui::UIScrType::StartToPlay);
    chest_ui::PostUi(std::move(parameters));
}

} // namespace

void RewardChanceInfoComponent::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(icon);
    visitor.Visit(description);
}

// Without an icon config or a matching entry the picture is blank, but the range is still shown,
// as it comes from the reward itself.
void RewardChanceInfoComponent::Show(const ChestReward& reward) {
    ui::BaseComponent::Show();
    const auto entry = iconsConfig ? iconsConfig->GetConfigByType(reward.RewardType) : std::nullopt;
    if (engine::Image* image = icon.Get())
        image->SetSprite(entry ? entry->Sprite : std::string());
    if (ui::TextComponent* text = description.Get())
        text->SetText(engine::FormatOrRaw(kRangeFormat.Text(), reward.MinValue, reward.MaxValue));
}

// Copies the content fields but leaves out chest, so a clone starts with no chest and ignores open
// clicks until its own UpdateView. A new content field has to be added here too, or clones get its
// default.
UIChestInfoScreen::UIChestInfoScreen(const UIChestInfoScreen& other)
    : ComponentOf(other), icon(other.icon), rank(other.rank), close(other.close), arrows(other.arrows),
      iconsConfig(other.iconsConfig), rewardItemPrefab(other.rewardItemPrefab),
      gridLayoutComponent(other.gridLayoutComponent), open(other.open), openLoading(other.openLoading),
      openTime(other.openTime), readyBackground(other.readyBackground), openNow(other.openNow),
      openNowLoading(other.openNowLoading), timer(other.timer), myssberies(other.myssberies),
      inProgressBackground(other.inProgressBackground) {}

void UIChestInfoScreen::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(icon);
    visitor.Visit(rank);
    visitor.Visit(close);
    for (auto& arrow : arrows)
        visitor.Visit(arrow);
    visitor.Visit(rewardItemPrefab);
    visitor.Visit(gridLayoutComponent);
    visitor.Visit(open);
    visitor.Visit(openLoading);
    visitor.Visit(openTime);
    visitor.Visit(readyBackground);
    visitor.Visit(openNow);
    visitor.Visit(openNowLoading);
    visitor.Visit(timer);
    visitor.Visit(myssberies);
    visitor.Visit(inProgressBackground);
}

void UIChestInfoScreen::OnEnable() {
    if (engine::Button* button = close.Get())
        button->onClick().AddListener(this, &UIChestInfoScreen::Close);
    if (engine::Button* button = open.Get())
        button->onClick().AddListener(this, &UIChestInfoScreen::OnOpenClicked);
    if (engine::Button* button = openNow.Get())
        button->onClick().AddListener(this, &UIChestInfoScreen::OnOpenNowClicked);
    ChestsManager::Instance().ChestsUpdated.Add(
        engine::Listener<void()>::Bind(this, &UIChestInfoScreen::OnChestsUpdated));
}

void UIChestInfoScreen::OnDisable() {
    if (engine::Button* button = close.Get())
        button->onClick().RemoveListener(this, &UIChestInfoScreen::Close);
    if (engine::Button* button = open.Get())
        button->onClick().RemoveListener(this, &UIChestInfoScreen::OnOpenClicked);
    if (engine::Button* button = openNow.Get())
        button->onClick().RemoveListener(this, &UIChestInfoScreen::OnOpenNowClicked);
    ChestsManager::Instance().ChestsUpdated.Remove(
        engine::Listener<void()>::Bind(this, &UIChestInfoScreen::OnChestsUpdated));
}

void UIChestInfoScreen::UpdateView(const ui::ObjectArray& data) {
    AUIScr::UpdateView({});
    // The first element must be a Pack holding the chest at 0 and a std::int32_t slot index at 1.
    const auto& pack = engine::As<Selvane::Pack>(data.at(0));
    chest = pack.At<Chest>(0);
    const auto slotIndex = pack.At<std::int32_t>(1);
    // Undoes a lock left by an earlier request, so each chest shown starts with usable buttons and
    // hidden spinners.
    SetInteractable(true);
    if (engine::Image* image = icon.Get())
        image->SetSprite(iconsConfig ? iconsConfig->GetIconByRank(chest->Rank) : std::string());
    if (ui::TextComponent* text = rank.Get())
        text->SetText(iconsConfig ? iconsConfig->GetNameByRank(chest->Rank) : std::string());
    if (ui::TextComponent* text = openTime.Get())
        text->SetText(chest_ui::TimeText(chest->Info ? chest->Info->OpeningDuration : 0));
    if (ui::TextComponent* text = myssberies.Get())
        text->SetText(kPricePrefix.Text() + std::to_string(chest->Info ? chest->Info->Myssberies : 0));
    if (chest->Status == ChestStatus::InProgress)
        RunTimer().Forget();
    ShowArrow(slotIndex);
    UpdateButtons();
    ShowRewardRanges();
}

// Buttons and spinners are switched as opposites: false disables the three buttons and shows both
// spinners, true does the reverse.
void UIChestInfoScreen::SetInteractable(bool on) {
    for (const auto* button : {&close, &open, &openNow})
        if (engine::Button* target = button->Get())
            target->SetInteractable(on);
    for (const auto* loading : {&openLoading, &openNowLoading})
        if (ui::LoadingComponent* spinner = loading->Get()) {
            if (on)
                spinner->Hide();
            else
                spinner->Show();
        }
}

// All arrows go off first, so at most one is on: with 4 arrows, index 3 lights the last, while -1
// or 4 leaves none. Negative values must be ruled out before the cast to std::size_t, which would
// turn them into huge numbers.
void UIChestInfoScreen::ShowArrow(std::int32_t index) {
    for (const auto& arrow : arrows)
        SetObjectActive(arrow, false);
    if (index >= 0 && static_cast<std::size_t>(index) < arrows.size())
        SetObjectActive(arrows[static_cast<std::size_t>(index)], true);
}

// Closed shows the open button and its background, InProgress the open now pair; any other status,
// or no chest, hides both.
void UIChestInfoScreen::UpdateButtons() {
    const bool closed = chest && chest->Status == ChestStatus::Closed;
    const bool opening = chest && chest->Status == ChestStatus::InProgress;
    if (engine::Button* button = open.Get())
        button->gameObject().SetActive(closed);
    SetObjectActive(readyBackground, closed);
    if (engine::Button* button = openNow.Get())
        button->gameObject().SetActive(opening);
    SetObjectActive(inProgressBackground, opening);
}

void UIChestInfoScreen::ShowRewardRanges() {
    ui::GridLayoutContainerComponent* grid = gridLayoutComponent.Get();
    if (!grid)
        return;
    // Rows already in the grid are hidden and reused: with 2 rows and 3 rewards one row is added,
    // with 3 rows and 1 reward two stay hidden. Components of other types are left alone.
    std::vector<RewardChanceInfoComponent*> rows;
    for (const auto& component : grid->Components())
        if (auto* row = dynamic_cast<RewardChanceInfoComponent*>(component.Get())) {
            row->Hide();
            rows.push_back(row);
        }
    const std::vector<ChestReward> empty;
    const auto& rewards = chest && chest->Info ? chest->Info->Rewards : empty;
    if (const RewardChanceInfoComponent* rowTemplate = rewardItemPrefab.Get())
        while (rows.size() < rewards.size())
            rows.push_back(&grid->AddComponent(*rowTemplate));
    // The second bound matters when there is no template: rewards beyond the existing rows are
    // then left out.
    for (std::size_t i = 0; i < rewards.size() && i < rows.size(); ++i)
        rows[i]->Show(rewards[i]);
    grid->UpdateLayouts();
}

void UIChestInfoScreen::Close() {
    gameObject().SetActive(false);
}

void UIChestInfoScreen::OnOpenClicked() {
    if (!chest)
        return;
    // Locked before the call, so a second click cannot start another request while this one runs,
    // and a callback that fires at once still comes after the lock it undoes.
    SetInteractable(false);
    engine::Handle<UIChestInfoScreen> self(this);
    ChestsManager::Instance().StartOpenChest(
        *chest,
        [self] {
            if (UIChestInfoScreen* screen = self.Get()) {
                screen->SetInteractable(true);
                screen->Close();
            }
        },
        [self] {
            if (UIChestInfoScreen* screen = self.Get()) {
                screen->SetInteractable(true);
                screen->Close();
                PostToStart({ui::StartScreenCommand::ShowOpenChestErrorPopup});
            }
        });
}

void UIChestInfoScreen::OnOpenNowClicked() {
    if (!chest)
        return;
    SetInteractable(false);
    engine::Handle<UIChestInfoScreen> self(this);
    ChestsManager::Instance().TryOpenChestNow(
        *chest,
        [self](const Chest& opened) {
            if (UIChestInfoScreen* screen = self.Get()) {
                screen->SetInteractable(true);
                screen->Close();
                PostToStart({ui::StartScreenCommand::ShowChestReward, Selvane::Pack::Of(opened)});
            }
        },
        [self] {
            if (UIChestInfoScreen* screen = self.Get()) {
                screen->SetInteractable(true);
                screen->Close();
                PostToStart({ui::StartScreenCommand::ShowNotHaveVeradivazePopup});
            }
        });
}

void UIChestInfoScreen::OnChestsUpdated() {
    // Removed before Close, so further updates no longer reach this screen.
    ChestsManager::Instance().ChestsUpdated.Remove(
        engine::Listener<void()>::Bind(this, &UIChestInfoScreen::OnChestsUpdated));
    Close();
}

void UIChestInfoScreen::RefreshTimer() {
    if (!chest || chest->Status != ChestStatus::InProgress)
        return;
    // With OpenTime 1000 and a clock at 940 the text shows 60 seconds; at 1000 the remainder is 0
    // and the screen closes.
    const std::int64_t remaining = chest->OpenTime - net::ServerTime::Instance().CurrentUtcTimeStamp();
    if (ui::TextComponent* text = timer.Get())
        text->SetText(chest_ui::TimeText(remaining));
    if (remaining <= 0)
        Close();
}

engine::Task<void> UIChestInfoScreen::RunTimer() {
    if (!chest || !chest->HasOpenTime())
        co_return;
    const engine::CancellationToken token = DestroyCancellationToken();
    const std::int64_t left = chest->OpenTime - net::ServerTime::Instance().CurrentUtcTimeStamp();
    engine::Handle<UIChestInfoScreen> self(this);
    // left is read once before the loop, so what ends the loop is the screen being destroyed or
    // inactive; RefreshTimer brings that about by calling Close when time is up. With no time left
    // at the start the body is skipped.
    while (self.Get() && self->gameObject().activeSelf() && left > 0) {
        co_await engine::Tasks::DelayMs(1000, token);
        if (UIChestInfoScreen* screen = self.Get())
            screen->RefreshTimer();
    }
    ChestsManager::Instance().ChestHasOpened();
}

} // namespace meta::chests
