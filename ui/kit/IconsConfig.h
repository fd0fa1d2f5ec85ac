#pragma once
// IconsConfig: a stored data asset holding a list of icons in content order, read from the
// content data as {"icons": [IconConfig, ...]}. Keyed icon sets derive from it. A plain value;
// read-only after loading.

#include <vector>

#include "engine/json/JsonUtility.h"
#include "ui/kit/IconConfig.h"

namespace ui {

struct IconsConfig {
    std::vector<IconConfig> icons;

    ENGINE_JSON_RECORD(IconsConfig, icons)
};

} // namespace ui
