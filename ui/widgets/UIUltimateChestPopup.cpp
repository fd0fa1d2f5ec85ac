/*
 * Fills the pop-up from remote configuration and the player's progress each time it is enabled.
 * Refresh matches the reward list to the rows already in the container and then writes the
 * subtitle, counts and slider. The rows stay in the container between openings, so a later refresh
 * finds those cloned earlier and uses them again.
 */
#include "ui/widgets/UIUltimateChestPopup.h"

#include <vector>

#include "data/spots/SpotNames.h"
#include "engine/object/GameObject.h"
#include "engine/text/Format.h"
#include "net/FirebaseRemoteConfigService.h"
#include "ui/widgets/UltimateChestProgress.h"
#include "ui/widgets/UltimateChestRewards.h"

namespace ui {
namespace {

// A row of another type is left as it is; the caller still shows it.
void InitRow(BaseComponent& row, const ChestReward& reward) {
    if (auto* rewardRow = dynamic_cast<UltimateChestRewardRow*>(&row))
        rewardRow->Init(reward);
}

} // namespace

void UIUltimateChestPopup::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(close);
    visitor.Visit(subtitle);
    visitor.Visit(currentBossDeathText);
    visitor.Visit(targetBossDeathText);
    visitor.Visit(slider);
    visitor.Visit(layoutContainerComponent);
    visitor.Visit(rewardItemComponent);
}

void UIUltimateChestPopup::OnEnable() {
    if (ButtonComponent* button = close.Get())
        button->Button().onClick().AddListener(this, &UIUltimateChestPopup::OnButtonClick);
    Refresh();
}

void UIUltimateChestPopup::OnDisable() {
    if (ButtonComponent* button = close.Get())
        button->Button().onClick().RemoveListener(this, &UIUltimateChestPopup::OnButtonClick);
}

void UIUltimateChestPopup::OnButtonClick() {
    gameObject().SetActive(false);
}

// With 2 rows and 3 rewards, rows 0 and 1 are reused and one is cloned; with 3 rows and 1 reward,
// rows 1 and 2 stay hidden.
void UIUltimateChestPopup::Refresh() {
    const auto info = UltimateChestInfo::Parse(net::FirebaseRemoteConfigService::Instance().GetStringValues(
        Services::Spots::SpotNames::App::UltimateChestRewards));
    const std::vector<ChestReward> rewards = info ? info->Rewards : std::vector<ChestReward>{};
    if (LayoutContainerComponent* container = layoutContainerComponent.Get()) {
        // A snapshot: adding rows below grows the live list.
        const std::vector<engine::Handle<BaseComponent>> rows = container->Components();
        // Hiding every row first clears what an earlier, longer list left showing.
        for (const auto& row : rows)
            if (BaseComponent* existing = row.Get())
                existing->Hide();
        for (std::size_t i = 0; i < rows.size() && i < rewards.size(); ++i) {
            if (BaseComponent* existing = rows[i].Get()) {
                InitRow(*existing, rewards[i]);
                existing->Show();
            }
        }
        // Without a template, the rewards beyond the existing rows get no row.
        if (const BaseComponent* rowTemplate = rewardItemComponent.Get()) {
            for (std::size_t i = rows.size(); i < rewards.size(); ++i) {
                BaseComponent& row = container->AddComponent(*rowTemplate);
                InitRow(row, rewards[i]);
                row.Show();
            }
        }
    }
    // Read once, so that the subtitle and the target count show the same number.
    const UltimateChestProgress progress = UltimateChestProgress::Read();
    if (TextComponent* text = subtitle.Get())
        text->SetText(engine::FormatOrRaw(subtitleFormat, progress.target));
    progress.Show(currentBossDeathText, targetBossDeathText, slider);
}

} // namespace ui
