#pragma once
// BadUserProviderComponent: the notice that the account's e-mail provider is not allowed. Init
// names the provider part of the address (after its first at sign, up to the next one; none
// without an at sign) and shows the whole address; each continue button hides the notice.
// Owned by its scene object; main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Handle.h"
#include "engine/ui/Text.h"
#include "ui/kit/BaseComponent.h"
#include "ui/kit/ButtonComponent.h"

namespace ui::account {

class BadUserProviderComponent final : public engine::ComponentOf<BadUserProviderComponent, BaseComponent> {
public:
    static constexpr const char* kProviderPrefix = "@";

    BadUserProviderComponent() = default;
    BadUserProviderComponent(const BadUserProviderComponent&) = default;

    // Set in content.
    std::string descriptionFormat = "Accounts of {0} cannot play. Please sign in with another account.";
    engine::Handle<engine::Text> description;
    engine::Handle<engine::Text> mailText;
    std::vector<engine::Handle<ButtonComponent>> continueButtons;

    BadUserProviderComponent& Init(const std::string& mail);
    static std::string ProviderPart(std::string_view mail);
    void OnContinueClick();

    void OnEnable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    bool m_bound = false;
};

} // namespace ui::account
