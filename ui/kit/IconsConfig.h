#pragma once
// IconsConfig: a stored data asset holding a list of icons in content order, read from the
// content data as {"icons": [entry, ...]}. The entry type is IconConfig or a keyed icon derived
// from it; a keyed icon set derives from the list of its own entries, so an entry of another kind
// cannot enter it. A plain value; read-only after loading.

#include <type_traits>
#include <vector>

#include "engine/json/JsonUtility.h"
#include "ui/kit/IconConfig.h"

namespace ui {

template <class Entry = IconConfig> struct IconsConfig {
    static_assert(std::is_base_of_v<IconConfig, Entry>, "an icon list holds icon entries");

    std::vector<Entry> icons;

    ENGINE_JSON_RECORD(IconsConfig, icons)
};

} // namespace ui
