#pragma once
// Screen: the device's screen as the UI sees it: size in pixels, the safe area (pixels, origin at
// the bottom left, y up), dots per inch (0 = unknown) and the orientation that follows from the
// size. One per engine (engine.System<Screen>()); tests and the executable set it, ideally before
// the first frame. Main thread only.

#include <cstdint>

#include "engine/loop/EngineSystem.h"
#include "engine/ui/Rect.h"

namespace engine {

enum class ScreenOrientation : std::uint8_t { Portrait, Landscape };

class Screen final : public EngineSystem {
public:
    static constexpr std::int32_t kDefaultWidth = 1080;
    static constexpr std::int32_t kDefaultHeight = 1920;

    std::int32_t width() const { return m_width; }
    std::int32_t height() const { return m_height; }
    float dpi() const { return m_dpi; }
    const Rect& safeArea() const { return m_safeArea; }
    // Portrait when the width is smaller than the height.
    ScreenOrientation orientation() const {
        return m_width < m_height ? ScreenOrientation::Portrait : ScreenOrientation::Landscape;
    }
    // Bumped by every change, so observers can tell that the screen changed.
    std::uint64_t version() const { return m_version; }

    // Sets the size and makes the whole screen the safe area. Sizes below 1 pixel are refused
    // with std::invalid_argument (a device profile is outside input).
    void SetResolution(std::int32_t width, std::int32_t height);
    // The safe area as the platform reports it. Refused (std::invalid_argument) when a value is
    // not finite or the width or height is negative.
    void SetSafeArea(const Rect& area);
    // 0 means unknown. Refused when negative or not finite.
    void SetDpi(float dpi);

private:
    std::int32_t m_width = kDefaultWidth;
    std::int32_t m_height = kDefaultHeight;
    float m_dpi = 0.0f;
    Rect m_safeArea{0.0f, 0.0f, static_cast<float>(kDefaultWidth), static_cast<float>(kDefaultHeight)};
    std::uint64_t m_version = 0;
};

} // namespace engine
