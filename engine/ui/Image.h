#pragma once
// Image: a UI picture: the sprite's id (empty = none), colour, how it is drawn (simple or filled)
// and the fill amount 0..1. Headless: nothing is drawn. Owned by its object; main thread only.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType : std::uint8_t { Simple, Sliced, Tiled, Filled };

class Image final : public ComponentOf<Image, Graphic> {
public:
    Image() = default;
    explicit Image(std::string sprite) : m_sprite(std::move(sprite)) {}

    const std::string& sprite() const { return m_sprite; }
    void SetSprite(std::string sprite) { m_sprite = std::move(sprite); }
    ImageType type() const { return m_type; }
    void SetType(ImageType type) { m_type = type; }
    float fillAmount() const { return m_fillAmount; }
    // Clamped to 0..1; NaN reads as 0.
    void SetFillAmount(float amount) {
        m_fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
    }

private:
    std::string m_sprite;
    ImageType m_type = ImageType::Simple;
    float m_fillAmount = 1.0f;
};

} // namespace engine
