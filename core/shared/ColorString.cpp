/*
 * Formats a debug line from two texts: "Net" and "lost" give "Net : lost".
 */
#include "core/shared/ColorString.h"

#include "engine/text/Format.h"

namespace Services::SharedUtils {

std::string ColorString::Paint(const engine::Color& /*color*/, std::string_view header,
                               std::string_view message) {
    return engine::Format("{0} : {1}", header, message);
}

} // namespace Services::SharedUtils
