/*
 * Carries the fight from the leader's arrival to its reported result. Begin passes the mover to
 * the walls state; the mover's end event then leads to the boss fight, while a fatal wall leads
 * straight to the end state. The boss's end event also leads there, with a result and a token
 * count that the end state reports after a delay. Delays and tweens go through Work(), and
 * listeners are added in Enabled and removed in Disabled, so a state that has been left no longer
 * reacts.
 */
#include "run/fight/KombatStates.h"

#include "core/events/GameStream.h"
#include "core/events/StreamEventType.h"
#include "core/utils/GameUtils.h"
#include "data/user/UserDataStore.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TransformTweens.h"
#include "presentation/SoundManager.h"
#include "run/fight/Boss.h"
#include "run/fight/Kombat.h"
#include "run/fight/WallsCtrl.h"
#include "run/hero/SplineMover.h"
#include "run/leader/LeaderHero.h"
#include "ui/control/StartScreenCommand.h"
#include "ui/control/UIScrType.h"

namespace run {

namespace {
using presentation::MusicTrack;
using presentation::SoundCue;
using Selvane::StreamEventType;

presentation::SoundManager& Sounds() {
    return presentation::SoundManager::Instance();
}

// The mover, the walls and the boss all signal their end with this one kind, so it is the handler
// that tells who sent it.
bool IsEnd(const Selvane::ERespond& response) {
    return response.Kind<StreamEventType>() == StreamEventType::Process_End_Finish;
}
} // namespace

// S is deduced from the method pointer, so the cast holds only when a state binds a method of its
// own class.
template <class S>
Selvane::ChangedEventHandler KombatState::Bind(void (S::*method)(const Selvane::ERespond&)) {
    S* self = static_cast<S*>(this);
    // Bound to the platform's life: a mover or a boss that outlives the platform skips it.
    return Selvane::ChangedEventHandler::From(
        [self, method](Selvane::Observable*, const Selvane::ERespond& response) {
            (self->*method)(response);
        },
        &StateOwner());
}

// --- Wait ------------------------------------------------------------------------------------

void KombatWaitState::Begin(SplineMover* mover) {
    GotoState<KombatWallsState>(Selvane::Pack::Of(mover));
}

// --- Walls -----------------------------------------------------------------------------------

KombatWallsState::KombatWallsState(Kombat& owner, engine::Spline* spline, WallsCtrl* walls)
    : KombatState(owner), m_spline(spline), m_walls(walls) {
    // Built once and kept as members, so that Disabled removes the same handlers that Enabled
    // added.
    m_moverListener = Bind(&KombatWallsState::OnMoverEvent);
    m_wallsListener = Bind(&KombatWallsState::OnWallsEvent);
}

void KombatWallsState::Enabled(const Selvane::Pack& data) {
    SplineMover* mover = data.At<SplineMover*>(0);
    m_mover = mover;
    // Cleared on each entry, otherwise an earlier fatal wall would make both handlers ignore every
    // event.
    m_fatalWall = false;
    if (mover) {
        mover->AddEventListener(m_moverListener);
        mover->SetSplineMove(m_spline.Get(), false);
        mover->ChangeFollowSpeed(kRunSpeed);
    }
    if (WallsCtrl* walls = m_walls.Get())
        walls->AddEventListener(m_wallsListener);
}

// Runs on the way to the boss fight as well as to the end. Each handle is resolved again, because
// its object may be gone by now.
void KombatWallsState::Disabled() {
    if (SplineMover* mover = m_mover.Get())
        mover->RemoveEventListener(m_moverListener);
    if (WallsCtrl* walls = m_walls.Get())
        walls->RemoveEventListener(m_wallsListener);
    if (LeaderHero* leader = StateOwner().Leader())
        leader->HideSTB();
}

void KombatWallsState::OnMoverEvent(const Selvane::ERespond& response) {
    // After a fatal wall this state stays current for another 0.25 seconds, and a mover event in
    // that time must not open the boss fight.
    if (!IsEnd(response) || m_fatalWall)
        return;
    GotoState<KombatBossFightState>();
}

void KombatWallsState::OnWallsEvent(const Selvane::ERespond& response) {
    // The first fatal wall ends the stage; a second report must not start a second end.
    if (!IsEnd(response) || m_fatalWall)
        return;
    // Set before the delay starts, so both handlers are closed while it runs.
    m_fatalWall = true;
    if (SplineMover* mover = m_mover.Get())
        mover->ChangeFollowSpeed(0.0f);
    if (LeaderHero* leader = StateOwner().Leader())
        leader->OnFatalWallHit();
    Sounds().PlayMusic(MusicTrack::EndGame_lose);
    // The win streak is reset at the moment of the hit, not when the result is reported.
    if (auto* record = DudirIvazidazi::PlayerData::UserDataStore::Instance().Data.get())
        record->SetWinStreakCount(0);
    // Being this state's work, the delayed call cannot fire after the state is left, which keeps
    // the captured this valid. The pack holds result 0 and 0 tokens.
    Work().Start(StateOwner(), core::GameUtils::CallAfterSeconds(kEndDelaySeconds, [this] {
                     GotoState<KombatEndState>(Selvane::Pack::Of(std::int32_t{0}, std::int32_t{0}));
                 }));
}

// --- Boss fight ------------------------------------------------------------------------------

KombatBossFightState::KombatBossFightState(Kombat& owner, Boss* boss) : KombatState(owner), m_boss(boss) {
    m_bossListener = Bind(&KombatBossFightState::OnBossEvent);
}

void KombatBossFightState::Enabled() {
    Kombat& owner = StateOwner();
    ui::commands::DeactivateMoneyTracker::Post(ui::UIScrType::Game);
    Sounds().PlayMusic(MusicTrack::EndGame_bossFight);
    // A negative timer means no punch sounds; it stays so until the leader is in place.
    m_punchTimer = -1.0f;
    Boss* boss = m_boss.Get();
    if (boss)
        boss->AddEventListener(m_bossListener);
    owner.FocusCameraOnLeader();
    LeaderHero* leader = owner.Leader();
    if (leader)
        leader->StopRun();
    // The boss returns how long its preparation takes, and the leader's move uses the same time so
    // that both are ready together. Without a boss the approach constant stands in.
    const float timePrepare = boss ? boss->PrepareFight() : Boss::kApproachSeconds;
    if (leader)
        if (auto* body = leader->gameObject().GetComponent<engine::Rigidbody>())
            owner.engine().Destroy(*body);
    // The move waits for the end of the frame, after the body has been handed to Destroy above.
    Work().Start(
        owner, core::GameUtils::CallAtEndOfFrame([this, timePrepare] { MoveLeaderIntoPlace(timePrepare); }));
}

void KombatBossFightState::MoveLeaderIntoPlace(float seconds) {
    LeaderHero* leader = StateOwner().Leader();
    if (!leader)
        return;
    // The Z and X moves run side by side for the same time, so one completion callback, on the X
    // move, is enough to start the fight.
    Work().Own(engine::TweenLocalPosition(leader->transform(), engine::Axis::Z, kLeaderZ, seconds));
    // The completion touches this state: the tween is the state's, killed when it is left.
    const engine::Handle<LeaderHero> fighter(leader);
    Work().Own(engine::TweenLocalPosition(leader->transform(), engine::Axis::X, 0.0f, seconds)
                   .OnComplete([this, fighter] {
                       m_punchTimer = kPunchSeconds;
                       if (LeaderHero* hero = fighter.Get())
                           hero->StartFight();
                   }));
}

// The timer restarts at the full 0.25 seconds and drops any overshoot. With frames of 0.1 seconds
// it goes 0.15, 0.05, -0.05, so the sound plays on every third frame, 0.3 seconds apart.
void KombatBossFightState::Tick() {
    if (m_punchTimer < 0.0f)
        return;
    m_punchTimer -= StateOwner().engine().time().deltaTime;
    if (m_punchTimer < 0.0f) {
        Sounds().PlaySound(SoundCue::Punch);
        m_punchTimer = kPunchSeconds;
    }
}

void KombatBossFightState::OnBossEvent(const Selvane::ERespond& response) {
    if (!IsEnd(response))
        return;
    // An event without a bool counts as a loss.
    const bool* won = engine::TryAs<bool>(response.Data());
    const bool leaderWon = won && *won;
    LeaderHero* leader = StateOwner().Leader();
    if (leaderWon) {
        Sounds().PlayMusic(MusicTrack::EndGame_win);
        Sounds().PlaySound(SoundCue::OnWin);
        if (leader)
            leader->OnWin();
    } else {
        Sounds().PlayMusic(MusicTrack::EndGame_lose);
        Sounds().PlaySound(SoundCue::OnLose);
        if (leader)
            leader->OnDeath();
    }
    // Tokens are passed on after a loss too, and are 0 if the boss is gone. A win with 12 tokens
    // gives the pack [2, 12].
    Boss* boss = m_boss.Get();
    const std::int32_t tokens = boss ? boss->TrovikCoinsCount() : 0;
    GotoState<KombatEndState>(Selvane::Pack::Of(std::int32_t{leaderWon ? 2 : 1}, tokens));
}

void KombatBossFightState::Disabled() {
    if (Boss* boss = m_boss.Get())
        boss->RemoveEventListener(m_bossListener);
}

// --- End -------------------------------------------------------------------------------------

void KombatEndState::Enabled(const Selvane::Pack& data) {
    Kombat& owner = StateOwner();
    // The pack is captured by value because the parameter is only a reference and the callback
    // runs later. After a fatal wall the report comes 0.25 + 1 = 1.25 seconds after the hit.
    Work().Start(owner, core::GameUtils::CallAfterSeconds(kReportDelaySeconds,
                                                          [&owner, data] { owner.Report(data); }));
}

} // namespace run
