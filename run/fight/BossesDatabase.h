#pragma once
// BossesDatabase: the stored list of boss model templates, by resource path; the boss takes them
// in turn by the number of bosses beaten. Must hold at least one entry. A read-only record owned
// by the engine's Resources; main thread only.

#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace run {

struct BossesDatabase {
    static constexpr const char* kPath = "Databases/Bosses";

    std::vector<std::string> Bosses;

    ENGINE_JSON_DECLARE_RECORD(BossesDatabase)
};

} // namespace run
