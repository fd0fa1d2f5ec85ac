/*
 * Turns an open-chest answer into a plain reward value and derives from it the list of kinds to
 * show. The answer constructor copies the amounts first and then rejects bad ones, while the
 * field-by-field constructor takes its arguments as they come. The count is computed from the same
 * map as the list, so the two cannot disagree.
 */
#include "meta/chests/Rewards.h"

#include <cmath>
#include <stdexcept>

namespace meta::chests {

Rewards::Rewards(const net::SecureOpenJarResponse& answer)
    : PendingTrvk(answer.reward.pending_trvk), Gems(answer.reward.gems), Mystberries(answer.reward.mystberries),
      RunnerCrystal(answer.reward.runner_crystal), LootBox(ParseLootBox(answer.reward.lootbox)) {
    // Throwing here means no object exists for a NaN or infinite amount; zero and negative amounts
    // pass and are merely left out of the display map.
    if (!std::isfinite(PendingTrvk) || !std::isfinite(Gems))
        throw std::invalid_argument("an open-chest answer with an amount that is not a number");
}

Rewards::Rewards(float pendingTrvk, float gems, std::int32_t mystberries, std::int32_t runnerCrystal,
                 LootBoxKind lootBox)
    : PendingTrvk(pendingTrvk), Gems(gems), Mystberries(mystberries), RunnerCrystal(runnerCrystal),
      LootBox(lootBox) {}

Rewards::LootBoxKind Rewards::ParseLootBox(std::string_view text) {
    return text == BasicLootBoxName ? LootBoxKind::BasicItem : LootBoxKind::No;
}

std::map<RewardKind, float> Rewards::GetRewardsByKind() const {
    // std::map orders by the enumeration's value, which is the display order.
    std::map<RewardKind, float> kinds;
    // For example, 2.5 token, 0 gems, 3 berries, 0 crystal and a basic loot box give three
    // entries: 2.5, 3 and 1.
    if (PendingTrvk > 0.0f)
        kinds.emplace(RewardKind::Trvk, PendingTrvk);
    if (Gems > 0.0f)
        kinds.emplace(RewardKind::Gems, Gems);
    if (Mystberries > 0)
        kinds.emplace(RewardKind::Mystberries, static_cast<float>(Mystberries));
    if (RunnerCrystal > 0)
        kinds.emplace(RewardKind::Crystal, static_cast<float>(RunnerCrystal));
    if (LootBox != LootBoxKind::No)
        kinds.emplace(RewardKind::LootBox, 1.0f);
    return kinds;
}

std::int32_t Rewards::GetRewardKindsCount() const {
    return static_cast<std::int32_t>(GetRewardsByKind().size());
}

} // namespace meta::chests
