#pragma once
// RoundLogger: the round statistics logger's listeners of the spots "round.win" ([sender name,
// player power as float, boss life as float, reward as int64]) and "round.lose" ([sender name,
// player power, boss life]). Its owner starts and stops the listening. This form records each
// fight outcome it hears; the analytics events and round records arrive with the analytics
// service. Plain object of its owner; main thread only.

#include <cstdint>
#include <vector>

#include "data/spots/SpotService.h"
#include "engine/loop/Engine.h"

namespace analytics {

struct RoundOutcome {
    bool won = false;
    float playerPower = 0.0f;
    float bossLife = 0.0f;
    std::int64_t reward = 0; // 0 for a loss
};

class RoundLogger {
public:
    RoundLogger() = default;
    RoundLogger(const RoundLogger&) = delete;
    RoundLogger& operator=(const RoundLogger&) = delete;
    ~RoundLogger() { StopListening(); }

    // Registers on both spots (once; a second call changes nothing).
    void StartListening();
    void StopListening();
    bool IsListening() const { return m_listening; }

    // Listeners: an array too short for its values, or with a value of another type, is ignored
    // with a warning.
    void OnRoundWin(const Services::Spots::SpotArgs& args);
    void OnRoundLose(const Services::Spots::SpotArgs& args);

    const std::vector<RoundOutcome>& Outcomes() const { return m_outcomes; }

private:
    std::vector<RoundOutcome> m_outcomes;
    // The engine whose spots it listens to; stopping after that engine has gone does nothing.
    engine::Engine* m_engine = nullptr;
    bool m_listening = false;
};

} // namespace analytics
