#pragma once
// Log: one record of the player's server journal (key, kind, body), as the REST client reads it
// at sign-in and appends it for chest and ticket events; the profile keeps the list. A plain
// value; any thread.

#include <cstdint>
#include <string>

#include "engine/json/JsonRecord.h"

namespace net {

enum class PlayerLogType : std::int32_t {
    all = 0,
    add_ticket = 1,
    chest_collected = 2,
    chest_released = 3,
    chest_missed = 4,
    chest_open_started = 5,
    chest_opened = 6,
    ultimate_chest_released = 7,
};

struct Log {
    std::string Key;
    PlayerLogType Type = PlayerLogType::all;
    std::string Body;

    bool operator==(const Log&) const = default;
    ENGINE_JSON_DECLARE_RECORD(Log)
};

} // namespace net
