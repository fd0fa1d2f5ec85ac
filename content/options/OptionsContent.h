#pragma once
// The developer options panel's content: the panel template (title bar with the scale slider and
// label, the horizontal-scroll toggle, the back button and the scrolling list of rows), the row
// template, one widget template per option kind and the option-types database that names them.
// Registered once per engine by RegisterAll. Paths are constants; safe from any thread.

namespace engine {
class Resources;
}

namespace content {

namespace optionpaths {
inline constexpr const char* kRow = "Prefabs/Options/Row";
inline constexpr const char* kNumeric = "Prefabs/Options/Numeric";
inline constexpr const char* kSlider = "Prefabs/Options/Slider";
inline constexpr const char* kBool = "Prefabs/Options/Bool";
inline constexpr const char* kButtons = "Prefabs/Options/Buttons";
} // namespace optionpaths

void RegisterOptionsAssets(engine::Resources& resources);

} // namespace content
