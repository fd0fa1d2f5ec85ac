/*
 * Answers the chest screens and slots one look at a time, and keeps what was last seen so that
 * only changes are reported. Look runs Watch, then ActOnScreens, then waits for an awaited chest
 * or a running request; only when none of these holds it up does TapASlot touch a slot. Await
 * names the chest whose rewards are due, and CountOpened clears it once they show, which lets the
 * taps resume.
 */
#include "startup/AutopilotChests.h"

#include "data/economy/CurrenciesManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "meta/chests/ChestIconsConfig.h"
#include "meta/chests/ui/UIBonusChestScreen.h"
#include "meta/chests/ui/UIChestCounterComponent.h"
#include "meta/chests/ui/UIChestErrorScreen.h"
#include "meta/chests/ui/UIChestInfoScreen.h"
#include "meta/chests/ui/UIChestRewardScreen.h"
#include "meta/chests/ui/UIChestSlotsComponent.h"
#include "startup/ScreenWatch.h"
#include "ui/kit/LoadingComponent.h"
#include "ui/kit/TextComponent.h"

namespace startup {

namespace {

using meta::chests::Chest;
using meta::chests::ChestStatus;

// A player looks at a chest screen for a few looks before answering it.
constexpr std::int32_t kChestLookFrames = 4;
// Looks a player waits for the rewards of a chest being opened: ten seconds.
constexpr std::int32_t kAwaitLooks = 100;

// A hidden label reads as empty, like a missing one, so text left over in it is not reported.
std::string ChestText(const engine::Handle<ui::TextComponent>& handle) {
    const ui::TextComponent* text = handle.Get();
    return text && text->gameObject().activeInHierarchy() ? text->Text().text() : std::string();
}

bool ChestSpinning(const engine::Handle<ui::LoadingComponent>& handle) {
    const ui::LoadingComponent* loading = handle.Get();
    return loading && loading->gameObject().activeInHierarchy();
}

// Tells only that the button is shown; whether it takes a press is for Press to say, so callers
// test both. True also means the handle is set and may be followed.
bool Offered(const engine::Handle<engine::Button>& handle) {
    const engine::Button* button = handle.Get();
    return button && button->gameObject().activeInHierarchy();
}

// Indexes start at 0, names at 1: index 0 reads "slot 1".
std::string SlotName(std::int32_t index) {
    return "slot " + std::to_string(index + 1);
}

// The name the chest's rank goes by on the screens, or "rank N" without a table.
std::string RankName(const meta::chests::UIChestSlotComponent& slot, std::int32_t rank) {
    // The table is reached through the ready-state part whatever state the chest is in; a missing
    // part, table or name falls back to the number.
    const meta::chests::UIReadyStateComponent* ready = slot.readyToOpenSlot.Get();
    const std::string name =
        ready && ready->iconsConfig ? ready->iconsConfig->GetNameByRank(rank) : std::string();
    return name.empty() ? "rank " + std::to_string(rank) : name;
}

std::int32_t Price(const Chest& chest) {
    return chest.Info ? chest.Info->Myssberies : 0;
}

std::int32_t Berries() {
    return DudirIvazidazi::Managers::CurrenciesManager::Instance().CurrentMsb();
}

// A slot takes a pointer click, not a button press, so the event is built here with the slot's own
// object as what was hit.
void Tap(meta::chests::UIChestSlotComponent& slot) {
    engine::PointerEventData press;
    press.pointerCurrentRaycast = &slot.gameObject();
    slot.OnPointerClick(press);
}

} // namespace

AutopilotChests::AutopilotChests(ScreenWatch& watch, Report report)
    : m_watch(watch), m_report(std::move(report)) {
    // Each type that the looks ask the watch for is named here; a new lookup needs its line too.
    m_watch.Watch<meta::chests::UIChestCounterComponent>();
    m_watch.Watch<meta::chests::UIChestSlotComponent>();
    m_watch.Watch<meta::chests::UIChestInfoScreen>();
    m_watch.Watch<meta::chests::UIChestRewardScreen>();
    m_watch.Watch<meta::chests::UIBonusChestScreen>();
    m_watch.Watch<meta::chests::UIChestErrorScreen>();
}

void AutopilotChests::Say(const std::string& line) const {
    if (m_report)
        m_report(line);
}

// Drops the tap keys only; the slots seen, the counts and an awaited chest carry over.
void AutopilotChests::NewVisit() {
    m_tapped.clear();
}

void AutopilotChests::Watch() {
    if (auto* counter = m_watch.Shown<meta::chests::UIChestCounterComponent>()) {
        const std::string text = ChestText(counter->count);
        // An empty text is neither reported nor stored, so a counter that hides and returns
        // unchanged stays silent.
        if (!text.empty() && text != m_counterText)
            Say("  chest counter " + text);
        if (!text.empty())
            m_counterText = text;
    }
    // Read before the loop sets m_slotsSeen, so chests found at the first sight of the slots count
    // as already there. With two filled slots at that look, both are reported and m_collected
    // stays 0.
    const bool firstSight = !m_slotsSeen;
    for (meta::chests::UIChestSlotComponent* slot : m_watch.AllShown<meta::chests::UIChestSlotComponent>()) {
        m_slotsSeen = true;
        const std::int32_t index = slot->SlotIndex();
        const std::optional<Chest>& chest = slot->GetChest();
        if (!chest) {
            // Forgetting the emptied slot makes whatever lands there next an arrival.
            m_slots.erase(index);
            continue;
        }
        SlotSeen& seen = m_slots[index];
        const bool arrived = seen.id != chest->Id;
        if (arrived) {
            if (firstSight) {
                Say("  chest in " + SlotName(index) + ": " + RankName(*slot, chest->Rank));
            } else {
                ++m_collected;
                Say("  chest collected into " + SlotName(index) + ": " + RankName(*slot, chest->Rank));
            }
        }
        // An arrival tells its state even if the slot's previous chest had the same one. A closed
        // chest gets no line here.
        if (arrived || seen.status != chest->Status) {
            if (chest->Status == ChestStatus::InProgress) {
                const meta::chests::UIInProgressStateComponent* opening = slot->inProgressSlot.Get();
                const std::string left = opening ? ChestText(opening->timer) : std::string();
                Say("  chest in " + SlotName(index) + " opening" +
                    (left.empty() ? "" : ": " + left + " left"));
            } else if (chest->Status == ChestStatus::Opened) {
                Say("  chest in " + SlotName(index) + " ready");
            }
        }
        // Stored last, since the comparisons above need the previous look's values.
        seen.id = chest->Id;
        m_seenIds.insert(chest->Id);
        seen.status = chest->Status;
    }
}

// One chest is awaited at a time; a later call replaces the earlier one and restarts the count.
void AutopilotChests::Await(const std::string& chestId) {
    m_awaited = chestId;
    m_awaitLooks = 0;
}

bool AutopilotChests::Look() {
    // Goes first so that a chest in a slot is in m_seenIds before CountOpened asks about it.
    Watch();
    if (ActOnScreens())
        return true;
    // A chest being opened: its rewards are waited for (the screen that asked may have closed
    // meanwhile), unless an error shows or it takes too long.
    if (!m_awaited.empty()) {
        // ActOnScreens has just refreshed the error flag. The count lets 100 looks pass; the 101st
        // drops the wait and goes on to the slots.
        if (m_errorShown || ++m_awaitLooks > kAwaitLooks)
            m_awaited.clear();
        else
            return true;
    }
    // A request of the counter or of a slot still runs.
    if (auto* counter = m_watch.Shown<meta::chests::UIChestCounterComponent>();
        counter && ChestSpinning(counter->loading))
        return true;
    for (meta::chests::UIChestSlotComponent* slot : m_watch.AllShown<meta::chests::UIChestSlotComponent>())
        if (ChestSpinning(slot->loading))
            return true;
    return TapASlot();
}

// Answers at most one screen per look. The screens share m_framesOnScreen, which returns to 0
// after an answer or when none is up: with the limit at 4, three looks wait and the fourth
// presses.
bool AutopilotChests::ActOnScreens() {
    if (auto* reward = m_watch.Shown<meta::chests::UIChestRewardScreen>()) {
        CountOpened(reward->DisplayedChest());
        if (++m_framesOnScreen < kChestLookFrames)
            return true;
        m_framesOnScreen = 0;
        Press(*reward);
        return true;
    }
    if (auto* bonus = m_watch.Shown<meta::chests::UIBonusChestScreen>()) {
        // While the request spins the count is not advanced, so those looks do not use up the
        // player's pause.
        if (ChestSpinning(bonus->loading) || ++m_framesOnScreen < kChestLookFrames)
            return true;
        m_framesOnScreen = 0;
        if (ui::ButtonComponent* claim = bonus->claim.Get(); claim && claim->Button().Press()) {
            m_bonusClaimed = true;
            Say("  bonus chest: claim");
            return true;
        }
        // Nothing to press: the player goes on past the screen.
        return false;
    }
    if (auto* info = m_watch.Shown<meta::chests::UIChestInfoScreen>()) {
        if (ChestSpinning(info->openLoading) || ChestSpinning(info->openNowLoading) ||
            ++m_framesOnScreen < kChestLookFrames)
            return true;
        m_framesOnScreen = 0;
        const std::optional<Chest>& chest = info->DisplayedChest();
        // Starting the timer comes before paying, and closing is the last resort. With no start
        // button, a price of 5 and 3 berries, the screen is closed.
        if (chest && Offered(info->open) && info->open->Press()) {
            Say("  chest info: start opening (" + ChestText(info->openTime) + ")");
        } else if (chest && Offered(info->openNow) && Berries() >= Price(*chest) && info->openNow->Press()) {
            Say("  chest info: open now for " + std::to_string(Price(*chest)) + " berries");
            Await(chest->Id);
        } else if (engine::Button* close = info->close.Get(); close && close->Press()) {
            Say("  chest info: close");
        } else {
            return false;
        }
        return true;
    }
    // The flag gives one line per showing and is cleared once the screen is gone.
    if (auto* error = m_watch.Shown<meta::chests::UIChestErrorScreen>(); error && !m_errorShown) {
        m_errorShown = true;
        Say("  chest error shown");
    } else if (!error) {
        m_errorShown = false;
    }
    m_framesOnScreen = 0;
    return false;
}

void AutopilotChests::CountOpened(const std::optional<Chest>& chest) {
    // Stands before the return below, so the wait ends even for a chest already counted.
    if (chest && chest->Id == m_awaited)
        m_awaited.clear();
    if (!chest || chest->Id == m_rewardChest)
        return;
    // The reward screen calls this on each look; keeping the last id makes those repeats count
    // once.
    m_rewardChest = chest->Id;
    ++m_opened;
    // The bonus chest counts as collected here unless it showed in a slot first.
    if (m_bonusClaimed && !m_seenIds.contains(chest->Id))
        ++m_collected;
    // One claim can add at most one to the collected chests.
    m_bonusClaimed = false;
    Say("  chest opened");
}

// Presses on and reports the reward that was on show; the press that brings the totals says so.
// A press that does not go through reports nothing, so each reward is reported once.
template <class View> void AutopilotChests::Press(View& view) {
    // Composed before the press, which moves the view on to other text. An empty name with the
    // count "5" gives "a reward 5".
    std::string shownLine;
    if (!view.IsShowingTotals())
        if (const meta::chests::RewardComponent* shown = view.rewardComponent.Get();
            shown && shown->gameObject().activeInHierarchy()) {
            const std::string name = ChestText(shown->nameText);
            shownLine = "  chest reward: " + (name.empty() ? std::string("a reward") : name) + " " +
                        ChestText(shown->countText);
        }
    engine::Button* next = view.button.Get();
    if (!next || !next->Press())
        return;
    if (!shownLine.empty())
        Say(shownLine);
    if (view.IsShowingTotals())
        Say("  chest reward: the totals");
}

// Has no pause of its own: each call tries one press, so the caller sets the pace.
void AutopilotChests::PressReward(meta::chests::ChestRewardScr& view) {
    CountOpened(view.DisplayedChest());
    Press(view);
}

bool AutopilotChests::TapASlot() {
    const auto slots = m_watch.AllShown<meta::chests::UIChestSlotComponent>();
    // One opening chest in any slot holds back all closed ones, so this pass ends before a slot is
    // tapped.
    bool opening = false;
    for (const meta::chests::UIChestSlotComponent* slot : slots)
        opening = opening || (slot->GetChest() && slot->GetChest()->Status == ChestStatus::InProgress);
    // A ready chest first, then an opening one the berries cover, then a closed one to start.
    for (const ChestStatus wanted : {ChestStatus::Opened, ChestStatus::InProgress, ChestStatus::Closed}) {
        for (meta::chests::UIChestSlotComponent* slot : slots) {
            const std::optional<Chest>& chest = slot->GetChest();
            if (!chest || chest->Status != wanted)
                continue;
            // Checked before the tap key is stored, so a chest too dear now can still be tapped
            // later in the visit.
            if (wanted == ChestStatus::InProgress && Berries() < Price(*chest))
                continue;
            if (wanted == ChestStatus::Closed && opening)
                continue;
            // One tap per chest and state on each visit of the start screen.
            if (!m_tapped.insert(chest->Id + "/" + std::to_string(static_cast<int>(wanted))).second)
                continue;
            Say("  tap the chest in " + SlotName(slot->SlotIndex()));
            Tap(*slot);
            // The other taps lead to the info screen, which calls Await itself when it pays.
            if (wanted == ChestStatus::Opened)
                Await(chest->Id);
            return true;
        }
    }
    return false;
}

} // namespace startup
