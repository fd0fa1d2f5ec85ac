/*
 * Defines the JSON record of LocalEnergy over its energy count and cooldowns.
 */
#include "data/economy/LocalEnergy.h"

#include "engine/json/JsonUtility.h"

namespace DudirIvazidazi::Managers {

ENGINE_JSON_DEFINE_RECORD(LocalEnergy, CurrentEnergy, Cooldowns)

} // namespace DudirIvazidazi::Managers
