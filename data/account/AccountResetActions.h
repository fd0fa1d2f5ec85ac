#pragma once
// AccountResetActions: the two routines that end the player's account state on this device and
// start the game again from its first scene. SignOutWithLocalReset signs out, then resets the
// profile on the device only and announces the reset and every fresh property;
// HardResetWithSignOut resets and saves the profile (which also sends it to the backend when it
// was loaded and synced), announces the reset, then signs out. Both then wait one second of
// scaled game time, remove the stored recovery phrases from the secure store, delete every
// preferences key and load the scene of build index 0. Each call runs its first steps at once and
// the rest as a task on the player loop; a failing step ends its routine (reported to the task
// library's unobserved-error handler). Stateless; main thread only.

namespace Project::Account {

class AccountResetActions {
public:
    AccountResetActions() = delete;

    // The texts that go with the announcements.
    static constexpr const char* kLocalResetSource = "AccountResetActions.SignOutWithLocalReset";
    static constexpr const char* kHardResetSource = "AccountResetActions.HardResetWithSignOut";
    static constexpr const char* kPlaceText = "AccountReset";
    // The wait before the wipe, in milliseconds of scaled game time.
    static constexpr int kWaitMilliseconds = 1000;

    static void SignOutWithLocalReset();
    static void HardResetWithSignOut();
};

} // namespace Project::Account
