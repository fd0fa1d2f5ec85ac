#pragma once
// CurrentRecord: the player data record the store holds at this moment, for the managers, which
// never keep a record of their own (the store may replace it). Raises InvalidOperationError when
// the store has not been initialised. Main thread only.

#include "core/CoreErrors.h"
#include "data/user/UserDataStore.h"

namespace DudirIvazidazi::Managers {

inline PlayerData::UserData& CurrentRecord() {
    auto& data = PlayerData::UserDataStore::Instance().Data;
    if (!data)
        throw Selvane::InvalidOperationError("The player data store holds no record yet");
    return *data;
}

} // namespace DudirIvazidazi::Managers
