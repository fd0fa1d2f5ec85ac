#pragma once
// FxDatabase: the stored effect templates by FxType (each type at most once) and the throttling
// of frequent effects. The effects manager reads it; DelayedFx() hands out a copy. Read-only.

#include <cstdint>
#include <string>
#include <vector>

#include "catalog/DatabaseAsset.h"
#include "catalog/FxType.h"
#include "engine/json/JsonRecord.h"

namespace run {

struct FxData {
    // Resource path of the template of a particle effect.
    std::string FxGo;
    run::FxType FxType = run::FxType::None;

    ENGINE_JSON_DECLARE_RECORD(FxData)
};

struct FxDelayed {
    // Seconds after a shown batch during which throttled requests are dropped.
    float Delay = 0.0f;
    // The most queued throttled effects shown in one batch.
    std::int32_t MaxCallsDuringFrame = 0;
    // The throttled types; every other type is shown at once.
    std::vector<run::FxType> FxTypes;

    ENGINE_JSON_DECLARE_RECORD(FxDelayed)
};

class FxDatabase final : public DatabaseAsset {
public:
    static constexpr const char* kPath = "Databases/Fx";

    FxDatabase() = default;
    FxDatabase(std::vector<FxData> data, FxDelayed delayed)
        : _data(std::move(data)), _fx_delayed(std::move(delayed)) {}

    const std::vector<FxData>& Data() const { return _data; }
    // A copy: changing it leaves the record alone.
    FxDelayed DelayedFx() const { return _fx_delayed; }

    ENGINE_JSON_DECLARE_RECORD(FxDatabase)

private:
    std::vector<FxData> _data;
    FxDelayed _fx_delayed;
};

} // namespace run
