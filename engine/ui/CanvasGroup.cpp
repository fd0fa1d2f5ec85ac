/*
 * Works out which groups apply to an object through one upward walk shared by the three static
 * queries. Each query passes a visitor that folds a group into its result and says whether to go
 * on. Nothing is cached, so a changed group shows in the next query.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/object/GameObject.h"

namespace engine {

namespace {
// Visits the groups that apply to `object`, nearest first, until visit returns false.
template <class Visit> void ForEachApplyingGroup(const GameObject& object, Visit&& visit) {
    for (const GameObject* at = &object; at; at = at->parent()) {
        bool stop = false;
        for (CanvasGroup* group : at->GetComponents<CanvasGroup>()) {
            if (!group->isActiveAndEnabled())
                continue;
            if (!visit(*group))
                return;
            // Takes effect only after this object's other groups are visited, so their order on
            // the object does not decide which ones count.
            stop = stop || group->ignoreParentGroups();
        }
        if (stop)
            return;
    }
}
} // namespace

void CanvasGroup::SetAlpha(float alpha) {
    m_alpha = std::clamp(alpha, 0.0f, 1.0f);
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachApplyingGroup(object, [&](const CanvasGroup& group) {
        // The first refusal settles the answer; with no groups it stays true.
        allowed = group.interactable();
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allowed = true;
    ForEachApplyingGroup(object, [&](const CanvasGroup& group) {
        allowed = group.blocksRaycasts();
        return allowed;
    });
    return allowed;
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1.0f;
    ForEachApplyingGroup(object, [&](const CanvasGroup& group) {
        // Two groups at 0.5 give 0.25.
        alpha *= group.alpha();
        return true;
    });
    return alpha;
}

} // namespace engine
