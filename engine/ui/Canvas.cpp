/*
 * Answers questions about nesting by walking up the parent objects afresh on every call, so a
 * canvas moved to another parent needs no update here.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::SetScaleFactor(float factor) {
    // Infinity and NaN are refused too.
    if (std::isfinite(factor) && factor > 0.0f)
        m_scaleFactor = factor;
}

void Canvas::OnEnable() {
    engine().System<UiSystem>().Register(*this);
}

bool Canvas::isRootCanvas() const {
    const GameObject* parent = gameObject().parent();
    return parent == nullptr || parent->GetComponent<RectTransform>() == nullptr;
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    // There is no early exit: each canvas found replaces the last, so the topmost one wins.
    for (GameObject* at = gameObject().parent(); at; at = at->parent())
        if (Canvas* canvas = at->GetComponent<Canvas>())
            root = canvas;
    return *root;
}

std::int32_t Canvas::EffectiveSortingOrder() const {
    if (isRootCanvas() || m_overrideSorting)
        return m_sortingOrder;
    // The nearest canvas above decides by the same rule, so a root's order 5 reaches down through
    // plain nested canvases.
    for (GameObject* at = gameObject().parent(); at; at = at->parent())
        if (Canvas* canvas = at->GetComponent<Canvas>())
            return canvas->EffectiveSortingOrder();
    return m_sortingOrder;
}

} // namespace engine
