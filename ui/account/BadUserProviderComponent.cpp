/*
 * Fills in and closes the notice about a refused e-mail provider. Init cuts the provider out of
 * the address, writes both texts and returns the component, so a caller can chain Show. The
 * continue buttons are bound on the first enable only.
 */
#include "ui/account/BadUserProviderComponent.h"

#include "engine/text/Format.h"
#include "ui/account/ButtonBinding.h"

namespace ui::account {

std::string BadUserProviderComponent::ProviderPart(std::string_view mail) {
    const std::size_t at = mail.find('@');
    if (at == std::string_view::npos)
        return {};
    const std::string_view rest = mail.substr(at + 1);
    // "a@b@c" gives "b"; without a second at sign find returns npos and substr keeps the whole
    // rest.
    return std::string(rest.substr(0, rest.find('@')));
}

BadUserProviderComponent& BadUserProviderComponent::Init(const std::string& mail) {
    const std::string provider = ProviderPart(mail);
    // An address such as "a@" has an empty provider; the prefix is then dropped too, so no lone at
    // sign appears.
    const std::string part = provider.empty() ? std::string() : kProviderPrefix + provider;
    if (engine::Text* text = description.Get())
        text->SetText(engine::FormatOrRaw(descriptionFormat, part));
    if (engine::Text* text = mailText.Get())
        text->SetText(mail);
    return *this;
}

void BadUserProviderComponent::OnEnable() {
    if (m_bound)
        return;
    m_bound = true;
    for (const auto& button : continueButtons)
        if (ButtonComponent* component = button.Get())
            BindClick(component->button.Get(), this, &BadUserProviderComponent::OnContinueClick);
}

void BadUserProviderComponent::OnContinueClick() {
    Hide();
    PlayButtonCue();
}

void BadUserProviderComponent::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(description);
    visitor.Visit(mailText);
    for (auto& button : continueButtons)
        visitor.Visit(button);
}

} // namespace ui::account
