#pragma once
// IconsConfig: a stored data asset holding a list of icons in content order. Keyed icon sets
// derive from it. A plain value; read-only after loading.

#include <vector>

#include "ui/kit/IconConfig.h"

namespace ui {

struct IconsConfig {
    std::vector<IconConfig> icons;
};

} // namespace ui
