#pragma once
// ProfileClearing: the maintenance run that rebuilds the stored profiles of a list of users,
// keeping only revenueAd, rewardedAd, seasonIdVal, seasonVal, winStreakVal, version and
// platform of each old record. It can overwrite any user's node, so it runs only in debug builds
// (the engine's flag); elsewhere it refuses with a warning. Users are cleared one after another;
// a user without a record is logged and skipped, a failed write is logged and the run goes on,
// a record that cannot be read ends the run. Log lines name user ids, never profile contents.
// The rebuilt record carries the check value of key 0, so a game with another key rejects it.
// Main thread only; the run holds the database and ends with its last answer.

#include <memory>
#include <string>
#include <vector>

#include "net/BackendProtocol.h"
#include "net/RestClientServices.h"

namespace Project::Internal::PlayerData {

class ProfileClearing {
public:
    // done(true) after the last user, done(false) when the run was refused or stopped.
    static void ClearUsers(std::shared_ptr<net::IPlayerDatabase> dataBase,
                           const net::BackendProtocol& protocol, std::vector<std::string> userIds,
                           std::function<void(bool)> done = nullptr);
};

} // namespace Project::Internal::PlayerData
