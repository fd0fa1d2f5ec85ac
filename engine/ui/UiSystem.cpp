#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/object/GameObject.h"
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
}

void UiSystem::UpdateLayoutAndPlacement() {
    // Disabled entries leave the lists; they register again when enabled.
    std::erase_if(m_groups,
                  [](const Handle<LayoutGroup>& group) { return !group || !group->isActiveAndEnabled(); });
    std::erase_if(m_canvases,
                  [](const Handle<Canvas>& canvas) { return !canvas || !canvas->isActiveAndEnabled(); });

    std::vector<LayoutGroup*> groups;
    for (const auto& group : m_groups)
        groups.push_back(group.Get());
    std::stable_sort(groups.begin(), groups.end(), [](const LayoutGroup* a, const LayoutGroup* b) {
        return Depth(a->gameObject()) < Depth(b->gameObject());
    });
    // A group may deactivate or destroy objects from nowhere but its own code; the handles guard.
    std::vector<Handle<LayoutGroup>> ordered(groups.begin(), groups.end());
    for (const auto& group : ordered)
        if (group && group->isActiveAndEnabled())
            group->SetLayout();

    const std::vector<Handle<Canvas>> canvases = m_canvases;
    for (const auto& canvas : canvases)
        if (canvas && canvas->isRootCanvas())
            if (RectTransform* rect = canvas->gameObject().GetComponent<RectTransform>())
                rect->UpdatePlacementTree();
}

} // namespace engine
