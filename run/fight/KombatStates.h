#pragma once
// The fight controller's states: waiting for the leader, the walls stage, the boss fight and the
// end. They are owned by Kombat and rebuilt by every Kombat::Build; a state listens to the spline
// mover, the walls or the boss only while it is current, through listeners bound to Kombat's life
// so that a destroyed platform is never called back, and its delays and tweens are its own work,
// ended when it is left or replaced. Main thread only.

#include <cstdint>

#include "core/observer/Observable.h"
#include "core/state/ABaseState.h"
#include "engine/object/Handle.h"
#include "engine/spline/Spline.h"

namespace run {

class Boss;
class Kombat;
class KombatState;
class SplineMover;
class WallsCtrl;

// How Kombat sees its current state.
class IKombatState : public Selvane::IBaseState {
public:
    // Once per frame while the state is current.
    virtual void Tick() = 0;
    // The fight starts with the runner group's spline mover.
    virtual void Begin(SplineMover* mover) = 0;
};

class KombatState : public Selvane::ABaseState<Kombat, KombatState, IKombatState> {
public:
    using ABaseState::ABaseState;

    void Enabled() override {}
    void Enabled(const Selvane::Pack& /*data*/) override {}
    void Disabled() override {}
    void Tick() override {}
    void Begin(SplineMover* /*mover*/) override {}

protected:
    // A listener calling the method while Kombat lives.
    template <class S> Selvane::ChangedEventHandler Bind(void (S::*method)(const Selvane::ERespond&));
};

class KombatWaitState final : public KombatState {
public:
    using KombatState::KombatState;
    // Goes to the walls stage with [mover].
    void Begin(SplineMover* mover) override;
};

class KombatWallsState final : public KombatState {
public:
    static constexpr float kRunSpeed = 15.0f;
    static constexpr float kEndDelaySeconds = 0.25f;

    KombatWallsState(Kombat& owner, engine::Spline* spline, WallsCtrl* walls);

    void Enabled(const Selvane::Pack& data) override;
    void Disabled() override;

private:
    void OnMoverEvent(const Selvane::ERespond& response);
    void OnWallsEvent(const Selvane::ERespond& response);

    engine::Handle<engine::Spline> m_spline;
    engine::Handle<WallsCtrl> m_walls;
    engine::Handle<SplineMover> m_mover;
    Selvane::ChangedEventHandler m_moverListener;
    Selvane::ChangedEventHandler m_wallsListener;
    bool m_fatalWall = false;
};

class KombatBossFightState final : public KombatState {
public:
    static constexpr float kPunchSeconds = 0.25f;
    static constexpr float kLeaderZ = -3.0f;

    KombatBossFightState(Kombat& owner, Boss* boss);

    void Enabled() override;
    void Disabled() override;
    void Tick() override;

    float PunchTimer() const { return m_punchTimer; }

private:
    void MoveLeaderIntoPlace(float seconds);
    void OnBossEvent(const Selvane::ERespond& response);

    engine::Handle<Boss> m_boss;
    float m_punchTimer = -1.0f;
    Selvane::ChangedEventHandler m_bossListener;
};

class KombatEndState final : public KombatState {
public:
    static constexpr float kReportDelaySeconds = 1.0f;

    using KombatState::KombatState;
    // Data: the end data [int32 result, int32 tokens], reported 1 s later.
    void Enabled(const Selvane::Pack& data) override;
};

} // namespace run
