/*
 * Defines the JSON record support for ApplicationSettings, with version as its field.
 */
#include "engine/app/ApplicationSettings.h"

#include "engine/json/JsonUtility.h"

namespace engine {

ENGINE_JSON_DEFINE_RECORD(ApplicationSettings, version)

} // namespace engine
