#pragma once
// Graphic: the base of widgets that would be drawn (Text, Image): a colour and whether pointer
// raycasts may hit it. Nothing is drawn; the state is read by tests and the UI tree printer.
// Owned by its object; main thread only.

#include "engine/core/Color.h"
#include "engine/object/Component.h"

namespace engine {

class Graphic : public Component {
public:
    const Color& color() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    float alpha() const { return m_color.a; }
    void SetAlpha(float alpha) { m_color.a = alpha; }
    bool raycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool target) { m_raycastTarget = target; }

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

private:
    Color m_color = Colors::White;
    bool m_raycastTarget = true;
};

} // namespace engine
