#pragma once
// SpriteRenderer: a 2D sprite (by id; empty means none) with tint colour and flips. Headless:
// the values are kept for tests to read. Owned by its GameObject; main thread only.

#include <string>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class SpriteRenderer final : public ComponentOf<SpriteRenderer, Renderer> {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string sprite) : m_sprite(std::move(sprite)) {}
    SpriteRenderer(const SpriteRenderer&) = default;

    const std::string& sprite() const { return m_sprite; }
    void SetSprite(std::string sprite) { m_sprite = std::move(sprite); }
    const Color& color() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    bool flipX() const { return m_flipX; }
    void SetFlipX(bool flip) { m_flipX = flip; }
    bool flipY() const { return m_flipY; }
    void SetFlipY(bool flip) { m_flipY = flip; }

private:
    std::string m_sprite;
    Color m_color = Colors::White;
    bool m_flipX = false;
    bool m_flipY = false;
};

} // namespace engine
