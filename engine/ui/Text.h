#pragma once
// Text: a UI text label (also stands for the rich text-library label): the text in UTF-8, colour,
// font size, alignment and rich-text flag. Headless: nothing is laid out or drawn.
// Owned by its object; main thread only.

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Text final : public ComponentOf<Text, Graphic> {
public:
    Text() = default;
    explicit Text(std::string text) : m_text(std::move(text)) {}

    const std::string& text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    float fontSize() const { return m_fontSize; }
    void SetFontSize(float size) { m_fontSize = size; }
    TextAnchor alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor alignment) { m_alignment = alignment; }
    bool richText() const { return m_richText; }
    void SetRichText(bool rich) { m_richText = rich; }

private:
    std::string m_text;
    float m_fontSize = 14.0f;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_richText = true;
};

} // namespace engine
