#include "catalog/CamParamsDatabase.h"

#include "engine/json/JsonUtility.h"

namespace run {

ENGINE_JSON_DEFINE_RECORD(CamParamsDatabase, Rotation, CameraDistance, FOV, XDamping, YDamping, ZDamping,
                          ScreenX, ScreenY, DeadZoneWidth)

} // namespace run
