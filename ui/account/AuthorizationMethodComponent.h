#pragma once
// AuthorizationMethodComponent: the sign-in method badge: the picture and name of the first entry
// of Icons for a variant; a variant without an entry shows no picture and no name. Owned by its
// scene object; main thread only.

#include <string>
#include <vector>

#include "engine/object/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/HostedServiceTypes.h"
#include "ui/kit/BaseComponent.h"

namespace ui::account {

struct AuthMethodIcon {
    net::AuthenticateVariant Variant = net::AuthenticateVariant::None;
    std::string Sprite;
    std::string Name;
};

class AuthorizationMethodComponent final : public engine::ComponentOf<AuthorizationMethodComponent, BaseComponent> {
public:
    AuthorizationMethodComponent() = default;
    AuthorizationMethodComponent(const AuthorizationMethodComponent&) = default;

    // Set in content.
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> name;
    std::vector<AuthMethodIcon> Icons;

    void Init(net::AuthenticateVariant variant);

    void VisitHandles(engine::HandleVisitor& visitor) override {
        visitor.Visit(icon);
        visitor.Visit(name);
    }
};

} // namespace ui::account
