#pragma once
// ChestResponse: one chest as the backend reports it, with its kind (JarType) by value name. A
// plain record read from the statistics and chest replies; any thread.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/json/JsonRecord.h"
#include "net/TimeStamp.h"

namespace net {

enum class JarType : std::int32_t { bronze = 0, silver = 1, gold = 2, ultimate = 3 };

struct ChestResponse {
    static constexpr const char* BurnedId = "BURNED";

    std::string type;
    std::optional<TimeStamp> timestamp;
    std::string id;
    std::optional<TimeStamp> min_open_time;
    std::optional<TimeStamp> open_time;
    std::string burnedChest;

    // False for a chest whose id is "BURNED".
    bool IsSuccess() const { return id != BurnedId; }
    // True when an open time is set with seconds above 0.
    bool HasOpenTime() const { return open_time.has_value() && open_time->_seconds > 0; }
    // The kind named by `type`, by exact value name; std::invalid_argument for any other text.
    JarType GetJarType() const;

    ENGINE_JSON_DECLARE_RECORD(ChestResponse)
};

} // namespace net
