#pragma once
// WorldText: text shown in the world (a label over a runner, a gate's value) with colour and
// font size. Headless: the values are kept for tests to read. Owned by its GameObject; main
// thread only.

#include <string>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class WorldText final : public ComponentOf<WorldText, Renderer> {
public:
    WorldText() = default;
    explicit WorldText(std::string text) : m_text(std::move(text)) {}
    WorldText(const WorldText&) = default;

    const std::string& text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    const Color& color() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    float fontSize() const { return m_fontSize; }
    void SetFontSize(float size) { m_fontSize = size; }

private:
    std::string m_text;
    Color m_color = Colors::White;
    float m_fontSize = 36.0f;
};

} // namespace engine
