/*
 * Moves, turns and scales an object along curves from a routine that advances a progress value
 * each frame and applies it. Play, Resume and OnEnable start that routine through Restart, and
 * every way of stopping goes through Halt. The pause flag links the two sides: Pause sets it, and
 * the next routine consumes it to continue the old pass instead of beginning a new one.
 */
#include "presentation/CoroutineAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Engine.h"
#include "engine/object/Transform.h"

namespace presentation {

engine::Vector3 AnimateCurves::Evaluate(const engine::Vector3& start, float t) const {
    // Progress may overshoot 1 on the last step, and the clamp lands it on the end value. NaN is
    // handled apart because clamp would pass it through.
    const float tc = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
    return {useX ? curveX.Evaluate(tc) : start.x, useY ? curveY.Evaluate(tc) : start.y,
            useZ ? curveZ.Evaluate(tc) : start.z};
}

engine::Vector3 CoroutineAnimation::Position() const {
    return spaceType == AnimateSpaceType::World ? transform().position() : transform().localPosition();
}

void CoroutineAnimation::SetPosition(const engine::Vector3& position) {
    if (spaceType == AnimateSpaceType::World)
        transform().SetPosition(position);
    else
        transform().SetLocalPosition(position);
}

engine::Vector3 CoroutineAnimation::EulerEngles() const {
    return spaceType == AnimateSpaceType::World ? transform().eulerAngles() : transform().localEulerAngles();
}

void CoroutineAnimation::SetEulerEngles(const engine::Vector3& degrees) {
    if (spaceType == AnimateSpaceType::World)
        transform().SetEulerAngles(degrees);
    else
        transform().SetLocalEulerAngles(degrees);
}

// Local in both space types, unlike position and rotation.
engine::Vector3 CoroutineAnimation::Scale() const {
    return transform().localScale();
}

void CoroutineAnimation::SetScale(const engine::Vector3& scale) {
    transform().SetLocalScale(scale);
}

// Position and rotation are stored in the current space type, so SetInitState restores them
// correctly only while that setting is unchanged.
void CoroutineAnimation::SaveInitState() {
    m_originPos = Position();
    m_originRot = EulerEngles();
    m_originScale = Scale();
}

void CoroutineAnimation::SetInitState() {
    SetPosition(m_originPos);
    SetEulerEngles(m_originRot);
    SetScale(m_originScale);
}

void CoroutineAnimation::SaveRelativeState() {
    m_startRelativePos = Position();
    m_startRelativeRot = EulerEngles();
    m_startRelativeScale = Scale();
}

void CoroutineAnimation::Halt() {
    // A copy made by Instantiate holds the original's handle: it stops only its own routine.
    const auto state = m_routine.State().lock();
    if (state && state->owner == this && m_routine.IsRunning())
        StopRoutine(m_routine);
    // Cleared even when nothing was stopped, so that a copy's IsPlaying does not report the
    // original's routine.
    m_routine = {};
}

void CoroutineAnimation::Restart() {
    // Stopping the old routine first keeps two of them from driving the same transform.
    Halt();
    m_routine = StartRoutine(AnimationCo());
}

void CoroutineAnimation::Play(float speed) {
    m_playbackSpeed = speed;
    if (resetOnPlay) {
        Halt();
        // Done before the routine starts, so that a new relative pass takes the initial state as
        // its base.
        SetInitState();
    }
    Restart();
}

// Continues the held pass after Pause; after Stop, which leaves the flag unset, it begins a new
// one.
void CoroutineAnimation::Resume() {
    Restart();
}

void CoroutineAnimation::Pause() {
    m_isPaused = true;
    Halt();
}

void CoroutineAnimation::Stop() {
    Halt();
}

void CoroutineAnimation::ResetAnim() {
    Halt();
    SetInitState();
}

void CoroutineAnimation::Awake() {
    // Must come before Play, which may restore this state at once.
    SaveInitState();
    if (playOnAwake)
        Play(1.0f);
}

void CoroutineAnimation::OnEnable() {
    if (m_isPaused)
        Restart();
}

void CoroutineAnimation::OnDisable() {
    switch (onDisableState) {
    case OnDisableStates::Reset:
        ResetAnim();
        break;
    case OnDisableStates::Stop:
        Stop();
        break;
    case OnDisableStates::Pause:
        Pause();
        break;
    }
}

void CoroutineAnimation::OnDestroy() {
    Halt();
}

void CoroutineAnimation::Apply(float t) {
    if (animateType == AnimateType::Override) {
        // The current value is the start, so axes without a curve keep what they have.
        if (animatePosition)
            SetPosition(positionCurves.Evaluate(Position(), t));
        if (animateRotation)
            SetEulerEngles(rotationCurves.Evaluate(EulerEngles(), t));
        if (animateScale)
            SetScale(scaleCurves.Evaluate(Scale(), t));
        return;
    }
    // Relative: the base of the pass plus the curves; scale adds too.
    if (animatePosition)
        SetPosition(m_startRelativePos + positionCurves.Evaluate(t));
    if (animateRotation)
        SetEulerEngles(m_startRelativeRot + rotationCurves.Evaluate(t));
    if (animateScale)
        SetScale(m_startRelativeScale + scaleCurves.Evaluate(t));
}

engine::Routine CoroutineAnimation::AnimationCo() {
    while (true) {
        if (m_isPaused) {
            m_isPaused = false; // the paused pass continues from its progress and base
        } else {
            // Taken anew for each pass, so a relative loop accumulates: a curve ending at 1 moves
            // from 0 to 1, then from 1 to 2.
            if (animateType == AnimateType::Relative)
                SaveRelativeState();
            m_currAnimationT = 0.0f;
        }
        while (m_currAnimationT <= 1.0f) {
            // Duration 1 at speed 2 spans 2 seconds, so a frame of 0.5 seconds adds 0.25.
            const float span = duration * m_playbackSpeed;
            if (span > 0.0f) {
                m_currAnimationT += engine().time().deltaTime / span;
            } else {
                // No length to spread the pass over (zero, negative or NaN): the pass ends at once
                // on the curves' end values instead of stepping by an infinite or negative amount.
                m_currAnimationT = std::nextafter(1.0f, 2.0f);
            }
            // Runs after the step, so the value that goes past 1 is still applied and the pass
            // finishes on the curves' ends.
            Apply(m_currAnimationT);
            co_await engine::NextFrame{};
        }
        if (!isLoop)
            co_return;
    }
}

} // namespace presentation
