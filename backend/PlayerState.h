#pragma once
// PlayerState: what the stand-in backend keeps of one player: balances, energy with its refill
// cooldowns and next purchase time, the held chests and where the player is in the chest
// sequence, the wallet, the ban flag, the lottery score. Stored as its JSON by BackendStore.
// Times are whole seconds since 1970-01-01 UTC. A plain record; any thread.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace backend {

struct StoredCooldown {
    std::int64_t start = 0;
    std::int64_t end = 0;

    ENGINE_JSON_DECLARE_RECORD(StoredCooldown)
};

struct StoredChest {
    std::string id;
    std::string type;
    std::int64_t granted = 0;
    std::int64_t minOpenSeconds = 0;
    // When opening ends; 0 while not started.
    std::int64_t openTime = 0;

    ENGINE_JSON_DECLARE_RECORD(StoredChest)
};

struct PlayerState {
    std::string userId;
    std::string uuid;
    double gems = 0.0;
    std::int32_t berries = 0;
    double pendingTokens = 0.0;
    std::string walletAddress;
    std::int32_t rewardedScore = 0;
    std::int32_t energy = 0;
    std::vector<StoredCooldown> cooldowns;
    std::int64_t nextPurchase = 0;
    std::int32_t tokenBalance = 0;
    bool banned = false;
    std::vector<StoredChest> chests;
    std::int64_t lastChest = 0;
    // Index into the chest sequence (bronze, silver, gold, ...) of the next chest to grant.
    std::int32_t sequence = 0;
    std::int64_t chestCounter = 0;

    ENGINE_JSON_DECLARE_RECORD(PlayerState)
};

} // namespace backend
