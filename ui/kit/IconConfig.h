#pragma once
// IconConfig: a stored data asset holding one icon, a picture (sprite id) and its name, read from
// the content data as {"Sprite": ..., "Name": ...}. Keyed icon sets derive from it and add their
// key. A plain value; read-only after loading.

#include <string>

#include "engine/json/JsonUtility.h"

namespace ui {

struct IconConfig {
    std::string Sprite;
    std::string Name;

    ENGINE_JSON_RECORD(IconConfig, Sprite, Name)
};

} // namespace ui
