/*
 * Walks the season's screens in small steps, one per call of Look, and answers season pop-ups
 * through a separate entry, AnswerPopups. A step function returns true while its part is still
 * going, and the two Open functions move m_step on themselves once their press is taken. False
 * sends Look on to the next part, so an absent screen costs only its own step. The steps share
 * m_looks as both delay and time-out, so it must be 0 whenever a counting step begins. Pop-ups
 * keep their own count in m_popupLooks.
 */
#include "startup/AutopilotSeason.h"

#include <algorithm>

#include "engine/core/Boxed.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/leaderboard/LeaderboardLauncher.h"
#include "meta/leaderboard/LeaderboardScreen.h"
#include "meta/leaderboard/LeaderboardScrollView.h"
#include "meta/lottery/UILotteryInfoScreen.h"
#include "meta/lottery/UILotteryPanelComponent.h"
#include "meta/seasons/BlockPopUp.h"
#include "meta/seasons/SeasonEndPopUp.h"
#include "meta/seasons/SeasonStartPopup.h"
#include "meta/seasons/TimerBoard.h"
#include "startup/ScreenWatch.h"
#include "ui/kit/ButtonComponent.h"

namespace startup {

namespace {

// A player looks at a season screen for a few looks before answering it.
constexpr std::int32_t kSeasonLookFrames = 4;
// Looks a player waits for a screen to come up or for its rows: ten seconds.
constexpr std::int32_t kWaitLooks = 100;
// Rows read out on either side of the player's own (or after the best when the player is not
// among them), as the list shows them: place, name as cut on its row, score.
constexpr std::ptrdiff_t kRowsAround = 2;

bool Active(const engine::Component* component) {
    return component && component->gameObject().activeInHierarchy();
}

// Gives an empty string for a missing or hidden text; ReadTimer and the leaderboard's hint take
// empty to mean there is nothing to report.
std::string Shown(const engine::Handle<engine::Text>& handle) {
    const engine::Text* text = handle.Get();
    return Active(text) ? text->text() : std::string();
}

// False covers a missing button, a hidden one and a press the button itself turned down, so
// callers report an action only when this returns true.
bool Press(const engine::Handle<engine::Button>& handle) {
    engine::Button* button = handle.Get();
    return Active(button) && button->Press();
}

bool Press(const engine::Handle<ui::ButtonComponent>& handle) {
    ui::ButtonComponent* button = handle.Get();
    return Active(button) && button->Button().Press();
}

std::string ValueText(const engine::Boxed& value) {
    if (const auto* whole = engine::TryAs<std::int64_t>(value))
        return std::to_string(*whole);
    if (const auto* text = engine::TryAs<std::string>(value))
        return *text;
    return "?";
}

bool BoardOpen(const meta::LeaderboardScreen* board) {
    return board && board->root.Get() && board->root->activeInHierarchy();
}

} // namespace

AutopilotSeason::AutopilotSeason(ScreenWatch& watch, Report report)
    : m_watch(watch), m_report(std::move(report)) {
    m_watch.Watch<meta::LeaderboardLauncher>();
    m_watch.Watch<meta::LeaderboardScreen>();
    m_watch.Watch<meta::TimerBoard>();
    m_watch.Watch<meta::UILotteryPanelComponent>();
    m_watch.Watch<meta::UILotteryInfoScreen>();
    m_watch.Watch<meta::SeasonStartPopup>();
    m_watch.Watch<meta::SeasonEndPopUp>();
    m_watch.Watch<meta::BlockPopUp>();
}

void AutopilotSeason::Say(const std::string& line) const {
    if (m_report)
        m_report(line);
}

bool AutopilotSeason::AnswerPopups() {
    meta::SeasonStartPopup* start = m_watch.Shown<meta::SeasonStartPopup>();
    meta::SeasonEndPopUp* end = m_watch.Shown<meta::SeasonEndPopUp>();
    // The end and block pop-ups count as up only while their blackout is active; the start pop-up
    // is taken as the watch gives it.
    if (end && !Active(end->_blackout.Get()))
        end = nullptr;
    meta::BlockPopUp* block = m_watch.Shown<meta::BlockPopUp>();
    if (block && !Active(block->_blackout.Get()))
        block = nullptr;
    if (!start && !end && !block) {
        m_popupLooks = 0;
        return false;
    }
    // Looks 1 to 3 only wait and the 4th presses; the caller is told that a pop-up is up in either
    // case.
    if (++m_popupLooks < kSeasonLookFrames)
        return true;
    m_popupLooks = 0;
    // Read before the press: the answered pop-up hides what it showed.
    const std::string variant =
        end ? (Active(end->_outOfDate.Get()) ? "out of date" : "season over") : std::string();
    // Press stands in the condition, so a pop-up whose button does not take passes the turn to the
    // next one. If none takes, the next try comes four looks later.
    if (start && Press(start->_close_btn)) {
        ++m_popupsAnswered;
        Say("  season start pop-up: later");
    } else if (end && Press(end->_claim)) {
        ++m_popupsAnswered;
        Say("  season end pop-up (" + variant + "): claim");
    } else if (block && Press(block->_ok)) {
        ++m_popupsAnswered;
        Say("  season block pop-up: OK");
    }
    return true;
}

bool AutopilotSeason::Look(std::size_t levelsPlayed) {
    if (m_step == Step::Idle || m_step == Step::Done) {
        // m_nextVisit begins at 0, so the very first look starts a visit.
        if (levelsPlayed < m_nextVisit)
            return false;
        // Counted from the level at which this visit starts, not from when it was due: due at 3
        // but started at 4, the next is due at 7.
        m_nextVisit = levelsPlayed + kVisitEvery;
        m_step = Step::Timer;
        m_looks = 0;
    }
    switch (m_step) {
    case Step::Timer:
        ReadTimer();
        m_step = Step::OpenLeaderboard;
        return true;
    case Step::OpenLeaderboard:
        // True means either still waiting or already moved on to ReadLeaderboard, so m_step must
        // not be touched then; false skips the rest of the leaderboard.
        if (OpenLeaderboard())
            return true;
        m_step = Step::LotteryPanel;
        m_looks = 0;
        return true;
    case Step::ReadLeaderboard:
        if (ReadLeaderboard())
            return true;
        m_step = Step::LotteryPanel;
        m_looks = 0;
        return true;
    case Step::LotteryPanel:
        if (OpenLottery())
            return true;
        m_step = Step::Done;
        return false;
    case Step::ReadLottery:
        if (ReadLottery())
            return true;
        m_step = Step::Done;
        return false;
    case Step::Idle:
    case Step::Done:
        break;
    }
    return false;
}

void AutopilotSeason::ReadTimer() {
    for (meta::TimerBoard* board : m_watch.AllShown<meta::TimerBoard>()) {
        const std::string left = Shown(board->_timer_tField);
        if (left.empty())
            continue;
        ++m_timerReads;
        Say("  season timer: " + left + " left");
        return;
    }
}

// True while the leaderboard is being opened; moves on to reading it once it shows.
bool AutopilotSeason::OpenLeaderboard() {
    meta::LeaderboardLauncher* launcher = m_watch.Shown<meta::LeaderboardLauncher>();
    if (!launcher || !Active(launcher->button.Get()))
        return false;
    if (++m_looks < kSeasonLookFrames)
        return true;
    if (!Press(launcher->button))
        return false;
    Say("  open the leaderboard");
    m_step = Step::ReadLeaderboard;
    m_looks = 0;
    // With 0 as the last size, the first rows to arrive count as a change and restart the settling
    // count in ReadLeaderboard.
    m_rowsSeen = 0;
    return true;
}

// Waits for the rows (the hot list, then the full one), reads them out and closes the screen.
bool AutopilotSeason::ReadLeaderboard() {
    meta::LeaderboardScreen* board = m_watch.Shown<meta::LeaderboardScreen>();
    // Looks 1 to 99 without the screen keep waiting; the 100th gives up and Look goes on to the
    // lottery.
    if (!BoardOpen(board))
        return ++m_looks < kWaitLooks;
    const std::vector<meta::LeaderboardCellData>& rows = board->CellItems();
    // The rows are read once they have stopped changing for a few looks.
    if (rows.size() != m_rowsSeen) {
        // Only the number of rows is compared. If the list grows from 20 to 100 rows, the count
        // goes back to 0 and the read comes on the fourth unchanged look after that.
        m_rowsSeen = rows.size();
        m_looks = 0;
        return true;
    }
    if (++m_looks < kSeasonLookFrames && m_looks < kWaitLooks)
        return true;
    ++m_leaderboardVisits;
    const auto own = std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row.IsMy; });
    Say("  leaderboard: " + std::to_string(rows.size()) + " rows; " + Shown(board->rankLabel) + ", " +
        Shown(board->valueLabel));
    if (own != rows.end()) {
        m_place = own->Rank;
    } else {
        m_place.reset();
        if (const std::string hint = Shown(board->bossLabel); !hint.empty())
            Say("  leaderboard: " + hint);
    }
    if (!rows.empty()) {
        // Signed arithmetic lets at - kRowsAround go below 0 before it is clamped; an unsigned
        // index would wrap. Own row at index 10 of 50 gives from 8 to 13, so rows 8 to 12; at
        // index 1, rows 0 to 3; with no own row, rows 0 to 2.
        const std::ptrdiff_t at = own != rows.end() ? own - rows.begin() : 0;
        const std::ptrdiff_t from = std::max<std::ptrdiff_t>(0, at - kRowsAround);
        const std::ptrdiff_t to =
            std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(rows.size()), at + kRowsAround + 1);
        for (std::ptrdiff_t i = from; i < to; ++i) {
            const meta::LeaderboardCellData& row = rows[static_cast<std::size_t>(i)];
            Say("    " + std::to_string(row.Rank) + ". " + meta::Cell::CutName(row.Uid) + " " +
                ValueText(row.Value) + (row.IsMy ? " (you)" : ""));
        }
    }
    if (Press(board->closeButton))
        Say("  close the leaderboard");
    return false;
}

