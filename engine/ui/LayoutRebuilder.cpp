/*
 * Runs the layout groups of a subtree from the root down, then updates the placement of the
 * rectangles.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/object/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
void LayOut(GameObject& object) {
    if (!object.activeInHierarchy())
        return;
    for (LayoutGroup* group : object.GetComponents<LayoutGroup>())
        if (group->enabled())
            group->SetLayout();
    // Children come after their parent's groups, since a grid may resize a child whose own group
    // then measures itself.
    for (const auto& child : object.Children())
        if (child->IsAlive())
            LayOut(*child);
}
} // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    LayOut(root.gameObject());
    root.UpdatePlacementTree();
}

} // namespace engine
