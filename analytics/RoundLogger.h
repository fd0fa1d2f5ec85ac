#pragma once
// RoundLogger: turns the statistics spots of a run (round start, end, win, lose, rewards, gates,
// walls) into analytics events. Each event carries the player's state (level of the last round
// start, gold, run gold, power and health points, run power and health points) and the spot's
// values, and goes out through the analytics event sender. Starting twice registers once; the
// owner that follows the player's sign-in starts and stops it. The player record is read at each
// event, never kept, since the store may replace it. It keeps the round log's settings (the
// database and path of the round records) it was made with. Plain object of its owner; main
// thread only.

#include <cstdint>

#include "analytics/AnalyticsParameters.h"
#include "analytics/FirebaseAnalyticService.h"
#include "data/spots/SpotService.h"
#include "engine/loop/Engine.h"
#include "engine/object/Handle.h"
#include "net/LoggSettings.h"

namespace analytics {

class RoundLogger {
public:
    // Player-state parameter keys.
    static constexpr const char* kLevelKey = "level";
    static constexpr const char* kGoldKey = "gold";
    static constexpr const char* kRunGoldKey = "run_gold";
    static constexpr const char* kPowerPointsKey = "power_points";
    static constexpr const char* kHealthPointsKey = "health_points";
    static constexpr const char* kRunPowerPointsKey = "run_power_points";
    static constexpr const char* kRunHealthPointsKey = "run_health_points";
    // Keys of the spots' own values.
    static constexpr const char* kRewardKey = "reward";
    static constexpr const char* kBossLifeKey = "boss_life";
    static constexpr const char* kPlayerLifeKey = "player_life";
    static constexpr const char* kGateValueKey = "gate_value";
    static constexpr const char* kPlayerPowerKey = "player_power";
    static constexpr const char* kWallPowerKey = "wall_power";

    // Sends through the sender's live instance.
    RoundLogger();
    explicit RoundLogger(FirebaseAnalyticService& analytics, net::LoggSettings settings = {});
    RoundLogger(const RoundLogger&) = delete;
    RoundLogger& operator=(const RoundLogger&) = delete;
    ~RoundLogger() { StopListening(); }

    // Registers the ten spot listeners (priority 0); a second call while listening does nothing.
    void StartListening();
    // Removes them; without a start it does nothing.
    void StopListening();
    // Ends the logger's work for good: it stops listening.
    void Dispose() { StopListening(); }
    bool IsListening() const { return m_listening; }
    std::int32_t LevelNumber() const { return m_levelNumber; }
    const net::LoggSettings& Settings() const { return m_settings; }

    // The spot listeners. A missing or short payload, or a value of another type, counts as 0.
    void OnRoundStart(const Services::Spots::SpotArgs& args);
    void OnRoundEnd(const Services::Spots::SpotArgs& args);
    void OnRoundWin(const Services::Spots::SpotArgs& args);
    void OnRoundLose(const Services::Spots::SpotArgs& args);
    void OnRewardFromAds(const Services::Spots::SpotArgs& args);
    void OnReward(const Services::Spots::SpotArgs& args);
    void OnEnteredGateHealth(const Services::Spots::SpotArgs& args);
    void OnEnteredGatePower(const Services::Spots::SpotArgs& args);
    void OnSmashedIntoWall(const Services::Spots::SpotArgs& args);
    void OnBrokeWall(const Services::Spots::SpotArgs& args);

    // The player-state parameters as they stand now.
    AnalyticsParameters PlayerState() const;

private:
    void Send(const char* eventName, AnalyticsParameters parameters);

    engine::Handle<FirebaseAnalyticService> m_analytics;
    net::LoggSettings m_settings;
    std::int32_t m_levelNumber = 0;
    // The engine whose spots it listens to; stopping after that engine has gone does nothing.
    engine::Engine* m_engine = nullptr;
    bool m_listening = false;
};

} // namespace analytics
