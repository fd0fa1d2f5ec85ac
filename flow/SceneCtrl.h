#pragma once
// SceneCtrl: the game scene's module. This form grants the reward of a won level: with a
// multiplier above 1 the level money is multiplied and credited, otherwise it is credited as it
// is; either way the level money is then cleared and the statistics spot of the grant is
// published. The rewarded advert that a multiplied claim waits for, and the scene's flow states,
// arrive with the game flow. Owned by its object; main thread only.

#include "engine/object/Component.h"
#include "flow/ASceneModule.h"

namespace flow {

class SceneCtrl final : public engine::ComponentOf<SceneCtrl, ASceneModule> {
public:
    SceneCtrl() = default;
    SceneCtrl(const SceneCtrl&) = default;

    // Multiplier > 1: level money += round-half-even(level money x (multiplier - 1)), credited,
    // spot "round.addedRewardFromAds", onEnd(true, credited, false). Otherwise: the level money
    // is credited, spot "round.addedReward", onEnd(true, level money, true). A multiplier that is
    // not a number takes the plain path.
    void ClaimReward(float multiplier, ClaimRewardCallback onEnd) override;
    void BeginScene(const Arguments& args) override;
};

} // namespace flow
