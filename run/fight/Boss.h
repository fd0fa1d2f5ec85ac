#pragma once
// Boss: the opponent of the fight platform. Init picks its model from the bosses database by the
// bosses beaten so far; PrepareFight fixes the player's power (from the bought and advert Power
// points) and the boss's life (from the bosses beaten), runs the 0.15 s approach, then 3 s of
// life bars running down, and finishes with the boss-fight bookkeeping of the player data before
// it dispatches Process_End_Finish (boxed bool: the leader won). One fight at a time per boss
// object, which lives with its platform: a new Init ends the one in progress. Main thread only.

#include <cstdint>
#include <memory>

#include "core/observer/EComponent.h"
#include "engine/animation/Animator.h"
#include "engine/object/Transform.h"
#include "engine/tween/Tween.h"
#include "run/fight/BossesDatabase.h"
#include "run/fight/HealthWarCtrl.h"

namespace run {

class Boss final : public engine::ComponentOf<Boss, Selvane::EComponent> {
public:
    static constexpr float kApproachSeconds = 0.15f;
    static constexpr float kWarSeconds = 3.0f;
    static constexpr float kKnockBackSeconds = 0.25f;

    Boss() = default;
    Boss(const Boss& other) : ComponentOf(other), m_bossesCollection(other.m_bossesCollection) {}

    // The formulas of one fight: the player's power from n bought and advert Power points, the
    // boss's life from the number of bosses beaten.
    static float PlayerPowerFor(std::int64_t powerPoints);
    static float BossLifeFor(std::int32_t bossesBeaten);
    // Season tokens of a won fight for the streak it makes (season on, release build).
    static std::int32_t RewardForStreak(std::int32_t streak);

    void SetBossesCollection(std::shared_ptr<const BossesDatabase> collection) {
        m_bossesCollection = std::move(collection);
    }

    void Init(HealthWarCtrl* healthWar, std::int32_t minLife, std::int32_t maxLife);
    // Returns the approach time, which the caller uses for the leader's own move into place.
    float PrepareFight();

    std::int32_t TrovikCoinsCount() const { return m_reward; }
    float PlayerPower() const { return m_playerPower; }
    float BossLife() const { return m_bossLife; }
    std::int32_t MinLife() const { return m_minLife; }
    std::int32_t MaxLife() const { return m_maxLife; }
    engine::Transform* Model() const { return m_model.Get(); }
    engine::Animator* ModelAnimator() const { return m_animator.Get(); }

    void VisitHandles(engine::HandleVisitor& visitor) override {
        visitor.Visit(m_model);
        visitor.Visit(m_animator);
        visitor.Visit(m_healthWar);
    }

private:
    void Resolve();
    void Finish(bool won);
    void SetFlag(const std::string& name, bool value);

    std::shared_ptr<const BossesDatabase> m_bossesCollection;
    engine::Handle<engine::Transform> m_model;
    engine::Handle<engine::Animator> m_animator;
    engine::Handle<HealthWarCtrl> m_healthWar;
    std::int32_t m_minLife = 4;
    std::int32_t m_maxLife = 7;
    float m_bossLife = 0.0f;
    float m_playerPower = 0.0f;
    std::int32_t m_reward = 1;
    bool m_seasonOn = false;
    engine::Tween m_approach;
    engine::Tween m_war;
};

} // namespace run
