/*
 * Turns the chests manager's list into a row of slots and taps on those slots into requests. A
 * refresh first resets every slot through Init, then hands out chests by position, and each slot
 * passes its chest to the view for that status. A tap travels back through the handler given in
 * Init to the row, which either asks the manager for a release or dispatches a command to its
 * observer. Slots hold copies of their chests, so a change in the manager's list reaches them
 * through the next refresh.
 */
#include "meta/chests/ui/UIChestSlotsComponent.h"

#include "core/events/StreamEventType.h"
#include "core/observer/ERespond.h"
#include "core/observer/Pack.h"
#include "data/user/UserDataStore.h"
#include "engine/object/GameObject.h"
#include "engine/task/Tasks.h"
#include "meta/chests/ChestsManager.h"
#include "meta/chests/ui/ChestUi.h"
#include "net/ServerTime.h"
#include "ui/control/StartScreenCommand.h"

namespace meta::chests {
namespace {

// A view with no config set still gets a value, so the callers need no null check of their own.
std::string RankIcon(const std::shared_ptr<const ChestIconsConfig>& config, std::int32_t rank) {
    return config ? config->GetIconByRank(rank) : std::string();
}

} // namespace

// --- Views ---

void UIReadyStateComponent::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(title);
    visitor.Visit(openTime);
    visitor.Visit(icon);
    visitor.Visit(arrowsAnimationComponent);
}

void UIReadyStateComponent::Show(const Chest& chest) {
    ui::BaseComponent::Show();
    // A chest without Info counts as duration 0, so the text is rewritten anyway and no earlier
    // chest's time stays on display.
    const std::string duration = chest_ui::TimeText(chest.Info ? chest.Info->OpeningDuration : 0);
    const bool opening = ChestsManager::Instance().HasInProgressChest();
    if (ui::TextComponent* text = title.Get())
        text->ShowHide(opening);
    if (ui::TextComponent* text = openTime.Get())
        text->SetText(duration);
    if (engine::Image* image = icon.Get())
        image->SetSprite(RankIcon(iconsConfig, chest.Rank));
    UpdateOpenHint();
}

void UIReadyStateComponent::UpdateOpenHint() {
    // activeSelf reads this object's own flag and not its parents', so a view shown under a row
    // that is still inactive gets past this check.
    if (!gameObject().activeSelf())
        return;
    const bool opening = ChestsManager::Instance().HasInProgressChest();
    ui::IntervalAnimationComponent* arrows = arrowsAnimationComponent.Get();
    // The arrows play only while the manager has no chest in progress, the same condition under
    // which OnPointerClick accepts a tap on a closed chest. The two checks have to change
    // together.
    if (opening) {
        if (arrows) {
            arrows->StopAnimation();
            arrows->Hide();
        }
    } else if (arrows) {
        arrows->Show();
        // The row draws its slots as it is shown, before the views below it are enabled: the
        // arrows start once they are (a routine cannot start on an inactive object).
        arrows->PlayAnimationWhenActive();
    }
    if (ui::TextComponent* text = title.Get())
        text->gameObject().SetActive(!opening);
}

void UIInProgressStateComponent::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(timer);
    visitor.Visit(myssberies);
    visitor.Visit(icon);
}

void UIInProgressStateComponent::Show(const Chest& shown) {
    ui::BaseComponent::Show();
    // Stored before the calls below, because UpdateTimer and TimerLoop read this member and return
    // at once if it is empty or has no open time.
    chest = shown;
    if (engine::Image* image = icon.Get())
        image->SetSprite(RankIcon(iconsConfig, shown.Rank));
    if (ui::TextComponent* text = myssberies.Get())
        text->SetText(std::to_string(shown.Info ? shown.Info->Myssberies : 0));
    UpdateTimer();
    TimerLoop().Forget();
}

void UIInProgressStateComponent::UpdateTimer() {
    if (!chest || !chest->HasOpenTime())
        return;
    // Computed afresh from server time on each call instead of counting a stored number down, so
    // late ticks add no drift. With OpenTime 1000 and the clock at 940 the text is made from 60;
    // at 1000 the difference is 0, which already counts as opened and is reported to the manager.
    const std::int64_t remaining = chest->OpenTime - net::ServerTime::Instance().CurrentUtcTimeStamp();
    if (ui::TextComponent* text = timer.Get())
        text->SetText(chest_ui::TimeText(remaining));
    if (remaining <= 0)
        ChestsManager::Instance().ChestHasOpened();
}

