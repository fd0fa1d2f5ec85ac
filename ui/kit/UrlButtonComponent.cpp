/*
 * Hooks the button's click to Url; Start removes its own listener before adding it, so a repeated
 * Start leaves just one.
 */
#include "ui/kit/UrlButtonComponent.h"

#include "engine/app/Application.h"
#include "engine/loop/Engine.h"

namespace ui {

void UrlButtonComponent::Start() {
    Button().onClick().RemoveListener(this, &UrlButtonComponent::OnButtonClick);
    Button().onClick().AddListener(this, &UrlButtonComponent::OnButtonClick);
}

void UrlButtonComponent::OnButtonClick() {
    engine().System<engine::Application>().OpenURL(Url);
}

} // namespace ui
