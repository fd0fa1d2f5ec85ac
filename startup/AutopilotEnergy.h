#pragma once
// AutopilotEnergy: what the autopilot does about the run energy, as a player would. It counts
// the energy the player gains (bought with berries, or refilled as cooldowns end). With no energy
// left on the start screen it opens the buy-energy screen through the energy bar (season mode,
// when the berries cover a refill), buys there when buying is allowed and the berries cover it,
// and otherwise closes the energy screens the game shows (the buy-energy screen, the game
// suggestion that follows it, the not-enough-berries and the refill-refused pop-ups) and waits
// for the refill, saying once a minute of game time how long the energy bar says is left. It
// tells when the run cannot go on before its time limit for want of energy. It acts only through
// the screens' buttons. Main thread only; the session outlives it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace startup {

class GameSession;
class ScreenWatch;

class AutopilotEnergy {
public:
    using Report = std::function<void(const std::string& line)>;

    AutopilotEnergy(GameSession& session, ScreenWatch& watch, Report report);

    // Once per look. onStartScreen: the level's start screen is up and the run not yet asked for.
    // True when it answered an energy screen or the player waits for energy, so the autopilot
    // does nothing else on this look. season: the season mode is on; energy is counted only
    // then (a log-out to normal mode shows another bar, which is no gain).
    bool Look(bool onStartScreen, bool season);

    // The game time (unscaled seconds) at which the run stops; none: no time limit.
    void SetTimeLimit(std::optional<double> unscaledTime) { m_timeLimit = unscaledTime; }
    // Why the run cannot go on before its time limit, once it cannot; empty otherwise.
    const std::string& CannotGoOn() const { return m_cannotGoOn; }
    // True while the player waits for energy.
    bool Waiting() const { return m_waitingSince.has_value(); }

    // Energy units bought with berries, and refilled by ended cooldowns, since the start.
    std::int64_t Bought() const { return m_bought; }
    std::int64_t Refilled() const { return m_refilled; }

    // "12:05" -> 725, "1:02:05" -> 3725; none for any other text.
    static std::optional<std::int64_t> CountdownSeconds(const std::string& text);

private:
    void CountGains();
    bool AnswerEnergyScreens();
    void Wait();
    void Say(const std::string& line) const;
    double Now() const;

    GameSession& m_session;
    ScreenWatch& m_watch;
    Report m_report;
    std::optional<std::int32_t> m_lastEnergy;
    std::int64_t m_bought = 0;
    std::int64_t m_refilled = 0;
    // A buy press whose answer has not come yet: the next gain is a purchase.
    bool m_buying = false;
    // The buy-energy screen was asked for in this wait (once per wait).
    bool m_askedToBuy = false;
    // Looks at 0 energy on the start screen, and at an energy screen, so far.
    std::int32_t m_looks = 0;
    std::int32_t m_screenLooks = 0;
    std::optional<double> m_waitingSince;
    double m_lastTold = 0.0;
    std::optional<double> m_timeLimit;
    std::string m_cannotGoOn;
};

} // namespace startup
