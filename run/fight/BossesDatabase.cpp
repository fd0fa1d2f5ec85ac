/*
 * Defines the JSON record mapping for the template list.
 */
#include "run/fight/BossesDatabase.h"

#include "engine/json/JsonUtility.h"

namespace run {

ENGINE_JSON_DEFINE_RECORD(BossesDatabase, Bosses)

} // namespace run
