/*
 * Defines the JSON side of the run attempt reply; server_time is listed with the response, not the
 * result.
 */
#include "net/SecureRunAttemptResponse.h"

#include "engine/json/JsonUtility.h"

namespace net {

ENGINE_JSON_DEFINE_RECORD(SecureRunAttemptResult, runner_cooldowns, runner_next_attempt, runner_energy,
                          runner_next_energy, next_purchase)
ENGINE_JSON_DEFINE_RECORD(SecureRunAttemptResponse, result, server_time)

} // namespace net
