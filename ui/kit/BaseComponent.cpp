/*
 * Switches the scene object's active flag; hiding is reported through OnHide after the flag has
 * already changed.
 */
#include "ui/kit/BaseComponent.h"

#include "engine/object/GameObject.h"

namespace ui {

void BaseComponent::Show() {
    gameObject().SetActive(true);
}

void BaseComponent::Hide() {
    gameObject().SetActive(false);
    OnHide.Invoke();
}

void BaseComponent::ShowHide(bool visible) {
    gameObject().SetActive(visible);
    if (!visible)
        OnHide.Invoke();
}

} // namespace ui
