#pragma once
// StringEventRelay: the event that carries the place of the player's own leaderboard row from
// the row widget (UserBar) to the season panel (LeaderBoardCtrl). Its handler list belongs to
// the running engine, so each engine (and test) starts with none. Main thread only.

#include <string>

#include "engine/core/MulticastEvent.h"
#include "engine/loop/EngineSystem.h"

namespace meta {

class StringEventRelay final : public engine::EngineSystem {
public:
    // The running engine's event.
    static engine::MulticastEvent<const std::string&>& ValueRaised();
    // Calls the handlers with the value; nothing without handlers.
    static void Raise(const std::string& value);

private:
    engine::MulticastEvent<const std::string&> m_valueRaised;
};

} // namespace meta