// The lottery panel's figures, then the press that opens its info screen.
bool AutopilotSeason::OpenLottery() {
    meta::UILotteryPanelComponent* panel = m_watch.Shown<meta::UILotteryPanelComponent>();
    if (!panel || !Active(panel->button.Get()))
        return false;
    if (++m_looks < kSeasonLookFrames)
        return true;
    // Read out before the press, so the figures are reported even when the button does not take
    // and the info screen is not reached.
    Say("  lottery: prize pool " + Shown(panel->prizeCount) + ", " + Shown(panel->timeLeft) + "; " +
        Shown(panel->description));
    if (!Press(panel->button))
        return false;
    Say("  open the lottery");
    m_step = Step::ReadLottery;
    m_looks = 0;
    return true;
}

bool AutopilotSeason::ReadLottery() {
    meta::UILotteryInfoScreen* info = m_watch.Shown<meta::UILotteryInfoScreen>();
    // Has the same 100-look limit as the leaderboard; OpenLottery set m_looks to 0 for it.
    if (!info)
        return ++m_looks < kWaitLooks;
    if (++m_looks < kSeasonLookFrames)
        return true;
    ++m_lotteryVisits;
    Say("  lottery info: prize pool " + Shown(info->prizePool) + ", top prize " + Shown(info->maxPrize) +
        ", " + Shown(info->totalPrizes) + ", " + Shown(info->timeLeft));
    if (Press(info->close))
        Say("  close the lottery");
    return false;
}

} // namespace startup
