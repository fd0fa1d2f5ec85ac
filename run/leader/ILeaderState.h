#pragma once
// ILeaderState: what the leader forwards to its current state, one operation per phase change
// or input. States are owned by the LeaderHero that built them (rebuilt each run); main thread.

#include "core/state/ABaseState.h"
#include "engine/math/Vector.h"

namespace run {

class ILeaderState : public Selvane::IBaseState {
public:
    virtual void Tick() = 0;
    virtual void StartRun() = 0;
    virtual void StopRun() = 0;
    virtual void StartFight() = 0;
    virtual void StopFight() = 0;
    // Finger movement since the last event, screen pixels.
    virtual void Swipe(const engine::Vector2& movement) = 0;
    virtual void TouchEnd() = 0;
    virtual void Win() = 0;
    virtual void Death() = 0;
    virtual void FatalWallHit() = 0;
    virtual void Jump(float power) = 0;
    virtual void Fall() = 0;
};

} // namespace run
