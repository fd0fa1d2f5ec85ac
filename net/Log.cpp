/*
 * Defines the JSON mapping of the journal record's three fields.
 */
#include "net/Log.h"

#include "engine/json/JsonUtility.h"

namespace net {

ENGINE_JSON_DEFINE_RECORD(Log, Key, Type, Body)

} // namespace net
