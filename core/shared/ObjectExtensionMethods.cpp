/*
 * Copies the control's interactable flag to the animation component on its object once per call,
 * so a later change needs another call.
 */
#include "core/shared/ObjectExtensionMethods.h"

#include "engine/animation/Animation.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Selectable.h"

namespace Services::SharedUtils {

void ObjectExtensionMethods::CheckingAnimationState(engine::Selectable& selectable) {
    if (auto* animation = selectable.gameObject().GetComponent<engine::Animation>())
        animation->SetEnabled(selectable.interactable());
}

} // namespace Services::SharedUtils
