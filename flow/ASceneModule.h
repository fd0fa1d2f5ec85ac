#pragma once
// ASceneModule: the component that runs one loaded scene for the run's phase controller, which
// calls on it to claim the reward of a won level. This form carries the claim only; the scene
// start and finish events arrive with the game flow. The base claim writes a debug line and
// grants nothing. Owned by its object; main thread only.

#include <cstdint>
#include <functional>

#include "core/observer/EComponent.h"

namespace flow {

class ASceneModule : public Selvane::EComponent {
public:
    // (granted, amount, plain): plain is set when the claim had no multiplier and nothing more is
    // to be shown.
    using ClaimRewardCallback = std::function<void(bool granted, std::int64_t amount, bool plain)>;

    // Claims the level's reward with the multiplier; the callback may come at once or later.
    virtual void ClaimReward(float multiplier, ClaimRewardCallback onEnd);

protected:
    ASceneModule() = default;
    ASceneModule(const ASceneModule& other) : Selvane::EComponent(other) {}
};

} // namespace flow
