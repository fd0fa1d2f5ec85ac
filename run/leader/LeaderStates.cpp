/*
 * Moves the leader between its run phases, with the current state answering each call and calls it
 * does not override doing nothing. A win during a run or fight, and a fall during a run, pass
 * through idle, which holds the request for a short wait before moving on. Death is entered
 * straight from the fight. The states share the leader's animator, body transform and rigidbody,
 * and a change of state swaps the animation bool.
 */
#include "run/leader/LeaderStates.h"

#include <algorithm>
#include <cmath>

#include "core/events/StreamEventType.h"
#include "core/utils/GameUtils.h"
#include "core/utils/HiddenStrings.h"
#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Screen.h"

namespace run {

namespace {
constexpr auto kIdleBool = core::HiddenStrings::Hide("isIdle");
constexpr auto kRunBool = core::HiddenStrings::Hide("isRunning");
constexpr auto kFightBool = core::HiddenStrings::Hide("isFighting");
constexpr auto kDeathBool = core::HiddenStrings::Hide("isDead");
constexpr auto kVictoryBool = core::HiddenStrings::Hide("isVictory");
constexpr auto kWallBumpTrigger = core::HiddenStrings::Hide("wallBump");

constexpr float kIdleWait = 0.1f;
constexpr float kNoTiltMove = 0.1f;
constexpr float kFullTiltMove = 0.15f;
constexpr float kDefaultDpi = 240.0f;
constexpr float kKnockBack = 1.25f;
constexpr float kKnockBackTime = 0.25f;

float FrameTime(const LeaderHero& leader) {
    return leader.engine().time().deltaTime;
}
} // namespace

// --- Base --------------------------------------------------------------------------------------

void LeaderState::SetAnimBool(bool on) const {
    // The fall state passes an empty name, so entering or leaving it touches no animator bool.
    if (m_animBool.empty())
        return;
    if (engine::Animator* animator = StateOwner().animator())
        animator->SetBool(m_animBool, on);
}

void LeaderState::KnockBack() const {
    LeaderHero& leader = StateOwner();
    // The height along z is taken now, not at the end of the frame, so the target is fixed at the
    // moment of the hit: from z 10 the leader ends at 8.75.
    const float z = leader.transform().localPosition().z;
    if (auto* body = leader.gameObject().GetComponent<engine::Rigidbody>())
        leader.engine().Destroy(*body);
    // A routine needs an active object to run on; the rigidbody is already gone by this point.
    if (!leader.gameObject().activeInHierarchy())
        return;
    // The routine outlives this call, so it holds a handle and checks it again in case the leader
    // is destroyed before the frame ends.
    engine::Handle<engine::Transform> target(leader.transform());
    leader.StartRoutine(core::GameUtils::CallAtEndOfFrame([target, z] {
        if (engine::Transform* transform = target.Get())
            engine::TweenLocalPosition(*transform, engine::Axis::Z, z - kKnockBack, kKnockBackTime)
                .SetEase(engine::Ease::OutSine);
    }));
}

// --- Idle --------------------------------------------------------------------------------------

LeaderIdleState::LeaderIdleState(LeaderHero& leader) : LeaderState(leader, kIdleBool.Text()) {}

void LeaderIdleState::Enabled(const Selvane::Pack& data) {
    LeaderState::Enabled(data);
    const auto* anim = data.Count() > 0 ? engine::TryAs<LeaderAnim>(data[0]) : nullptr;
    if (!anim)
        return;
    // Any animation is remembered, but only Victory and Falling start the timer; with the others
    // idle simply stays current.
    m_pendingAnim = *anim;
    if (m_pendingAnim == LeaderAnim::Victory || m_pendingAnim == LeaderAnim::Falling)
        m_waitTimer = kIdleWait;
}

void LeaderIdleState::Tick() {
    if (!(m_waitTimer > 0.0f))
        return;
    // The action runs once, on the tick that takes the timer to zero or below; the guard above
    // stops later ticks. With frames of 0.04 s the wait goes 0.06, 0.02, -0.02 and ends on the
    // third tick.
    m_waitTimer -= FrameTime(StateOwner());
    if (m_waitTimer > 0.0f)
        return;
    if (m_pendingAnim == LeaderAnim::Victory)
        Win();
    else if (m_pendingAnim == LeaderAnim::Falling)
        Fall();
}

void LeaderIdleState::StartRun() {
    GotoState<LeaderRunState>();
}
void LeaderIdleState::StartFight() {
    GotoState<LeaderFightState>();
}
void LeaderIdleState::Win() {
    GotoState<LeaderVictoryState>();
}
void LeaderIdleState::Fall() {
    GotoState<LeaderFallState>();
}

// --- Run ---------------------------------------------------------------------------------------

std::string LeaderRunState::WallBumpTrigger() {
    return kWallBumpTrigger.Text();
}

LeaderRunState::LeaderRunState(LeaderHero& leader, DeviationFunc deviationFunc)
    : LeaderState(leader, kRunBool.Text()), m_deviationFunc(std::move(deviationFunc)) {
    const float dpi = leader.engine().System<engine::Screen>().dpi();
    // A dpi of 0 means the screen density is unknown; the default also keeps Swipe from dividing
    // by zero.
    m_dpi = dpi == 0.0f ? kDefaultDpi : dpi;
    // This happens when the state is built, not when it is entered, so the leader is already
    // grounded before StartRun.
    engine::Vector3 position = leader.transform().position();
    position.y = 0.0f;
    leader.transform().SetPosition(position);
    if (auto* body = leader.gameObject().GetComponent<engine::Rigidbody>()) {
        m_rigidbody = body;
        m_mass = body->mass();
        body->SetUseGravity(true);
    }
}

void LeaderRunState::Swipe(const engine::Vector2& movement) {
    if (movement.x == 0.0f)
        return;
    const float inches = movement.x / m_dpi;
    // The lane limit is applied inside the function, so a swipe against the lane's edge returns
    // little or no move and causes no tilt.
    const float move = m_deviationFunc ? m_deviationFunc(inches) : 0.0f;
    if (std::fabs(move) <= kNoTiltMove)
        return;
    const float direction = inches > 0.0f ? 1.0f : -1.0f;
    // The lean grows with the move and is capped at 30 degrees from 0.15 units on: a move of 0.12
    // gives 0.12 / 0.15 = 0.8, so 24 degrees. The sign comes from the finger's direction.
    m_tilt = direction * m_maxTilt * std::min(std::fabs(move) / kFullTiltMove, 1.0f);
    if (engine::Transform* body = StateOwner().body())
        body->SetLocalEulerAngles({0.0f, m_tilt, 0.0f});
    m_tiltTimer = m_tiltReturnTime;
}

void LeaderRunState::Tick() {
    if (!(m_tiltTimer > 0.0f))
        return;
    m_tiltTimer -= FrameTime(StateOwner());
    engine::Transform* body = StateOwner().body();
    if (!body)
        return;
    // Goes from 0 to 1 as the timer runs out, fading the lean linearly: a 24 degree tilt is at 12
    // when 0.125 s remain. Each new tilting swipe restarts the fade.
    const float t = engine::Mathf::Clamp01(1.0f - m_tiltTimer / m_tiltReturnTime);
    body->SetLocalEulerAngles({0.0f, m_tilt + (0.0f - m_tilt) * t, 0.0f});
    if (m_tiltTimer <= 0.0f)
        body->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
}

void LeaderRunState::Jump(float power) {
    engine::Rigidbody* body = m_rigidbody.Get();
    if (!body)
        return;
    // An impulse changes speed by force over mass, so a mass of 1 makes the jump independent of
    // the body's real mass, which is put back afterwards.
    body->SetMass(1.0f);
    body->AddForce({0.0f, power * 10.0f, 0.0f}, engine::ForceMode::Impulse);
    body->SetMass(m_mass);
}

void LeaderRunState::FatalWallHit() {
    engine::Animator* animator = StateOwner().animator();
    if (!animator)
        return;
    animator->SetTrigger(WallBumpTrigger());
    KnockBack();
}

void LeaderRunState::StopRun() {
    GotoState<LeaderIdleState>();
}
void LeaderRunState::Win() {
    // The reason travels as data, so idle can tell a win from a plain stop, which passes none.
    GotoState<LeaderIdleState>(Selvane::Pack::Of(LeaderAnim::Victory));
}
void LeaderRunState::Fall() {
    GotoState<LeaderIdleState>(Selvane::Pack::Of(LeaderAnim::Falling));
}

// --- Fight, death, victory, fall ---------------------------------------------------------------

LeaderFightState::LeaderFightState(LeaderHero& leader) : LeaderState(leader, kFightBool.Text()) {}
void LeaderFightState::Win() {
    GotoState<LeaderIdleState>(Selvane::Pack::Of(LeaderAnim::Victory));
}
void LeaderFightState::StopFight() {
    GotoState<LeaderIdleState>();
}
void LeaderFightState::Death() {
    GotoState<LeaderDeathState>();
}

LeaderDeathState::LeaderDeathState(LeaderHero& leader) : LeaderState(leader, kDeathBool.Text()) {}

void LeaderDeathState::Enabled() {
    LeaderState::Enabled();
    KnockBack();
}

LeaderVictoryState::LeaderVictoryState(LeaderHero& leader) : LeaderState(leader, kVictoryBool.Text()) {}

LeaderFallState::LeaderFallState(LeaderHero& leader) : LeaderState(leader, std::string()) {}

void LeaderFallState::Enabled() {
    LeaderState::Enabled();
    StateOwner().DispatchEvent(
        Selvane::ERespond(Selvane::StreamEventType::Process_End_Finish, engine::Boxed{}));
}

} // namespace run
