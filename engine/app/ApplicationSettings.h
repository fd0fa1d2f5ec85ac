#pragma once
// ApplicationSettings: the build's own settings record, read by Application from Resources at
// ApplicationSettings::kPath. Plain data, read-only once loaded.

#include <string>

#include "engine/json/JsonRecord.h"

namespace engine {

struct ApplicationSettings {
    static constexpr const char* kPath = "Settings/Application";

    // The application's version text; may be empty.
    std::string version;

    ENGINE_JSON_DECLARE_RECORD(ApplicationSettings)
};

} // namespace engine