engine::Task<void> UIInProgressStateComponent::TimerLoop() {
    if (!chest || !chest->HasOpenTime())
        co_return;
    const engine::CancellationToken token = DestroyCancellationToken();
    const std::int64_t timeLeft = chest->OpenTime - net::ServerTime::Instance().CurrentUtcTimeStamp();
    // The view can be destroyed during a delay, so the coroutine keeps a handle and looks the view
    // up again after each wait before calling it.
    engine::Handle<UIInProgressStateComponent> self(this);
    while (!token.IsCancellationRequested() && self.Get() && self->gameObject().activeSelf() && timeLeft > 0) {
        co_await engine::Tasks::DelayMs(1000, token);
        if (UIInProgressStateComponent* view = self.Get())
            view->UpdateTimer();
    }
    ChestsManager::Instance().ChestHasOpened();
}

void UIOpenedStateComponent::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(icon);
}

void UIOpenedStateComponent::Show(const Chest& chest) {
    ui::BaseComponent::Show();
    if (engine::Image* image = icon.Get())
        image->SetSprite(RankIcon(iconsConfig, chest.Rank));
}

// --- Slot ---

void UIChestSlotComponent::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(emptySlot);
    visitor.Visit(readyToOpenSlot);
    visitor.Visit(inProgressSlot);
    visitor.Visit(openedSlot);
    visitor.Visit(loading);
    // These are copies of the handles visited above and are not visited themselves, so they are
    // dropped here and rebuilt by Init. Until then HideAllStates has nothing to hide.
    stateViews.clear();
}

void UIChestSlotComponent::Init(std::int32_t index, ClickHandler handler) {
    onClick = std::move(handler);
    slotIndex = index;
    // Gathered under the common base type so that one loop can hide them all. An entry whose
    // handle resolves to nothing is skipped there.
    stateViews = {emptySlot,
                  engine::Handle<ui::BaseComponent>(readyToOpenSlot.Get()),
                  engine::Handle<ui::BaseComponent>(inProgressSlot.Get()),
                  engine::Handle<ui::BaseComponent>(openedSlot.Get()),
                  engine::Handle<ui::BaseComponent>(loading.Get())};
    // With no chest held, OnPointerClick ignores taps until DisplayChest stores one.
    chest.reset();
    HideAllStates();
    if (ui::BaseComponent* empty = emptySlot.Get())
        empty->Show();
    HideLoading();
}

void UIChestSlotComponent::HideAllStates() {
    for (const auto& view : stateViews)
        if (ui::BaseComponent* shown = view.Get())
            shown->Hide();
}

void UIChestSlotComponent::DisplayChest(const Chest& shown) {
    chest = shown;
    // Hiding everything first also removes the empty view that Init has just shown, so at most one
    // status view is left visible.
    HideAllStates();
    HideLoading();
    switch (shown.Status) {
    case ChestStatus::Closed:
        if (UIReadyStateComponent* view = readyToOpenSlot.Get())
            view->Show(shown);
        break;
    case ChestStatus::InProgress:
        if (UIInProgressStateComponent* view = inProgressSlot.Get())
            view->Show(shown);
        break;
    case ChestStatus::Opened:
        if (UIOpenedStateComponent* view = openedSlot.Get())
            view->Show(shown);
        break;
    }
}

void UIChestSlotComponent::ShowLoading() {
    if (ui::LoadingComponent* spinner = loading.Get())
        spinner->Show();
}

void UIChestSlotComponent::HideLoading() {
    if (ui::LoadingComponent* spinner = loading.Get())
        spinner->Hide();
}

void UIChestSlotComponent::OnPointerClick(engine::PointerEventData&) {
    if (!chest)
        return;
    // While some chest is opening, a closed one ignores the tap and makes no sound; opening and
    // opened chests still react.
    if (chest->Status == ChestStatus::Closed && ChestsManager::Instance().HasInProgressChest())
        return;
    if (onClick)
        onClick(*this);
    chest_ui::PlayButtonSound();
}

