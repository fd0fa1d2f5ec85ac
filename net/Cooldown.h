#pragma once
// Cooldown: one energy unit's refill window as the backend reports it (start and end). A plain
// value; any thread.

#include "engine/json/JsonRecord.h"
#include "net/TimeStamp.h"

namespace net {

struct Cooldown {
    TimeStamp start;
    TimeStamp end;

    bool operator==(const Cooldown&) const = default;
    ENGINE_JSON_DECLARE_RECORD(Cooldown)
};

} // namespace net
