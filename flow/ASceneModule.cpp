#include "flow/ASceneModule.h"

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/text/Invariant.h"

namespace flow {

void ASceneModule::ClaimReward(float multiplier, ClaimRewardCallback) {
    if (engine().IsDebugBuild())
        engine::Log::Info("This scene has no reward to claim; multiplier " +
                          engine::Invariant::ToText(multiplier));
}

} // namespace flow
