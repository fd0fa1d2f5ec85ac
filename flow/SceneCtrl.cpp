#include "flow/SceneCtrl.h"

#include <cstdint>
#include <string>

#include "data/economy/FinanceManager.h"
#include "data/spots/SpotNames.h"
#include "data/spots/SpotService.h"
#include "engine/math/Mathf.h"

namespace flow {

namespace {

using DudirIvazidazi::Managers::FinanceManager;
using Services::Spots::SpotNames;
using Services::Spots::SpotService;

void Grant(FinanceManager& finance, std::int64_t amount, const char* spot) {
    finance.AddMoney(amount);
    finance.CutLevelMoney(100.0f);
    SpotService::Invoke(spot, {std::string("SceneCtrl"), amount});
}

} // namespace

void SceneCtrl::ClaimReward(float multiplier, ClaimRewardCallback onEnd) {
    FinanceManager& finance = FinanceManager::Instance();
    if (multiplier > 1.0f) {
        const std::int64_t levelMoney = finance.CurrentLevelMoney();
        const float extra = static_cast<float>(levelMoney) * (multiplier - 1.0f);
        finance.AddLevelMoney(engine::Mathf::RoundToInt64(static_cast<double>(extra)));
        const std::int64_t credited = finance.CurrentLevelMoney();
        Grant(finance, credited, SpotNames::Statistic::AddRewardFromAds);
        if (onEnd)
            onEnd(/*granted=*/true, credited, /*plain=*/false);
        return;
    }
    const std::int64_t credited = finance.CurrentLevelMoney();
    Grant(finance, credited, SpotNames::Statistic::AddReward);
    if (onEnd)
        onEnd(/*granted=*/true, credited, /*plain=*/true);
}

void SceneCtrl::BeginScene(const Arguments&) {}

} // namespace flow
