#pragma once
// UrlButtonComponent: a kit button bound to one fixed link set in content. When it starts it
// makes sure its click handler is on the button exactly once; a tap hands Url to the platform's
// URL opener unchanged (the link is the game's own data, not outside input). Owned by its scene
// object; main thread only.

#include <string>

#include "ui/kit/ButtonComponent.h"

namespace ui {

class UrlButtonComponent final : public engine::ComponentOf<UrlButtonComponent, ButtonComponent> {
public:
    UrlButtonComponent() = default;
    UrlButtonComponent(const UrlButtonComponent&) = default;

    // Set in content.
    std::string Url;

    void Start() override;

private:
    void OnButtonClick();
};

} // namespace ui
