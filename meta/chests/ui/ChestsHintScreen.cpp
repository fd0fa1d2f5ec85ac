/*
 * Fills the hint in one downward pass: ShowChests parses the table, hands each ChestComponent the
 * record of its rank, and that component hands each reward row the entry of its kind. Rows come
 * from the scene, not from the table, so a table entry without a matching row stays unseen.
 * Pictures and reward names come from the icon configs, the ranges from the table. The parsed
 * table stays in chestsInfo until the next enabling.
 */
#include "meta/chests/ui/ChestsHintScreen.h"

#include "data/spots/SpotNames.h"
#include "engine/object/GameObject.h"
#include "engine/text/Format.h"
#include "meta/chests/ui/ChestUi.h"
#include "net/FirebaseRemoteConfigService.h"

namespace meta::chests {

void ChestRewardComponent::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(icon);
    visitor.Visit(description);
    visitor.Visit(rewardRange);
}

// The icon config and the table are separate sources: without a config, or with a kind it lacks,
// picture and name are blanked while the range is still written.
void ChestRewardComponent::Init(float minimum, float maximum) {
    const auto entry = iconsConfig ? iconsConfig->GetConfigByType(type) : std::nullopt;
    if (engine::Image* image = icon.Get())
        image->SetSprite(entry ? entry->Sprite : std::string());
    if (ui::TextComponent* text = description.Get())
        text->SetText(entry ? entry->Name : std::string());
    if (ui::TextComponent* text = rewardRange.Get())
        text->SetText(engine::Format(RangeFormat, minimum, maximum));
}

void ChestComponent::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(icon);
    visitor.Visit(medalRank);
    for (auto& reward : rewards)
        visitor.Visit(reward);
}

void ChestComponent::Init(const std::optional<ChestInfo>& info) {
    if (engine::Image* image = icon.Get())
        image->SetSprite(iconsConfig ? iconsConfig->GetIconByRank(rank) : std::string());
    // Ranks count from 0 but are shown from 1, so rank 2 reads 3; widening first keeps the
    // addition from overflowing at the largest rank.
    if (ui::TextComponent* text = medalRank.Get())
        text->SetText(std::to_string(static_cast<std::int64_t>(rank) + 1));
    for (const auto& handle : rewards) {
        ChestRewardComponent* row = handle.Get();
        if (!row)
            continue;
        const ChestReward* entry = nullptr;
        // The first reward of the row's kind wins; a later duplicate is ignored.
        if (info)
            for (const ChestReward& reward : info->Rewards)
                if (reward.RewardType == row->Type()) {
                    entry = &reward;
                    break;
                }
        // Without an entry Init is skipped, so the range is cleared but the row keeps the picture
        // and name it already had.
        if (entry)
            row->Init(entry->MinValue, entry->MaxValue);
        else if (ui::TextComponent* text = row->rewardRange.Get())
            text->SetText({});
    }
}

void ChestsHintScreen::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(close);
    for (auto& chest : chests)
        visitor.Visit(chest);
}

void ChestsHintScreen::OnEnable() {
    if (engine::Button* button = close.Get())
        button->onClick().AddListener(this, &ChestsHintScreen::Close);
    ShowChests();
}

void ChestsHintScreen::OnDisable() {
    if (engine::Button* button = close.Get())
        button->onClick().RemoveListener(this, &ChestsHintScreen::Close);
}

void ChestsHintScreen::ShowChests() {
    using Services::Spots::SpotNames;
    chestsInfo = ChestsInfo::Parse(
        net::FirebaseRemoteConfigService::Instance().GetStringValues(SpotNames::App::ChestsInfo),
        SpotNames::App::ChestsInfo);
    for (const auto& handle : chests)
        if (ChestComponent* row = handle.Get())
            row->Init(chestsInfo ? chestsInfo->FindByRank(row->Rank()) : std::nullopt);
}

void ChestsHintScreen::Close() {
    chest_ui::PlayButtonSound();
    gameObject().SetActive(false);
}

} // namespace meta::chests
