#pragma once
// LeaderboardService: the season leaderboard's listener of the spot "Leaderboard.ChangeMyResult"
// ([sender name, tickets as int64]), registered while the service is alive. This form records the
// tickets it hears; adding them to the player's season value and reporting them to the backend
// arrive with the seasons and leaderboard service. A service singleton (Instance); main thread.

#include <cstdint>
#include <vector>

#include "core/singletons/MonoSingleton.h"
#include "data/spots/SpotService.h"
#include "engine/object/Component.h"

namespace meta {

class LeaderboardService final
    : public engine::ComponentOf<LeaderboardService, Services::MonoSingleton<LeaderboardService>> {
public:
    LeaderboardService() = default;
    LeaderboardService(const LeaderboardService&) = default;

    // Registers on the spot (once; a second call changes nothing).
    void StartListening();
    void StopListening();
    bool IsListening() const { return m_listening; }

    // The spot's listener: an array shorter than 2, or whose [1] is not an int64, is ignored.
    void OnChangeMyResult(const Services::Spots::SpotArgs& args);
    // Tickets heard so far, in order.
    const std::vector<std::int64_t>& ReceivedTickets() const { return m_receivedTickets; }

    void OnDestroy() override { StopListening(); }

protected:
    void SingletonAwake() override { StartListening(); }

private:
    std::vector<std::int64_t> m_receivedTickets;
    bool m_listening = false;
};

} // namespace meta
