#pragma once
// Canvas: the root of a screen-space UI tree. A root canvas (one whose parent has no
// RectTransform) covers the whole screen: its rectangle is the screen size divided by its scale
// factor and its world placement maps rectangle points to screen pixels. The sorting order
// decides which canvas is on top for pointer raycasts (higher wins); a nested canvas uses its
// own order only when it overrides sorting. Owned by its object; main thread only.

#include <cstdint>

#include "engine/object/Component.h"

namespace engine {

class Canvas final : public ComponentOf<Canvas> {
public:
    std::int32_t sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(std::int32_t order) { m_sortingOrder = order; }
    bool overrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool overrideSorting) { m_overrideSorting = overrideSorting; }
    // UI units to pixels; values at or below 0 are refused (kept as they were).
    float scaleFactor() const { return m_scaleFactor; }
    void SetScaleFactor(float factor);

    bool isRootCanvas() const;
    // The root canvas above (or at) this one.
    Canvas& rootCanvas();
    // The order used for raycasts: this canvas's when it is a root or overrides sorting, else
    // the order of the canvas it sits in.
    std::int32_t EffectiveSortingOrder() const;

    void OnEnable() override;

private:
    std::int32_t m_sortingOrder = 0;
    bool m_overrideSorting = false;
    float m_scaleFactor = 1.0f;
};

} // namespace engine
