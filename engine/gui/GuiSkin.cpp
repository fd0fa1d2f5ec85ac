/*
 * Resolves style names by exact match, with GetStyle adding a logged fallback to FindStyle.
 */
#include "engine/gui/GuiSkin.h"

#include "engine/log/Log.h"

namespace engine {

// Built-ins come first, so a custom style named "box" is never found; among custom duplicates the
// earliest added wins.
const GuiStyle* GuiSkin::FindStyle(const std::string& name) const {
    for (const GuiStyle* builtIn : {&m_box, &m_button, &m_label})
        if (builtIn->name == name)
            return builtIn;
    for (const GuiStyle& style : m_custom)
        if (style.name == name)
            return &style;
    return nullptr;
}

GuiStyle GuiSkin::GetStyle(const std::string& name) const {
    if (const GuiStyle* found = FindStyle(name))
        return *found;
    Log::Warning("Unable to find style '" + name + "' in skin '" + m_name + "'");
    return GuiStyle{"none"};
}

} // namespace engine
