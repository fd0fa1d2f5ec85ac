/*
 * Fills one reward row from its config entry and the reward's amounts.
 */
#include "meta/chests/ui/UltimateChestReward.h"

#include "engine/text/Format.h"

namespace meta::chests {

void UltimateChestReward::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(icon);
    visitor.Visit(name);
    visitor.Visit(count);
}

void UltimateChestReward::Init(const ui::ChestReward& reward) {
    // A missing config is treated like a kind without an entry; the range is written either way,
    // such as 5-10 for amounts 5 and 10.
    const auto entry = config ? config->GetConfigByType(reward.RewardType) : std::nullopt;
    if (engine::Image* image = icon.Get())
        image->SetSprite(entry ? entry->Sprite : std::string());
    if (ui::TextComponent* text = name.Get())
        text->SetText(entry ? entry->Name : std::string());
    if (ui::TextComponent* text = count.Get())
        text->SetText(engine::Format(RangeFormat, reward.MinValue, reward.MaxValue));
}

} // namespace meta::chests
