#pragma once
// InputField: a one-line text entry. SetText changes the text silently (code and content);
// what the player types arrives through EndEdit, which stores the typed text and then notifies
// onEndEdit with it, only while the field can react. Headless: there is no caret or keyboard.
// Owned by its object; main thread only.

#include <string>

#include "engine/object/Component.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class InputField final : public ComponentOf<InputField, Selectable> {
public:
    InputField() = default;
    InputField(const InputField&) = default;

    const std::string& text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    UiEvent<const std::string&>& onEndEdit() { return m_onEndEdit; }

    // The player typed `text` and left the field; false when the field cannot react.
    bool EndEdit(const std::string& text) {
        if (!CanReact())
            return false;
        m_text = text;
        m_onEndEdit.Invoke(m_text);
        return true;
    }

    void VisitHandles(HandleVisitor& visitor) override { m_onEndEdit.VisitHandles(visitor); }

private:
    std::string m_text;
    UiEvent<const std::string&> m_onEndEdit;
};

} // namespace engine
