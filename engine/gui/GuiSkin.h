#pragma once
// GuiSkin: a named set of GuiStyles for the immediate-mode GUI, with the built-in "box",
// "button" and "label" styles plus custom ones looked up by name. Values; the GUI pass copies
// the skin it is given. Headless styles carry only a name and a line height for layout.

#include <string>
#include <vector>

namespace engine {

struct GuiStyle {
    std::string name;
    float lineHeight = 20.0f; // pixels per text line, used to size layout elements

    bool operator==(const GuiStyle&) const = default;
};

class GuiSkin {
public:
    GuiSkin() = default;
    explicit GuiSkin(std::string name, std::vector<GuiStyle> customStyles = {})
        : m_name(std::move(name)), m_custom(std::move(customStyles)) {}

    const std::string& name() const { return m_name; }
    const GuiStyle& box() const { return m_box; }
    const GuiStyle& button() const { return m_button; }
    const GuiStyle& label() const { return m_label; }
    void AddStyle(GuiStyle style) { m_custom.push_back(std::move(style)); }

    // The style of that name (built-in or custom), or nullptr.
    const GuiStyle* FindStyle(const std::string& name) const;
    // As FindStyle; a missing style logs a warning and gives the empty style "none".
    GuiStyle GetStyle(const std::string& name) const;

private:
    std::string m_name = "Default";
    GuiStyle m_box{"box"};
    GuiStyle m_button{"button"};
    GuiStyle m_label{"label"};
    std::vector<GuiStyle> m_custom;
};

} // namespace engine
