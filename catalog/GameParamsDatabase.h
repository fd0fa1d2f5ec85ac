#pragma once
// GameParamsDatabase: the stored run tuning values: the base stat price, the amplifiers that turn
// stat points into shown values, the stats' names and icons, the group's start position. Data()
// hands out a copy; the record itself is read-only. Any thread may read a loaded record.

#include <cstdint>
#include <string>
#include <vector>

#include "catalog/DatabaseAsset.h"
#include "catalog/StatKind.h"
#include "engine/json/JsonRecord.h"

namespace run {

struct StatsData {
    StatKind Type = StatKind::Power;
    // Shown on a gate as the stat's name.
    std::string Name;
    // Id of the picture shown on a gate.
    std::string Sprite;

    ENGINE_JSON_DECLARE_RECORD(StatsData)
};

struct ParamData {
    std::int32_t StatStartPrice = 0;
    std::int32_t StatAmpl_power = 1;
    std::int32_t StatAmpl_health = 1;
    std::vector<StatsData> Stats;
    float StartPosition = 0.0f;

    // The amplifier of the stat.
    std::int32_t Amplifier(StatKind kind) const {
        return kind == StatKind::Power ? StatAmpl_power : StatAmpl_health;
    }

    ENGINE_JSON_DECLARE_RECORD(ParamData)
};

class GameParamsDatabase final : public DatabaseAsset {
public:
    static constexpr const char* kPath = "Databases/GameParams";

    GameParamsDatabase() = default;
    explicit GameParamsDatabase(ParamData data) : _data(std::move(data)) {}

    // A copy: changing it leaves the record alone.
    ParamData Data() const { return _data; }

    ENGINE_JSON_DECLARE_RECORD(GameParamsDatabase)

private:
    ParamData _data;
};

} // namespace run
