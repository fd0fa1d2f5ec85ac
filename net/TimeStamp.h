#pragma once
// TimeStamp: the backend's time record, Unix seconds and the nanoseconds beside them, as its JSON
// bodies carry it. A plain value; any thread.

#include <cstdint>

#include "engine/json/JsonUtility.h"

namespace net {

struct TimeStamp {
    std::int32_t _seconds = 0;
    std::int32_t _nanoseconds = 0;

    bool operator==(const TimeStamp&) const = default;
    ENGINE_JSON_RECORD(TimeStamp, _seconds, _nanoseconds)
};

} // namespace net
