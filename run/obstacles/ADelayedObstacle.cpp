/*
 * Runs the shared life of a moving obstacle: a delayed, one-time start of its motion, two endless
 * tween patterns, and the money cut that hit handlers forward to.
 */
#include "run/obstacles/ADelayedObstacle.h"

#include "core/events/StreamEventType.h"
#include "core/utils/GameUtils.h"
#include "engine/object/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TransformTweens.h"
#include "run/contact/IMoneyCarrier.h"

namespace run {

void ADelayedObstacle::Start() {
    StartRoutine(core::GameUtils::CallAfterSeconds(_delayStart, [this] {
        m_motionStarted = true;
        StartMotion();
    }));
}

engine::Tween ADelayedObstacle::Spin(engine::Transform& part, const engine::Vector3& euler, float seconds) {
    // Each incremental loop continues from where the last one ended, so with linear ease the part
    // turns steadily instead of snapping back.
    return engine::TweenLocalEulerAngles(part, euler, seconds, engine::RotateMode::Shortest)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental);
}

engine::Tween ADelayedObstacle::Shuttle(engine::Transform& part, const engine::Vector3& a,
                                        const engine::Vector3& b, float seconds) {
    // The tween runs from the part's own position, so the part has to stand at a first.
    part.SetLocalPosition(a);
    return engine::TweenLocalPosition(part, b, seconds)
        .SetEase(engine::Ease::InOutCubic)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void ADelayedObstacle::CutMoney(const Selvane::ERespond& response) const {
    // Kind is read as a StreamEventType only once the enum type is known to match.
    if (!response.EnumType().Is<Selvane::StreamEventType>() ||
        response.Kind<Selvane::StreamEventType>() != Selvane::StreamEventType::PostData)
        return;
    // The payload is a boxed pointer: the cast rejects other types, the second test a null
    // carrier.
    if (const auto* carrier = engine::TryAs<IMoneyCarrier*>(response.Data()); carrier && *carrier)
        (*carrier)->RemMoney(_hitCostPercent);
}

} // namespace run
