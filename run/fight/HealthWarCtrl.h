#pragma once
// HealthWarCtrl: the two life bars of the boss fight (the leader's and the boss's). It hides them
// when created, pops them in when a war starts, shows each side's life as a fraction of its
// starting life and pops them out when the fight is decided. The boss drives it; it keeps only
// the two starting lives. Owned by its UI object; main thread only.

#include "engine/object/Component.h"
#include "run/fight/HealthBar.h"

namespace run {

class HealthWarCtrl final : public engine::ComponentOf<HealthWarCtrl> {
public:
    static constexpr float kPopSeconds = 0.5f;

    HealthWarCtrl() = default;

    HealthBar* MyHealthBar() const { return m_myHealthBar.Get(); }
    HealthBar* EnemyHealthBar() const { return m_enemyHealthBar.Get(); }
    void SetBars(HealthBar* myBar, HealthBar* enemyBar) {
        m_myHealthBar = myBar;
        m_enemyHealthBar = enemyBar;
    }

    // Stores both lives as full lives, fills both bars and pops them in.
    void OnStartWar(float myLife, float enemyLife);
    // Each bar's fill becomes life / its full life (not clamped here).
    void OnMyLifeChange(float life);
    void OnEnemyLifeChange(float life);
    // Pops both bars out.
    void OnGameOver();

    float MyFullLife() const { return m_myFullLife; }
    float EnemyFullLife() const { return m_enemyFullLife; }

    void Awake() override;
    void VisitHandles(engine::HandleVisitor& visitor) override {
        visitor.Visit(m_myHealthBar);
        visitor.Visit(m_enemyHealthBar);
    }

private:
    static void SetFill(HealthBar* bar, float fill);
    static void Pop(HealthBar* bar, float scale, bool in);

    engine::Handle<HealthBar> m_myHealthBar;
    engine::Handle<HealthBar> m_enemyHealthBar;
    float m_myFullLife = 0.0f;
    float m_enemyFullLife = 0.0f;
};

} // namespace run
