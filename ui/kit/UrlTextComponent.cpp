/*
 * Turns a tap into a link lookup: the text is parsed at each click, hit-tested in the object's
 * world rectangle, and the id found goes to UrlGuard.
 */
#include "ui/kit/UrlTextComponent.h"

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UrlGuard.h"
#include "ui/kit/RichTextLinks.h"

namespace ui {

void UrlTextComponent::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    const engine::Text* text = gameObject().GetComponent<engine::Text>();
    const engine::RectTransform* rect = gameObject().GetComponent<engine::RectTransform>();
    if (!text || !rect)
        return;
    const engine::Vector3 pointer = engine::Input::mousePosition();
    const RichTextLayout layout = RichTextLinks::Parse(text->text());
    const int link = RichTextLinks::FindIntersectingLink(layout, rect->WorldRect(), {pointer.x, pointer.y});
    // A negative index means no link was hit; the upper check keeps an index past the parsed list
    // from being read.
    if (link < 0 || static_cast<std::size_t>(link) >= layout.links.size())
        return;
    UrlGuard::OpenWebUrl(layout.links[static_cast<std::size_t>(link)].id, "text link");
}

} // namespace ui
