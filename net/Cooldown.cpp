#include "net/Cooldown.h"

#include "engine/json/JsonUtility.h"

namespace net {

ENGINE_JSON_DEFINE_RECORD(Cooldown, start, end)

} // namespace net
