#pragma once
// The leader's six states (idle, run, fight, death, victory, fall). Each but the fall state owns
// one animation bool of the leader, true while it is current. Built and owned by LeaderHero::Init
// for one run; main thread only.

#include <cstdint>
#include <string>

#include "engine/object/Handle.h"
#include "engine/physics/Rigidbody.h"
#include "run/leader/LeaderHero.h"

namespace run {

// The animation an idle state was entered with, run after its short wait.
enum class LeaderAnim : std::int32_t { Unknown = 0, Attack = 1, Death = 2, Victory = 3, Falling = 4 };

class LeaderState : public Selvane::ABaseState<LeaderHero, LeaderState, ILeaderState> {
public:
    LeaderState(LeaderHero& leader, std::string animBool)
        : ABaseState(leader), m_animBool(std::move(animBool)) {}

    void Enabled() override { SetAnimBool(true); }
    void Enabled(const Selvane::Pack&) override { SetAnimBool(true); }
    void Disabled() override { SetAnimBool(false); }

    void Tick() override {}
    void StartRun() override {}
    void StopRun() override {}
    void StartFight() override {}
    void StopFight() override {}
    void Swipe(const engine::Vector2&) override {}
    void TouchEnd() override {}
    void Win() override {}
    void Death() override {}
    void FatalWallHit() override {}
    void Jump(float) override {}
    void Fall() override {}

    const std::string& animBool() const { return m_animBool; }

protected:
    void SetAnimBool(bool on) const;
    // Removes the leader's body at once from physics and, at the end of the frame, moves the
    // leader back 1.25 along its local z over 0.25 s.
    void KnockBack() const;

private:
    std::string m_animBool;
};

class LeaderIdleState final : public LeaderState {
public:
    explicit LeaderIdleState(LeaderHero& leader);
    void Enabled() override { LeaderState::Enabled(); }
    // Data: [LeaderAnim]; Victory and Falling run after 0.1 s.
    void Enabled(const Selvane::Pack& data) override;
    void Tick() override;
    void StartRun() override;
    void StartFight() override;
    void Win() override;
    void Fall() override;

    float waitTimer() const { return m_waitTimer; }
    LeaderAnim pendingAnim() const { return m_pendingAnim; }

private:
    float m_waitTimer = 0.0f;
    LeaderAnim m_pendingAnim = LeaderAnim::Unknown;
};

class LeaderRunState final : public LeaderState {
public:
    // Puts the leader at world height 0 and turns gravity on for its body.
    LeaderRunState(LeaderHero& leader, DeviationFunc deviationFunc);
    void Swipe(const engine::Vector2& movement) override;
    void Tick() override;
    void Jump(float power) override;
    void FatalWallHit() override;
    void StopRun() override;
    void Win() override;
    void Fall() override;

    float tilt() const { return m_tilt; }
    float dpi() const { return m_dpi; }

    static std::string WallBumpTrigger();

private:
    DeviationFunc m_deviationFunc;
    float m_tiltReturnTime = 0.25f;
    float m_tiltTimer = 0.0f;
    float m_maxTilt = 30.0f;
    float m_tilt = 0.0f;
    float m_dpi = 240.0f;
    engine::Handle<engine::Rigidbody> m_rigidbody;
    float m_mass = 1.0f;
};

class LeaderFightState final : public LeaderState {
public:
    explicit LeaderFightState(LeaderHero& leader);
    void Win() override;
    void StopFight() override;
    void Death() override;
};

class LeaderDeathState final : public LeaderState {
public:
    explicit LeaderDeathState(LeaderHero& leader);
    using LeaderState::Enabled;
    void Enabled() override;
};

class LeaderVictoryState final : public LeaderState {
public:
    explicit LeaderVictoryState(LeaderHero& leader);
};

// Reports Process_End_Finish (no data) on the leader when entered: the run is over.
class LeaderFallState final : public LeaderState {
public:
    explicit LeaderFallState(LeaderHero& leader);
    using LeaderState::Enabled;
    void Enabled() override;
};

} // namespace run
