/*
 * Defines the JSON side of TimeStamp from its two integer fields.
 */
#include "net/TimeStamp.h"

#include "engine/json/JsonUtility.h"

namespace net {

ENGINE_JSON_DEFINE_RECORD(TimeStamp, _seconds, _nanoseconds)

} // namespace net
