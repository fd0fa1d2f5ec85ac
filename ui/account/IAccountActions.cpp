/*
 * Keeps the implementation in the engine's AccountActions system and lends it out as a raw
 * pointer, null until Set has run; ownership stays in the slot, so callers must not hold the
 * pointer across another Set.
 */
#include "ui/account/IAccountActions.h"

#include "engine/loop/Engine.h"

namespace ui::account {

void AccountActions::Set(engine::Engine& engine, std::shared_ptr<IAccountActions> actions) {
    engine.System<AccountActions>().m_actions = std::move(actions);
}

IAccountActions* AccountActions::Get(engine::Engine& engine) {
    return engine.System<AccountActions>().m_actions.get();
}

} // namespace ui::account
