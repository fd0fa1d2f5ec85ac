#pragma once
// IRunnerState: what the runner group forwards to its current run state. States are owned by
// the RunnerHero that built them (rebuilt by every Init); main thread only.

#include <vector>

#include "core/singletons/Ref.h"
#include "core/state/ABaseState.h"
#include "engine/core/Boxed.h"
#include "engine/spline/Spline.h"
#include "run/hero/RunTypes.h"

namespace run {

class IRunnerState : public Selvane::IBaseState {
public:
    virtual void OnStartRun(const Selvane::Ref<float>& runTime) = 0;
    // Ends the run as a win with [confetti, Pack [result code, extra values...]].
    virtual void Finish(std::int32_t resultCode, ConfettiType confetti, std::vector<engine::Boxed> extra) = 0;
    virtual void OnLeaderFinished() = 0;
    virtual void OnSplineChanged(bool endGame, engine::Spline* spline) = 0;
    virtual void SlowRunSpeed(float a, float b) = 0;
    virtual void OnFrame() = 0;
    virtual void OnLateFrame() = 0;
    virtual void ApplyCamera() = 0;
};

} // namespace run
