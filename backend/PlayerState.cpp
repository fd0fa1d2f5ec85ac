/*
 * Supplies the record definitions for the three structs the header declares, naming every field,
 * so a new field has to be listed here too.
 */
#include "backend/PlayerState.h"

#include "engine/json/JsonUtility.h"

namespace backend {

ENGINE_JSON_DEFINE_RECORD(StoredCooldown, start, end)
ENGINE_JSON_DEFINE_RECORD(StoredChest, id, type, granted, minOpenSeconds, openTime)
ENGINE_JSON_DEFINE_RECORD(PlayerState, userId, uuid, gems, berries, pendingTokens, walletAddress,
                          rewardedScore, energy, cooldowns, nextPurchase, tokenBalance, banned, chests,
                          lastChest, sequence, chestCounter)

} // namespace backend
