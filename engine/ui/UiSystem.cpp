#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
template <class T> void AddOnce(std::vector<Handle<T>>& list, T& item) {
    const Handle<T> handle(&item);
    if (std::find(list.begin(), list.end(), handle) == list.end())
        list.push_back(handle);
}

std::size_t Depth(const GameObject& object) {
    std::size_t depth = 0;
    for (const GameObject* at = object.parent(); at; at = at->parent())
        ++depth;
    return depth;
}
} // namespace

void UiSystem::Register(LayoutGroup& group) {
    AddOnce(m_groups, group);
}

void UiSystem::Register(Canvas& canvas) {
    AddOnce(m_canvases, canvas);
    // What changed while it was off is looked at again.
    canvas.transform().MarkLayoutMoved();
}

void UiSystem::UpdateLayoutAndPlacement() {
    // Disabled entries leave the lists; they register again when enabled.
    std::erase_if(m_groups,
                  [](const Handle<LayoutGroup>& group) { return !group || !group->isActiveAndEnabled(); });
    std::erase_if(m_canvases,
                  [](const Handle<Canvas>& canvas) { return !canvas || !canvas->isActiveAndEnabled(); });

    // The pass works on copies of the lists (a group or a placement may register more), kept
    // from frame to frame so that a steady frame allocates nothing. A pass started from inside
    // the pass finds the kept copies taken and makes its own.
    std::vector<OrderedGroup> ordered = std::move(m_orderedScratch);
    ordered.clear();
    for (std::size_t i = 0; i < m_groups.size(); ++i)
        ordered.push_back({m_groups[i], Depth(m_groups[i]->gameObject()), i});
    // Parents before children, in registration order at the same depth.
    std::sort(ordered.begin(), ordered.end(), [](const OrderedGroup& a, const OrderedGroup& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.registered < b.registered;
    });
    // A group may deactivate or destroy objects from nowhere but its own code; the handles guard.
    for (const auto& entry : ordered)
        if (entry.group && entry.group->isActiveAndEnabled())
            entry.group->SetLayout();
    m_orderedScratch = std::move(ordered);

    std::vector<Handle<Canvas>> canvases = std::move(m_canvasScratch);
    canvases.assign(m_canvases.begin(), m_canvases.end());
    for (const auto& canvas : canvases)
        if (canvas && canvas->isRootCanvas())
            if (RectTransform* rect = canvas->gameObject().GetComponent<RectTransform>())
                rect->PlaceChanged();
    m_canvasScratch = std::move(canvases);
}

} // namespace engine
