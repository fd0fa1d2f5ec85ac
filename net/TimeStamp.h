#pragma once
// TimeStamp: the backend's time record, Unix seconds and the nanoseconds beside them, as its JSON
// bodies carry it. A plain value; any thread.

#include <cstdint>

#include "engine/json/JsonRecord.h"

namespace net {

struct TimeStamp {
    std::int32_t _seconds = 0;
    std::int32_t _nanoseconds = 0;

    bool operator==(const TimeStamp&) const = default;
    ENGINE_JSON_DECLARE_RECORD(TimeStamp)
};

} // namespace net
