#pragma once
// CamParamsDatabase: stored camera framing values. No DatabaseKind names it, so the provider never
// loads it and nothing reads it; it is kept with the other databases as stored data. Read-only.

#include <array>

#include "catalog/DatabaseAsset.h"
#include "engine/json/JsonRecord.h"

namespace run {

class CamParamsDatabase final : public DatabaseAsset {
public:
    static constexpr const char* kPath = "Databases/CamParams";

    std::array<float, 3> Rotation{0.0f, 0.0f, 0.0f};
    float CameraDistance = 0.0f;
    float FOV = 0.0f;
    float XDamping = 0.0f;
    float YDamping = 0.0f;
    float ZDamping = 0.0f;
    float ScreenX = 0.0f;
    float ScreenY = 0.0f;
    float DeadZoneWidth = 0.0f;

    ENGINE_JSON_DECLARE_RECORD(CamParamsDatabase)
};

} // namespace run
