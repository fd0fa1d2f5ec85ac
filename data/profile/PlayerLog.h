#pragma once
// The player's server log record (net::Log) as the profile holder keeps it. The backend client
// owns the model; until its header is there, this gives the three fields the holder reads.

#if __has_include("net/Log.h")
#include "net/Log.h"
#else
#include <cstdint>
#include <string>

namespace net {
struct Log {
    std::string Key;
    std::int32_t Type = 0;
    std::string Body;
};
} // namespace net
#endif
