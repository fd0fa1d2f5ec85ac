#pragma once
// CoroutineAnimation: animates its object's position, Euler angles and local scale along one
// keyframe curve per axis, one pass per `duration` x `playbackSpeed` seconds of scaled time, in
// local or world space, overriding the driven axes or adding to the state the pass began with,
// once or in a loop. The pass is a routine of this component that applies one progress step per
// frame; it is stopped when the component is disabled (see onDisableState) or destroyed. A pass
// whose length is zero, negative or not a number ends at once on the curves' end values.
// Main thread only.

#include <cstdint>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/routine/Routine.h"

namespace presentation {

enum class AnimateSpaceType : std::int32_t { Local = 0, World = 1 };
enum class AnimateType : std::int32_t { Override = 0, Relative = 1 };
enum class OnDisableStates : std::int32_t { Reset = 0, Stop = 1, Pause = 2 };

struct AnimateCurves {
    bool useX = false;
    engine::AnimationCurve curveX;
    bool useY = false;
    engine::AnimationCurve curveY;
    bool useZ = false;
    engine::AnimationCurve curveZ;

    // Each used axis from its curve at t clamped to [0, 1]; the others from `start`.
    engine::Vector3 Evaluate(const engine::Vector3& start, float t) const;
    engine::Vector3 Evaluate(float t) const { return Evaluate(engine::Vector3(0.0f), t); }
};

class CoroutineAnimation final : public engine::ComponentOf<CoroutineAnimation> {
public:
    CoroutineAnimation() = default;
    CoroutineAnimation(const CoroutineAnimation&) = default;

    // --- Settings (set by the content) ---
    bool isLoop = false;
    bool playOnAwake = false;
    bool resetOnPlay = true;
    float duration = 1.0f;
    AnimateSpaceType spaceType = AnimateSpaceType::Local;
    AnimateType animateType = AnimateType::Override;
    OnDisableStates onDisableState = OnDisableStates::Reset;
    bool animatePosition = false;
    AnimateCurves positionCurves;
    bool animateRotation = false;
    AnimateCurves rotationCurves;
    bool animateScale = false;
    AnimateCurves scaleCurves;

    // A larger speed makes the pass longer: it divides the progress step.
    void Play(float speed);
    void Resume();
    void Pause();
    void Stop();
    void ResetAnim();

    float Duration() const { return duration; }
    bool IsPaused() const { return m_isPaused; }
    bool IsPlaying() const { return m_routine.IsRunning(); }
    float Progress() const { return m_currAnimationT; }

    engine::Vector3 Position() const;
    void SetPosition(const engine::Vector3& position);
    engine::Vector3 EulerEngles() const;
    void SetEulerEngles(const engine::Vector3& degrees);
    engine::Vector3 Scale() const;
    void SetScale(const engine::Vector3& scale);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine AnimationCo();
    void Restart();
    void Halt();
    void SaveInitState();
    void SetInitState();
    void SaveRelativeState();
    void Apply(float t);

    bool m_isPaused = false;
    float m_currAnimationT = 0.0f;
    float m_playbackSpeed = 1.0f;
    engine::Vector3 m_originPos{0.0f};
    engine::Vector3 m_originRot{0.0f};
    engine::Vector3 m_originScale{1.0f};
    engine::Vector3 m_startRelativePos{0.0f};
    engine::Vector3 m_startRelativeRot{0.0f};
    engine::Vector3 m_startRelativeScale{1.0f};
    engine::RoutineHandle m_routine;
};

} // namespace presentation
