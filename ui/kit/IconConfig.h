#pragma once
// IconConfig: a stored data asset holding one icon, a picture (sprite id) and its name. Keyed
// icon sets derive from it and add their key. A plain value; read-only after loading.

#include <string>

namespace ui {

struct IconConfig {
    std::string Sprite;
    std::string Name;
};

} // namespace ui
