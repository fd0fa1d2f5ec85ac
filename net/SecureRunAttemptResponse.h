#pragma once
// SecureRunAttemptResponse: the backend's energy state after a run attempt, with the server time
// in milliseconds beside the result. A plain record; any thread.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "net/Cooldown.h"
#include "net/TimeStamp.h"

namespace net {

struct SecureRunAttemptResult {
    std::vector<Cooldown> runner_cooldowns;
    std::string runner_next_attempt;
    std::int32_t runner_energy = 0;
    std::string runner_next_energy;
    TimeStamp next_purchase;

    ENGINE_JSON_DECLARE_RECORD(SecureRunAttemptResult)
};

struct SecureRunAttemptResponse {
    using Result = SecureRunAttemptResult;

    Result result;
    std::int64_t server_time = 0; // milliseconds since 1970-01-01 UTC

    ENGINE_JSON_DECLARE_RECORD(SecureRunAttemptResponse)
};

} // namespace net
