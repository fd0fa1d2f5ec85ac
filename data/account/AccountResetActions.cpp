/*
 * Runs the two account resets as coroutines: each does its sign-out and profile steps at once,
 * waits, then hands over to one shared wipe that ends in a scene load. The public methods start a
 * coroutine and drop its task, so callers get neither a result nor a completion signal. The two
 * differ in the order of sign-out and profile reset, and only the local one announces the
 * profile's properties.
 */
#include "data/account/AccountResetActions.h"

#include <exception>

#include "data/account/Passphrase.h"
#include "data/profile/Profile.h"
#include "data/spots/SpotNames.h"
#include "data/spots/SpotService.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/task/Task.h"
#include "engine/task/Tasks.h"
#include "net/ConnectionService.h"
#include "platform/Platform.h"
#include "platform/securestore/SecureStore.h"

namespace Project::Account {

namespace {

using Project::Internal::PlayerData::Profile;

// The steps after the wait: the stored phrases, the preferences and the first scene.
void WipeAndRestart(engine::Engine& engine) {
    // Only the phrase removal is guarded: an exception from the preferences or scene steps below
    // ends the routine.
    try {
        RemoveStoredPassphrases(engine.System<platform::Platform>().Secure());
    } catch (const std::exception&) {
        // A store that cannot be read keeps its entries; the reset itself goes on.
        engine::Log::Error("AccountResetActions: the stored recovery phrases could not be removed");
    }
    auto& preferences = engine.System<engine::Application>().Preferences();
    preferences.DeleteAll();
    preferences.Save();
    // Loading comes last so that the first scene starts with the preferences already emptied.
    engine.System<engine::SceneManager>().LoadScene(0);
}

engine::Task<void> RunLocalReset() {
    engine::Engine& engine = engine::Engine::Require();
    net::ConnectionService::Instance().SignOut();
    auto& profile = Profile::Instance();
    profile.LocalReset();
    Services::Spots::SpotService::Invoke(Services::Spots::SpotNames::Profile::Reset,
                                         {std::string(AccountResetActions::kLocalResetSource)});
    profile.InvokeUpdateAllProperties(Services::Spots::SpotNames::Profile::Name, AccountResetActions::kPlaceText);
    auto wait = engine::Tasks::DelayMs(AccountResetActions::kWaitMilliseconds);
    co_await wait;
    WipeAndRestart(engine);
}

engine::Task<void> RunHardReset() {
    engine::Engine& engine = engine::Engine::Require();
    // The reset runs before SignOut, unlike in RunLocalReset, so that a save that goes to the
    // backend begins before the sign-out.
    Profile::Instance().HardReset();
    Services::Spots::SpotService::Invoke(Services::Spots::SpotNames::Profile::Reset,
                                         {std::string(AccountResetActions::kHardResetSource)});
    net::ConnectionService::Instance().SignOut();
    auto wait = engine::Tasks::DelayMs(AccountResetActions::kWaitMilliseconds);
    co_await wait;
    WipeAndRestart(engine);
}

} // namespace

void AccountResetActions::SignOutWithLocalReset() {
    RunLocalReset().Forget();
}

void AccountResetActions::HardResetWithSignOut() {
    RunHardReset().Forget();
}

} // namespace Project::Account
