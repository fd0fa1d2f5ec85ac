/*
 * Looks the event up through the running engine on each call, so Raise and its subscribers reach
 * the same handler list.
 */
#include "meta/leaderboard/StringEventRelay.h"

#include "engine/loop/Engine.h"

namespace meta {

engine::MulticastEvent<const std::string&>& StringEventRelay::ValueRaised() {
    return engine::Engine::Require().System<StringEventRelay>().m_valueRaised;
}

void StringEventRelay::Raise(const std::string& value) {
    ValueRaised().Invoke(value);
}

} // namespace meta
