#pragma once
// The berries-for-energy exchange: its request (no fields of its own, sent as "{}") and its reply,
// the energy state after the exchange with the server time in milliseconds inside the result.
// Plain records; any thread.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "net/Cooldown.h"
#include "net/TimeStamp.h"

namespace net {

// The status of a refill refused for time: the error reply carries the server's energy state.
inline constexpr std::int64_t SecureExchangeRefusalCode = 418;

struct SecureExchangeBerriesToEnergyRequest {
    ENGINE_JSON_DECLARE_RECORD(SecureExchangeBerriesToEnergyRequest)
};

struct SecureExchangeBerriesToEnergyResult {
    std::vector<Cooldown> runner_cooldowns;
    std::string runner_next_attempt;
    std::int32_t runner_energy = 0;
    std::string runner_next_energy;
    TimeStamp next_purchase;
    std::int64_t server_time = 0; // milliseconds since 1970-01-01 UTC

    ENGINE_JSON_DECLARE_RECORD(SecureExchangeBerriesToEnergyResult)
};

struct SecureExchangeBerriesToEnergyResponse {
    using Result = SecureExchangeBerriesToEnergyResult;

    Result result;

    ENGINE_JSON_DECLARE_RECORD(SecureExchangeBerriesToEnergyResponse)
};

} // namespace net
