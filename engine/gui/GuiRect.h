#pragma once
// GuiRect: a screen rectangle of the immediate-mode GUI, in pixels from the top left corner,
// y down. A value type.

namespace engine {

struct GuiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const GuiRect&) const = default;
};

} // namespace engine
