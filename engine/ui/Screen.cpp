/*
 * Each setter checks its input before touching a member, so a refused call changes nothing, and an
 * accepted one raises the version even if the value is the same.
 */
#include "engine/ui/Screen.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

void Screen::SetResolution(std::int32_t width, std::int32_t height) {
    if (width < 1 || height < 1)
        throw std::invalid_argument("Screen size must be at least 1 x 1 pixels, got " +
                                    std::to_string(width) + " x " + std::to_string(height) + ".");
    m_width = width;
    m_height = height;
    // Replaces any earlier safe area, so SetSafeArea has to follow SetResolution.
    m_safeArea = Rect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    ++m_version;
}

void Screen::SetSafeArea(const Rect& area) {
    // The sign test alone would let NaN and positive infinity through.
    const bool finite = std::isfinite(area.x) && std::isfinite(area.y) && std::isfinite(area.width) &&
                        std::isfinite(area.height);
    if (!finite || area.width < 0.0f || area.height < 0.0f)
        throw std::invalid_argument("The safe area needs finite values and a non-negative size.");
    m_safeArea = area;
    ++m_version;
}

void Screen::SetDpi(float dpi) {
    if (!std::isfinite(dpi) || dpi < 0.0f)
        throw std::invalid_argument("Screen dpi must be 0 (unknown) or positive.");
    m_dpi = dpi;
    ++m_version;
}

} // namespace engine
