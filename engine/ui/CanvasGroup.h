#pragma once
// CanvasGroup: alpha, interactable and blocks-raycasts flags applied to the object it sits on and
// everything under it. Groups multiply (alpha) or combine (flags) up the hierarchy until a group
// that ignores its parents; disabled groups and groups on inactive objects do not count.
// Owned by its object; main thread only.

#include "engine/object/Component.h"

namespace engine {

class GameObject;

class CanvasGroup final : public ComponentOf<CanvasGroup> {
public:
    float alpha() const { return m_alpha; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }
    bool ignoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { m_ignoreParentGroups = ignore; }

    // The combined flags and alpha of every group that applies to `object`.
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);
    static float EffectiveAlpha(const GameObject& object);

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

} // namespace engine