// --- Row ---

void UIChestSlotsComponent::VisitHandles(engine::HandleVisitor& visitor) {
    for (auto& slot : slots)
        visitor.Visit(slot);
}

void UIChestSlotsComponent::OnEnable() {
    ChestsManager::Instance().ChestsUpdated.Add(
        engine::Listener<void()>::Bind(this, &UIChestSlotsComponent::OnChestsUpdated));
    // Changes made while the row was disabled reached no listener, so the slots are redrawn at
    // once.
    RefreshSlots();
}

void UIChestSlotsComponent::OnDisable() {
    ChestsManager::Instance().ChestsUpdated.Remove(
        engine::Listener<void()>::Bind(this, &UIChestSlotsComponent::OnChestsUpdated));
}

void UIChestSlotsComponent::OnChestsUpdated() {
    RefreshSlots();
}

void UIChestSlotsComponent::RefreshSlots() {
    // Each slot stores the handler and may call it after this row is gone, hence a handle in the
    // capture.
    engine::Handle<UIChestSlotsComponent> self(this);
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (UIChestSlotComponent* slot = slots[i].Get())
            slot->Init(static_cast<std::int32_t>(i), [self](UIChestSlotComponent& clicked) {
                if (UIChestSlotsComponent* row = self.Get())
                    row->OnSlotClicked(clicked);
            });
    // Returning only after the resets is what leaves every slot empty when the season is off.
    if (!DudirIvazidazi::PlayerData::UserDataStore::Instance().Data->Season_isSwitchedOn())
        return;
    // Copied because showing a chest whose time has run out calls ChestHasOpened in the middle of
    // the loop below, which must not depend on the manager's own vector staying unchanged.
    const std::vector<Chest> chests = ChestsManager::Instance().Chests;
    // Stops at the shorter of the two lists: with four slots and two chests, slots 0 and 1 are
    // filled and 2 and 3 stay as Init left them.
    for (std::size_t i = 0; i < slots.size() && i < chests.size(); ++i)
        if (UIChestSlotComponent* slot = slots[i].Get())
            slot->DisplayChest(chests[i]);
}

void UIChestSlotsComponent::OnSlotClicked(UIChestSlotComponent& slot) {
    if (!slot.GetChest())
        return;
    // A copy, since a refresh calls Init, which resets the optional behind GetChest.
    const Chest chest = *slot.GetChest();
    auto& manager = ChestsManager::Instance();
    if (chest.Status == ChestStatus::Opened) {
        // A second tap while this chest's release runs sends nothing.
        if (manager.IsReleasing(chest.Id))
            return;
        // Shown before the request, so that a callback running at once still hides the spinner
        // last.
        slot.ShowLoading();
        engine::Handle<UIChestSlotsComponent> self(this);
        // Row and slot are held separately: the spinner is hidden even if the row no longer
        // exists.
        engine::Handle<UIChestSlotComponent> tapped(&slot);
        manager.TryReleaseChest(
            chest,
            [self, tapped](const Chest& released) {
                if (UIChestSlotsComponent* row = self.Get())
                    row->DispatchEvent(Selvane::ERespond(
                        Selvane::StreamEventType::Global_PostData_UI,
                        Selvane::Pack::Of(ui::StartScreenCommand::ShowChestReward, Selvane::Pack::Of(released))));
                if (UIChestSlotComponent* owner = tapped.Get())
                    owner->HideLoading();
            },
            [tapped] {
                if (UIChestSlotComponent* owner = tapped.Get())
                    owner->HideLoading();
            },
            false, false);
        return;
    }
    // Closed and opening chests both end here; the inner pack's order, chest then slot index, is
    // what UIChestInfoScreen expects.
    DispatchEvent(Selvane::ERespond(
        Selvane::StreamEventType::Global_PostData_UI,
        Selvane::Pack::Of(ui::StartScreenCommand::ShowChestInfo, Selvane::Pack::Of(chest, slot.SlotIndex()))));
}

} // namespace meta::chests
