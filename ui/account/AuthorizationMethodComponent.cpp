/*
 * Fills the badge from the first entry of Icons that has the variant; without a match both texts
 * are still overwritten, so an earlier variant's do not linger.
 */
#include "ui/account/AuthorizationMethodComponent.h"

namespace ui::account {

void AuthorizationMethodComponent::Init(net::AuthenticateVariant variant) {
    const AuthMethodIcon* chosen = nullptr;
    for (const AuthMethodIcon& entry : Icons)
        if (entry.Variant == variant) {
            chosen = &entry;
            break;
        }
    if (engine::Image* picture = icon.Get())
        picture->SetSprite(chosen ? chosen->Sprite : std::string());
    if (engine::Text* label = name.Get())
        label->SetText(chosen ? chosen->Name : std::string());
}

} // namespace ui::account
