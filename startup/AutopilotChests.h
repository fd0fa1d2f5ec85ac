#pragma once
// AutopilotChests: the autopilot's hands and eyes on the start screen's chests, as a season
// player has them. It reports the chest counter as it fills, each chest that lands in a slot, a
// slot's timer as it starts and the chest as it becomes ready; it taps a ready chest to open it,
// taps a closed chest and starts its opening when no chest is opening, and taps an opening chest
// and opens it at once when the berries cover its price; it reads out each reward of the chest
// reward screen and taps on, and claims the bonus chest when it is offered. It acts only through
// the screens' buttons and taps, on what ScreenWatch says is shown. Counts the chests collected
// and opened. Main thread only; the watch outlives it.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "meta/chests/Chest.h"

namespace meta::chests {
class ChestRewardScr;
}

namespace startup {

class ScreenWatch;

class AutopilotChests {
public:
    using Report = std::function<void(const std::string& line)>;

    // Names the chest screens to the watch.
    AutopilotChests(ScreenWatch& watch, Report report);

    // One look: reports what changed and answers the chest screens on show. True while a chest
    // screen is up or a chest request runs, or when it tapped something on the start screen, so
    // that the player does not tap to play meanwhile.
    bool Look();
    // Reports the counter and the slots without acting (a look while a level runs).
    void Watch();
    // A new visit of the start screen: each chest may be tapped again.
    void NewVisit();

    // One press on the win screen's chest reward view (the ultimate chest's), reported as on the
    // chest reward screen; the chest counts as opened.
    void PressReward(meta::chests::ChestRewardScr& view);

    std::int32_t Collected() const { return m_collected; }
    std::int32_t Opened() const { return m_opened; }

private:
    struct SlotSeen {
        std::string id;
        meta::chests::ChestStatus status = meta::chests::ChestStatus::Closed;
    };
    bool ActOnScreens();
    // Counts a chest whose rewards are shown for the first time.
    void CountOpened(const std::optional<meta::chests::Chest>& chest);
    template <class View> void Press(View& view);
    bool TapASlot();
    // Waits for the rewards of this chest before the player goes on.
    void Await(const std::string& chestId);
    void Say(const std::string& line) const;

    ScreenWatch& m_watch;
    Report m_report;
    std::string m_counterText;
    // By slot index: what the slot showed at the last look.
    std::map<std::int32_t, SlotSeen> m_slots;
    bool m_slotsSeen = false;
    // "chest id/state" tapped on this visit.
    std::set<std::string> m_tapped;
    // Every chest seen in a slot.
    std::set<std::string> m_seenIds;
    bool m_bonusClaimed = false;
    bool m_errorShown = false;
    std::string m_awaited;
    std::int32_t m_awaitLooks = 0;
    std::string m_rewardChest;
    std::string m_rewardShown;
    std::int32_t m_framesOnScreen = 0;
    std::int32_t m_collected = 0;
    std::int32_t m_opened = 0;
};

} // namespace startup
