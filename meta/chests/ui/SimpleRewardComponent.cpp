/*
 * Fills a reward row by looking the kind up in the icon config; a missing config or unknown kind
 * gives an empty picture and name, while the amount is still shown. RewardComponent runs the base
 * Show first and then looks the kind up again for the name.
 */
#include "meta/chests/ui/SimpleRewardComponent.h"

#include "core/utils/HiddenStrings.h"
#include "engine/text/Format.h"

namespace meta::chests {
namespace {

inline constexpr auto kRewardCountFormat = core::HiddenStrings::Hide("{0}");

} // namespace

void SimpleRewardComponent::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(countText);
    visitor.Visit(rewardIcon);
}

std::optional<RewardIconConfig> SimpleRewardComponent::Lookup(RewardKind kind) const {
    return iconsConfig ? iconsConfig->GetConfigByType(kind) : std::nullopt;
}

void SimpleRewardComponent::Show(RewardKind kind, float amount) {
    ui::BaseComponent::Show();
    const auto entry = Lookup(kind);
    if (engine::Image* image = rewardIcon.Get())
        image->SetSprite(entry ? entry->Sprite : std::string());
    if (ui::TextComponent* text = countText.Get())
        text->SetText(engine::FormatOrRaw(kRewardCountFormat.Text(), amount));
}

void RewardComponent::VisitHandles(engine::HandleVisitor& visitor) {
    SimpleRewardComponent::VisitHandles(visitor);
    visitor.Visit(nameText);
}

// Declared without virtual, so a call through a SimpleRewardComponent reference fills the picture
// and amount but leaves nameText untouched.
void RewardComponent::Show(RewardKind kind, float amount) {
    SimpleRewardComponent::Show(kind, amount);
    const auto entry = Lookup(kind);
    if (ui::TextComponent* text = nameText.Get())
        text->SetText(entry ? entry->Name : std::string());
}

} // namespace meta::chests
