#pragma once
// Gui and GuiLayout: the immediate-mode GUI calls that developer overlays make from OnGUI, on
// the current engine's GuiSystem (which records them; see there). Gui places controls at
// absolute rectangles; GuiLayout stacks them in areas, scroll views and horizontal groups.
// The skin set with Gui::SetSkin holds for the rest of the pass. Main thread only.

#include <string>

#include "engine/gui/GuiSystem.h"

namespace engine {

// A layout option: whether the element stretches to the width of its column.
struct GuiLayoutOption {
    bool expandWidth = true;
};

class Gui {
public:
    static GuiSystem& System();
    static const GuiSkin& skin() { return System().skin(); }
    static void SetSkin(const GuiSkin& skin) { System().SetSkin(skin); }

    static bool Button(const GuiRect& rect, const std::string& text);
    static bool Button(const GuiRect& rect, const std::string& text, const GuiStyle& style);
    static void Box(const GuiRect& rect, const std::string& text);
    static void Label(const GuiRect& rect, const std::string& text);
};

class GuiLayout {
public:
    static GuiLayoutOption ExpandWidth(bool expand) { return GuiLayoutOption{expand}; }

    static void BeginArea(const GuiRect& rect);
    static void EndArea();
    // Returns the position to keep: clamped to the content (an infinite y goes to the end).
    static Vector2 BeginScrollView(Vector2 position);
    static void EndScrollView();
    static void BeginHorizontal();
    static void EndHorizontal();
    static void Space(float pixels);

    static bool Button(const std::string& text, GuiLayoutOption option = {});
    static bool Button(const std::string& text, const GuiStyle& style, GuiLayoutOption option = {});
    static void Box(const std::string& text);
    static void Box(const std::string& text, const GuiStyle& style);
    static void Label(const std::string& text);
    static void Label(const std::string& text, const GuiStyle& style);
};

} // namespace engine
