#pragma once
// ColorString::Paint: the text of a debug line, header " : " message. The colour is accepted for
// log viewers and does not enter the text. Stateless; any thread.

#include <string>
#include <string_view>

#include "engine/core/Color.h"

namespace Services::SharedUtils {

struct ColorString {
    static std::string Paint(const engine::Color& color, std::string_view header, std::string_view message);
};

} // namespace Services::SharedUtils
