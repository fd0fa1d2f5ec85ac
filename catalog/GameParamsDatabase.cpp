#include "catalog/GameParamsDatabase.h"

#include "engine/json/JsonUtility.h"

namespace run {

ENGINE_JSON_DEFINE_RECORD(StatsData, Type, Name, Sprite)
ENGINE_JSON_DEFINE_RECORD(ParamData, StatStartPrice, StatAmpl_power, StatAmpl_health, Stats, StartPosition)
ENGINE_JSON_DEFINE_RECORD(GameParamsDatabase, _data)

} // namespace run
