/*
 * Turns the two sides' lives into bar fills and scales the bars in and out. OnStartWar has to come
 * before any life change, because it stores the full lives that the later calls divide by. SetFill
 * and Pop both skip a null bar, so one bar can be absent while the other still works.
 */
#include "run/fight/HealthWarCtrl.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"

namespace run {

void HealthWarCtrl::Awake() {
    for (HealthBar* bar : {MyHealthBar(), EnemyHealthBar()})
        if (bar)
            bar->transform().SetLocalScale(engine::Vector3(0.0f));
}

void HealthWarCtrl::OnStartWar(float myLife, float enemyLife) {
    m_myFullLife = myLife;
    m_enemyFullLife = enemyLife;
    SetFill(MyHealthBar(), m_myFullLife / m_myFullLife);
    SetFill(EnemyHealthBar(), m_enemyFullLife / m_enemyFullLife);
    Pop(MyHealthBar(), 1.0f, true);
    Pop(EnemyHealthBar(), 1.0f, true);
}

// With a full life of 8, a life of 6 gives a fill of 0.75.
void HealthWarCtrl::OnMyLifeChange(float life) {
    SetFill(MyHealthBar(), life / m_myFullLife);
}

void HealthWarCtrl::OnEnemyLifeChange(float life) {
    SetFill(EnemyHealthBar(), life / m_enemyFullLife);
}

void HealthWarCtrl::OnGameOver() {
    Pop(MyHealthBar(), 0.0f, false);
    Pop(EnemyHealthBar(), 0.0f, false);
}

// The controller writes the bar's image itself.
void HealthWarCtrl::SetFill(HealthBar* bar, float fill) {
    if (engine::Image* image = bar ? bar->LifeBar() : nullptr)
        image->SetFillAmount(fill);
}

// OutBack overshoots the target before settling on it; InBack first swings slightly the other way.
void HealthWarCtrl::Pop(HealthBar* bar, float scale, bool in) {
    if (!bar)
        return;
    engine::TweenLocalScale(bar->transform(), scale, kPopSeconds)
        .SetEase(in ? engine::Ease::OutBack : engine::Ease::InBack);
}

} // namespace run
