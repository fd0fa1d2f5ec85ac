#include "catalog/FxDatabase.h"

#include "engine/json/JsonUtility.h"

namespace run {

ENGINE_JSON_DEFINE_RECORD(FxData, FxGo, FxType)
ENGINE_JSON_DEFINE_RECORD(FxDelayed, Delay, MaxCallsDuringFrame, FxTypes)
ENGINE_JSON_DEFINE_RECORD(FxDatabase, _data, _fx_delayed)

} // namespace run
