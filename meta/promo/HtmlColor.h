#pragma once
// HtmlColor: the HTML colour reader of remote texts: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA"
// (hexadecimal, any case) and the named colours red, cyan, blue, darkblue, lightblue, purple,
// yellow, lime, fuchsia, white, silver, grey, black, orange, brown, maroon, green, olive, navy,
// teal, aqua and magenta. A text it cannot read gives (false, opaque white), which callers apply
// as they would a good reading. Stateless; any thread.

#include <string_view>
#include <utility>

#include "engine/core/Color.h"

namespace meta::HtmlColor {

std::pair<bool, engine::Color> TryParse(std::string_view text);

} // namespace meta::HtmlColor
