/*
 * Defines the JSON side of the exchange's records: an empty request, and a response whose single
 * field wraps the six-field result.
 */
#include "net/SecureExchangeBerriesToEnergy.h"

#include "engine/json/JsonUtility.h"

namespace net {

ENGINE_JSON_DEFINE_EMPTY_RECORD(SecureExchangeBerriesToEnergyRequest)
ENGINE_JSON_DEFINE_RECORD(SecureExchangeBerriesToEnergyResult, runner_cooldowns, runner_next_attempt,
                          runner_energy, runner_next_energy, next_purchase, server_time)
ENGINE_JSON_DEFINE_RECORD(SecureExchangeBerriesToEnergyResponse, result)

} // namespace net
