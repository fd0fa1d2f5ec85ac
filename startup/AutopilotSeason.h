#pragma once
// AutopilotSeason: the autopilot's visits of the season's screens, as a player makes them every
// few levels on the start screen: the season countdown as the season panel shows it, the
// leaderboard (opened from the panel's button; once its rows are in, the player's place and the
// rows around it are read out, then it is closed) and the lottery (the panel's figures, then its
// info screen, opened from the panel's button and closed again). On any screen it reads out and
// answers the season pop-ups (start, end, block) when they show; the season start pop-up is
// declined, so a run stays in the mode it was started in. It acts only through the screens'
// buttons, on what ScreenWatch says is shown. Counts what was seen and keeps the last place
// read. Main thread only; the watch outlives it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace startup {

class ScreenWatch;

class AutopilotSeason {
public:
    using Report = std::function<void(const std::string& line)>;

    // Levels between two visits of the season's screens.
    static constexpr std::size_t kVisitEvery = 3;

    // Names the season screens to the watch.
    AutopilotSeason(ScreenWatch& watch, Report report);

    // One look on the start screen with `levelsPlayed` answered so far: goes on with a visit when
    // one is due. True while a visit runs (a season screen is up or awaited), so that the player
    // does not tap to play meanwhile.
    bool Look(std::size_t levelsPlayed);
    // Answers a season pop-up on show; true when one is up.
    bool AnswerPopups();

    std::int32_t LeaderboardVisits() const { return m_leaderboardVisits; }
    std::int32_t LotteryVisits() const { return m_lotteryVisits; }
    std::int32_t TimerReads() const { return m_timerReads; }
    std::int32_t PopupsAnswered() const { return m_popupsAnswered; }
    // The player's place as the leaderboard screen showed it last; none before, or when the
    // player was not among its rows.
    std::optional<std::int64_t> Place() const { return m_place; }

private:
    enum class Step { Idle, Timer, OpenLeaderboard, ReadLeaderboard, LotteryPanel, ReadLottery, Done };
    void ReadTimer();
    bool OpenLeaderboard();
    bool ReadLeaderboard();
    bool OpenLottery();
    bool ReadLottery();
    void Say(const std::string& line) const;

    ScreenWatch& m_watch;
    Report m_report;
    Step m_step = Step::Idle;
    std::size_t m_nextVisit = 0;
    std::int32_t m_looks = 0;
    std::size_t m_rowsSeen = 0;
    std::int32_t m_leaderboardVisits = 0;
    std::int32_t m_lotteryVisits = 0;
    std::int32_t m_timerReads = 0;
    std::int32_t m_popupsAnswered = 0;
    std::int32_t m_popupLooks = 0;
    std::optional<std::int64_t> m_place;
};

} // namespace startup
