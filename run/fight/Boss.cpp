/*
 * Runs one boss fight as a chain of tweens: Init sets up the model, PrepareFight fixes both
 * strengths and starts the approach, its completion calls Resolve, and the end of the life-bar
 * tween calls Finish. The outcome is settled in Resolve by comparing the two strengths; the bars
 * only show it. Init must come before PrepareFight, because it supplies the health bars, the life
 * limits and the season flag that the later steps read. Finish updates the player data first and
 * dispatches the result last.
 */
#include "run/fight/Boss.h"

#include <algorithm>
#include <string>

#include "core/events/StreamEventType.h"
#include "core/utils/HiddenStrings.h"
#include "data/profile/Profile.h"
#include "data/spots/SpotNames.h"
#include "data/spots/SpotService.h"
#include "data/user/UserDataStore.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"

namespace run {

namespace {
using DudirIvazidazi::PlayerData::UserData;
using DudirIvazidazi::PlayerData::UserDataStore;
using Project::Internal::PlayerData::Profile;
using Services::Spots::SpotNames;
using Services::Spots::SpotService;

constexpr const char* kBossSender = "Boss";
constexpr auto kNoBosses = core::HiddenStrings::Hide("Boss: the bosses database holds no template");
constexpr auto kNoTemplate = core::HiddenStrings::Hide("Boss: no boss template at ");
constexpr auto kNoUserData = core::HiddenStrings::Hide("Boss: no player data record");
// The boss's animation flags, in the order the fight sets them.
constexpr auto kFlagIdle = core::HiddenStrings::Hide("isIdle");
constexpr auto kFlagWalk = core::HiddenStrings::Hide("isWalk");
constexpr auto kFlagFight = core::HiddenStrings::Hide("isFight");
constexpr auto kFlagDeath = core::HiddenStrings::Hide("isDeath");
constexpr auto kFlagVictory = core::HiddenStrings::Hide("isVictory");

// Looks the record up on each call and logs when there is none; callers must handle null.
UserData* Record() {
    UserData* data = UserDataStore::Instance().Data.get();
    if (!data)
        engine::Log::Error(kNoUserData.Text());
    return data;
}

// base + floor((k + 2)^2 / 4), which is base + 1 + ceil(2/2) + ... + ceil((k+1)/2): the stepwise
// sums in closed form, so that no stored count takes long to add up. Exact in 64 bits while the
// square fits; past that (only a count near the 32-bit limit gets there) taken in double.
float StairSum(std::int64_t k, std::int64_t base) {
    // Squaring a larger root would overflow signed 64-bit arithmetic, which is undefined
    // behaviour.
    constexpr std::int64_t kExactRoot = 3'037'000'499; // floor(sqrt(2^63 - 1))
    const std::int64_t root = k + 2;
    if (root <= kExactRoot)
        return static_cast<float>(base + root * root / 4);
    // The double branch drops the floor, which no longer matters at this size.
    const auto wide = static_cast<double>(root);
    return static_cast<float>(static_cast<double>(base) + wide * wide / 4.0);
}
} // namespace

// No points give 11, one gives 10 + 9/4 = 12 in whole numbers, five give 10 + 49/4 = 22. The guard
// also keeps negative counts out of the square, where they would raise the power again.
float Boss::PlayerPowerFor(std::int64_t powerPoints) {
    if (powerPoints < 1)
        return 11.0f;
    return StairSum(powerPoints, 10);
}

// Each beaten boss counts as five steps: none beaten gives 10, one gives m = 5 and 9 + 49/4 = 21.
// So a player without points (11) beats the first boss, and the second takes five points (22),
// since four give only 19.
float Boss::BossLifeFor(std::int32_t bossesBeaten) {
    const std::int64_t m = 5 * static_cast<std::int64_t>(bossesBeaten);
    if (m < 1)
        return 10.0f;
    return StairSum(m, 9);
}

// The streak already includes the win being paid: wins 1 and 2 give 1, wins 3 and 4 give 2, and
// from the fifth on it is 3.
std::int32_t Boss::RewardForStreak(std::int32_t streak) {
    if (streak >= 5)
        return 3;
    if (streak >= 3)
        return 2;
    return 1;
}

void Boss::Init(HealthWarCtrl* healthWar, std::int32_t minLife, std::int32_t maxLife) {
    // A second Init (the platform built again) replaces the fight: the approach or the war of the
    // previous one must not finish it, and its model gives way to the new one.
    m_approach.Kill();
    // Both tweens call back into this object, so they are stopped before the model and the limits
    // change under them.
    m_war.Kill();
    if (engine::Transform* previous = Model())
        engine().Destroy(previous->gameObject());
    m_model.Reset();
    m_animator.Reset();
    m_minLife = minLife;
    m_maxLife = maxLife;
    UserData* data = Record();
    // Read once here, so that the reward and the season calls of one fight all follow the same
    // answer. Without a record the season counts as off.
    m_seasonOn = data && data->Season_isSwitchedOn();

    const std::size_t count = m_bossesCollection ? m_bossesCollection->Bosses.size() : 0;
    if (count == 0) {
        engine::Log::Error(kNoBosses.Text());
    } else {
        const std::int64_t beaten = data ? data->CF_BossDeathCount() : 0;
        const auto n = static_cast<std::int64_t>(count);
        // Walks the list in a circle: with 3 templates and 7 beaten the index is 1. The added n
        // keeps a negative count in range, so -1 gives 2 instead of a huge unsigned index.
        const auto index = static_cast<std::size_t>(((beaten % n) + n) % n);
        const std::string& path = m_bossesCollection->Bosses[index];
        if (engine::GameObject* original =
                engine().System<engine::Resources>().Load<engine::GameObject>(path)) {
            engine::GameObject& model = engine().Instantiate(*original, &transform());
            // The model hangs under this object's transform, so the positions and the approach
            // below are local to the boss.
            m_model = &model.transform();
            model.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
            m_animator = model.GetComponentInChildren<engine::Animator>();
        } else {
            engine::Log::Error(kNoTemplate.Text() + path);
        }
    }
    m_healthWar = healthWar;
    // A missing template leaves no model, yet the fight still works: flags, scale and approach
    // each check for it.
    if (engine::Transform* model = Model()) {
        model->SetLocalScale(engine::Vector3(6.0f));
        model->SetLocalPosition({0.0f, 0.0f, 5.0f});
    }
    // Needs the animator found above; without one SetFlag does nothing.
    SetFlag(kFlagIdle.Text(), true);
}

// Fixes both strengths for the whole fight; Resolve and Finish use these stored values and don't
// read the points again. Without a record the fight runs at 11 against 10.
float Boss::PrepareFight() {
    UserData* data = Record();
    // The first operand is widened so that the sum of the two counts is taken in 64 bits.
    const std::int64_t points =
        data ? static_cast<std::int64_t>(data->PowerPointsPurchased()) + data->PowerPointsByAd() : 0;
    m_playerPower = PlayerPowerFor(points);
    m_bossLife = BossLifeFor(data ? data->CF_BossDeathCount() : 0);
    if (HealthWarCtrl* war = m_healthWar.Get())
        war->OnStartWar(m_playerPower, m_bossLife);
    SetFlag(kFlagIdle.Text(), false);
    SetFlag(kFlagWalk.Text(), true);
    if (engine::Transform* model = Model()) {
        // Init put the model at z = 5, so this is a move of one unit along the boss's own axis.
        m_approach = engine::TweenLocalPosition(*model, engine::Axis::Z, 4.0f, kApproachSeconds)
                         .SetEase(engine::Ease::Linear)
                         .OnComplete([this] { Resolve(); });
    } else {
        // Without a model the fight still takes the approach's time.
        m_approach = engine::TweenSystem::Of(engine())
                         .FromTo<float>([](float) {}, 0.0f, 1.0f, kApproachSeconds)
                         .SetTarget(*this)
                         .OnComplete([this] { Resolve(); });
    }
    return kApproachSeconds;
}

void Boss::Resolve() {
    SetFlag(kFlagWalk.Text(), false);
    SetFlag(kFlagFight.Text(), true);
    // A tie goes to the player. The winner's bar ends at the difference and the loser's at zero:
    // 22 against 21 ends at 1 and 0, while 19 against 21 ends at 0 and 2.
    const bool won = m_bossLife <= m_playerPower;
    const float myEnd = won ? m_playerPower - m_bossLife : 0.0f;
    const float bossEnd = won ? 0.0f : m_bossLife - m_playerPower;
    m_war = engine::TweenSystem::Of(engine())
                .FromTo<float>(
                    [this, myEnd, bossEnd](float value) {
                        // Both bars move by the same fraction and so reach their ends together:
                        // for 22 against 21, halfway through they show 11.5 and 10.5.
                        const float t = engine::Mathf::Clamp01(value);
                        if (HealthWarCtrl* war = m_healthWar.Get()) {
                            war->OnMyLifeChange(m_playerPower + (myEnd - m_playerPower) * t);
                            war->OnEnemyLifeChange(m_bossLife + (bossEnd - m_bossLife) * t);
                        }
                    },
                    0.0f, 1.0f, kWarSeconds)
                .SetEase(engine::Ease::Linear)
                .SetTarget(*this)
                .OnComplete([this, won] { Finish(won); });
}

// Settles the fight once the bars have run down. Without a record a win stores nothing and
// m_reward keeps its earlier value, but the result is still dispatched.
void Boss::Finish(bool won) {
    if (HealthWarCtrl* war = m_healthWar.Get())
        war->OnGameOver();
    UserData* data = Record();
    if (won) {
        if (data) {
            // Taken before the increment because the gain below is based on the bosses beaten
            // before this one. With limits 4 and 7 the first win gives 4 points, the fourth gives
            // 7, and later ones stay at 7.
            const std::int32_t beaten = data->CF_BossDeathCount();
            data->SetCF_BossDeathCount(beaten + 1);
            data->SetCF_UltimateBossDeathCount(data->CF_UltimateBossDeathCount() + 1);
            // Summed in 64 bits: the minimum and maximum are remote values; the stored points stop
            // at the 32-bit bounds.
            const std::int64_t gain = std::min<std::int64_t>(std::int64_t{m_minLife} + beaten, m_maxLife);
            data->SetCF_BossLifePoints(engine::Mathf::ClampToInt32(data->CF_BossLifePoints() + gain));
            const std::int32_t streak = data->WinStreakCount() + 1;
            data->SetWinStreakCount(streak);
            UserDataStore::Instance().Save();
            Profile::Instance().Save();
            // TrovikCoinsCount returns this value, so it is set before the dispatch at the end.
            // Debug builds add CountTicketsPerWin less one: a streak of 3 with a count of 10 gives
            // 2 + 10 - 1 = 11.
            if (!m_seasonOn)
                m_reward = 0;
            else if (engine().IsDebugBuild())
                m_reward = RewardForStreak(streak) + Profile::Instance().CountTicketsPerWin - 1;
            else
                m_reward = RewardForStreak(streak);
        }
        if (m_seasonOn)
            SpotService::Invoke(SpotNames::Leaderboard::ChangeMyResult,
                                {std::string(kBossSender), static_cast<std::int64_t>(m_reward)});
        SetFlag(kFlagFight.Text(), false);
        SetFlag(kFlagDeath.Text(), true);
        // Moves the boss object itself, not the model under it, and starts from wherever it stands
        // now. The result is dispatched without waiting for this move.
        engine::TweenLocalPosition(transform(), engine::Axis::Z, transform().localPosition().z + 1.25f,
                                   kKnockBackSeconds)
            .SetEase(engine::Ease::OutSine);
        if (m_seasonOn)
            SpotService::Invoke(
                SpotNames::Statistic::RoundWin,
                {std::string(kBossSender), m_playerPower, m_bossLife, static_cast<std::int64_t>(m_reward)});
    } else {
        SetFlag(kFlagVictory.Text(), true);
        SetFlag(kFlagFight.Text(), false);
        // Any loss breaks the streak, so the next win counts as the first again.
        if (data)
            data->SetWinStreakCount(0);
        if (m_seasonOn)
            SpotService::Invoke(SpotNames::Statistic::RoundLose,
                                {std::string(kBossSender), m_playerPower, m_bossLife});
    }
    // Kept last so that listeners find the counts, the streak and the reward already updated.
    DispatchEvent(Selvane::ERespond(Selvane::StreamEventType::Process_End_Finish, engine::Boxed(won)));
}

void Boss::SetFlag(const std::string& name, bool value) {
    if (engine::Animator* animator = m_animator.Get())
        animator->SetBool(name, value);
}

} // namespace run
