#pragma once
// UrlTextComponent: a rich text whose links open when tapped. It sits beside the Text (and the
// RectTransform) of its object and handles pointer clicks: the link under the current pointer
// position (not the event's) is found with the rich-text hit test, and its id is opened only
// when it is an https address; anything else is logged and ignored. Owned by its scene object;
// main thread only.

#include "engine/object/Component.h"
#include "engine/ui/PointerEvents.h"

namespace ui {

class UrlTextComponent final : public engine::ComponentOf<UrlTextComponent>,
                               public engine::IPointerClickHandler {
public:
    UrlTextComponent() = default;
    UrlTextComponent(const UrlTextComponent&) = default;

    void OnPointerClick(engine::PointerEventData& eventData) override;
};

} // namespace ui
