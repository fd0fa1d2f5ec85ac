/*
 * Shows the loading object and sets its spinner turning with a single looping tween.
 */
#include "ui/kit/LoadingComponent.h"

#include "engine/object/GameObject.h"
#include "engine/tween/TransformTweens.h"

namespace ui {

engine::Tween SpinEndlessly(engine::RectTransform& spinner) {
    // One degree per 0.01 s makes a full turn in 3.6 s.
    return engine::TweenEulerAngles(spinner.transform(), engine::Vector3(0.0f, 0.0f, -1.0f), 0.01f,
                                    engine::RotateMode::Shortest)
        .SetLoops(-1, engine::LoopType::Incremental);
}

void LoadingComponent::Show() {
    gameObject().SetActive(true);
    // A repeated Show must not stack another tween on the same spinner.
    if (m_spinTween.IsSet())
        return;
    m_spinTween = SpinEndlessly(*spinner);
}

} // namespace ui
