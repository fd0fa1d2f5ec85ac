#include "meta/LeaderboardService.h"

#include "data/spots/SpotNames.h"
#include "engine/core/Boxed.h"

namespace meta {

using Services::Spots::SpotNames;
using Services::Spots::SpotService;

void LeaderboardService::StartListening() {
    if (m_listening)
        return;
    SpotService::AddListener(SpotNames::Leaderboard::ChangeMyResult,
                             engine::MakeListener(this, &LeaderboardService::OnChangeMyResult), 0.0f);
    m_listening = true;
}

void LeaderboardService::StopListening() {
    if (!m_listening)
        return;
    SpotService::RemoveListener(SpotNames::Leaderboard::ChangeMyResult,
                                engine::MakeListener(this, &LeaderboardService::OnChangeMyResult));
    m_listening = false;
}

void LeaderboardService::OnChangeMyResult(const Services::Spots::SpotArgs& args) {
    if (args.size() < 2)
        return;
    if (const std::int64_t* tickets = engine::TryAs<std::int64_t>(args[1]))
        m_receivedTickets.push_back(*tickets);
}

} // namespace meta
