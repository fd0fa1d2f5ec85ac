/*
 * Assembles UI objects by adding a RectTransform and, for a root, a Canvas, and returns a
 * reference to the component the caller is likely to configure next. The stretched variant builds
 * on the sized one and then moves the anchors.
 */
#include "engine/ui/UiBuilder.h"

#include "engine/loop/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Canvas& CreateCanvas(Engine& engine, std::string name, std::int32_t sortingOrder) {
    GameObject& object = engine.CreateObject(std::move(name));
    object.AddComponent<RectTransform>();
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    return canvas;
}

RectTransform& CreateUiObject(GameObject& parent, std::string name, const Vector2& size) {
    GameObject& object = parent.CreateChild(std::move(name));
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchoredPosition(Vector2(0.0f));
    rect.SetSizeDelta(size);
    return rect;
}

RectTransform& CreateStretchedUiObject(GameObject& parent, std::string name) {
    RectTransform& rect = CreateUiObject(parent, std::move(name), Vector2(0.0f));
    // The anchors now span the parent, so the zero size delta adds nothing to the parent's size.
    rect.SetAnchors(Vector2(0.0f), Vector2(1.0f));
    return rect;
}

} // namespace engine
