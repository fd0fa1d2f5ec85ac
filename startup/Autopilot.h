#pragma once
// Autopilot: plays a booted game as a player would: it taps to play on the start screen, steers
// the leader through the level (AutopilotSteering), buys a stat point between levels when the
// money covers one (Power first: the boss fight counts only Power), claims the reward on the win
// screen (the multiplied claim when a claim button is offered), plays the start screen's chests in
// season mode (AutopilotChests), goes on from the ultimate chest's screens, whose claim ends the
// level (AutopilotUltimateChest), reports the season place after a season win, goes on from the
// lose screen, and taps retry on the no-internet screen. Once per run it walks through the account
// screens (AutopilotAccount). With no energy left it buys energy or waits for the refill
// (AutopilotEnergy). Every few levels it looks at the season's screens on the start screen (the
// countdown, the leaderboard, the lottery) and it answers the season pop-ups (AutopilotSeason).
// It looks at the screens every few frames (it knows which
// are shown from their enable and disable hooks, through ScreenWatch) and steers every frame. It
// reports what a player would see, line by line: the screens as they change, each level (number
// and layout), the gates passed with their values, the coins, the fight's end as the win screen
// shows it, the reward, the money, the energy and the chests. It tells when the game cannot go on
// (CannotGoOn). Call Tick once before every frame. Main thread only; the session outlives it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "catalog/StatKind.h"
#include "engine/object/Handle.h"
#include "startup/AutopilotAccount.h"
#include "startup/AutopilotChests.h"
#include "startup/AutopilotEnergy.h"
#include "startup/AutopilotSeason.h"
#include "startup/AutopilotSteering.h"
#include "startup/AutopilotUltimateChest.h"
#include "startup/ScreenWatch.h"

namespace flow {
class SceneCtrl;
}

namespace startup {

class GameSession;

class Autopilot {
public:
    struct LevelResult {
        std::int32_t level = 0;
        std::string layout;
        // The run reached the win screen (the level counts as passed), whatever the boss did.
        bool won = false;
        std::int32_t gates = 0;
        std::int64_t reward = 0;
        // What the win screen showed of the fight: "boss beaten", "boss won", "stopped at a wall";
        // empty when no win screen came (a lost run, or an ultimate chest claimed in its place).
        std::string fight;
    };
    using Report = std::function<void(const std::string& line)>;

    Autopilot(GameSession& session, Report report);
    // Without steering the leader runs where the track takes it (a player who only taps).
    void SetSteering(bool steer) { m_steer = steer; }
    ~Autopilot();
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    void Tick();

    const std::vector<LevelResult>& Results() const { return m_results; }
    // Levels whose result screen was answered.
    std::size_t LevelsPlayed() const { return m_answered; }
    // After the last answered result, once the sequence has moved on to the next level's scene
    // (so the progress is saved as passed), or when nothing was answered yet.
    bool AtRest() const;
    // "played 3 levels (2 won, 1 lost; 1 boss beaten); money 432, energy 5; energy bought 5,
    // refilled 2; chests 1 collected, 1 opened; berries 40, gems 0, tickets 3, pending token 0;
    // leaderboard place 280" (then "; account screens visited ..." once that walk has ended), or
    // without the balances when the run controller has not loaded them yet.
    std::string Summary() const;
    // Money and Energy read the balances the run controller loads as the boot ends; not before.
    bool BalancesLoaded() const;
    // Energy units bought with berries, and refilled as cooldowns ended, so far.
    std::int64_t EnergyBought() const { return m_energy.Bought(); }
    std::int64_t EnergyRefilled() const { return m_energy.Refilled(); }
    // The game time (unscaled seconds) at which the run stops; none: no time limit.
    void SetTimeLimit(std::optional<double> unscaledTime);
    // Why the game cannot go on, once it cannot (for want of energy before the time limit, or
    // nothing new shown for kStallSeconds of game time); empty while it can.
    std::string CannotGoOn() const;
    static constexpr double kStallSeconds = 600.0;
    std::int64_t Money() const;
    // Money paid for stat points so far.
    std::int64_t SpentOnStats() const { return m_spentOnStats; }
    std::int32_t Energy() const;
    std::int32_t ChestsCollected() const { return m_chests.Collected(); }
    std::int32_t ChestsOpened() const { return m_chests.Opened(); }
    // The walk through the account screens (once per run, after the second level).
    const AutopilotAccount& Account() const { return m_account; }
    // The season screens' visits (leaderboard, lottery, timer, pop-ups) and the last place read.
    const AutopilotSeason& Season() const { return m_season; }
    // Ultimate chests claimed (the player went on from the claim's second page).
    std::int32_t UltimateChestsClaimed() const { return m_ultimate.Claimed(); }

private:
    void WatchScreens();
    void WatchLevel();
    void WatchGates();
    void ActOnScreens();
    void ActOnAuthScreens();
    // The no-internet screen, when shown: a retry after a few looks. False when it is not shown.
    bool AnswerNoInternet();
    // Once per start screen: one stat point with money when the money covers it.
    void BuyStatIfAffordable();
    // The level's result screen answered: counts the level as played.
    void LevelAnswered();
    // In season mode, once the board has its settings, an open database and a signed-in player:
    // other players' rows where the season's node holds none (no backend fills it here).
    void SeedLeaderboardOnce();
    void Say(const std::string& line) const;
    // "; berries 40, gems 0, tickets 3, pending token 0", or nothing before the balances load.
    std::string CurrenciesText() const;

    GameSession& m_session;
    Report m_report;
    ScreenWatch m_watch;
    AutopilotChests m_chests;
    std::map<std::string, bool> m_shown;
    engine::Handle<flow::SceneCtrl> m_scene;
    std::unique_ptr<AutopilotSteering> m_steering;
    AutopilotEnergy m_energy;
    AutopilotAccount m_account;
    AutopilotSeason m_season;
    AutopilotUltimateChest m_ultimate;
    // Game time of the last line reported.
    mutable double m_lastLineAt = 0.0;
    mutable bool m_balancesLoaded = false;
    std::set<const void*> m_passedGates;
    std::vector<LevelResult> m_results;
    std::int64_t m_moneyBefore = 0;
    bool m_inLevel = false;
    bool m_tapped = false;
    bool m_claimed = false;
    // The win screen of this level was looked at: its reward is counted from then on.
    bool m_winLooked = false;
    bool m_finished = false;
    std::int32_t m_framesOnStart = 0;
    std::int32_t m_framesOnScreen = 0;
    std::int32_t m_gates = 0;
    std::size_t m_answered = 0;
    bool m_steer = true;
    std::uint32_t m_tick = 0;
    bool m_runAnnounced = false;
    engine::Handle<flow::SceneCtrl> m_answeredScene;
    std::int32_t m_framesOnAuth = 0;
    bool m_statTried = false;
    bool m_seeded = false;
    std::int64_t m_spentOnStats = 0;
    // Read by the leaderboard read that may answer after the autopilot is gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace startup
