#pragma once
// Renderer: the common state of everything drawn (headless: recorded, never drawn): enabled,
// visibility, sorting layer name and order. Concrete renderers derive through
// ComponentOf<Derived, Renderer>. Owned by its GameObject; main thread only.

#include <cstdint>
#include <string>

#include "engine/object/Component.h"

namespace engine {

class Renderer : public Component {
public:
    // Headless stand-in for "inside some camera's view": drawn at all, i.e. active and enabled.
    bool isVisible() const { return isActiveAndEnabled(); }

    const std::string& sortingLayerName() const { return m_sortingLayerName; }
    void SetSortingLayerName(std::string name) { m_sortingLayerName = std::move(name); }
    std::int32_t sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(std::int32_t order) { m_sortingOrder = order; }

protected:
    Renderer() = default;
    Renderer(const Renderer&) = default;

private:
    std::string m_sortingLayerName = "Default";
    std::int32_t m_sortingOrder = 0;
};

} // namespace engine
