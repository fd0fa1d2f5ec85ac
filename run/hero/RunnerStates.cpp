/*
 * Takes one run from standing still to its reported end through state changes on the hero. The
 * start call leads from the waiting state to gameplay; at the end of the track, gameplay asks the
 * hero's listener for an end game and can hand over to the cat fight, while a finished leader
 * leads to the lose state. The cat fight's finish event goes through the shared Finish into the
 * win state. Win and lose both set the speed to 0 and dispatch Process_End_Finish on the hero.
 * Values pass between states in a Pack read by position, so sender and receiver must keep the same
 * order.
 */
#include "run/hero/RunnerStates.h"

#include "catalog/EndGameType.h"
#include "core/events/StreamEventType.h"
#include "core/utils/HiddenStrings.h"
#include "data/user/UserData.h"
#include "data/user/UserDataStore.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "run/hero/SplineMover.h"
#include "run/leader/LeaderHero.h"

namespace run {

using Selvane::StreamEventType;

namespace {
constexpr auto kUnknownEndGame = core::HiddenStrings::Hide("RunnerHero: end game of type Unknown");
constexpr auto kEndGameWithoutData =
    core::HiddenStrings::Hide("RunnerHero: end-game state entered without data");
// Seconds for the leader's turn; gameplay is entered without waiting for it, so the turn plays
// during the first half second of the run.
constexpr float kTurnToTrackTime = 0.5f;

// The answer may box either a handle or a plain pointer. Any other content gives nullptr, so one
// null test covers both a wrong type and no end game.
AEndGame* EndGameOf(const engine::Boxed& answer) {
    if (const auto* handle = engine::TryAs<engine::Handle<AEndGame>>(answer))
        return handle->Get();
    if (const auto* pointer = engine::TryAs<AEndGame*>(answer))
        return *pointer;
    return nullptr;
}
} // namespace

// --- Base --------------------------------------------------------------------------------------

void RunnerState::Finish(std::int32_t resultCode, ConfettiType confetti, std::vector<engine::Boxed> extra) {
    std::vector<engine::Boxed> results;
    results.reserve(extra.size() + 1);
    // The code goes first and the extras follow: code 2 with extras 50 and 7 reaches the win state
    // as [confetti, [2, 50, 7]]. The inner Pack keeps the outer one at two values however many
    // extras there are.
    results.emplace_back(resultCode);
    for (engine::Boxed& value : extra)
        results.push_back(std::move(value));
    GotoState<RunnerWinState>(Selvane::Pack::Of(confetti, Selvane::Pack(std::move(results))));
}

void RunnerState::ApplyCamera() {
    StateOwner().SwitchCamera(RunCameraType::DefaultGamePlay);
}

// --- Before start --------------------------------------------------------------------------------

void RunnerBeforeStartState::Enabled() {
    RunnerHero& hero = StateOwner();
    hero.SetRunSpeed(0.0f);
    if (LeaderHero* leader = hero.leaderHero())
        if (engine::Transform* body = leader->body())
            body->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
}

void RunnerBeforeStartState::ApplyCamera() {
    StateOwner().SwitchCamera(RunCameraType::BeforeGameStart);
}

void RunnerBeforeStartState::OnStartRun(const Selvane::Ref<float>& runTime) {
    if (LeaderHero* leader = StateOwner().leaderHero())
        if (engine::Transform* body = leader->body())
            engine::TweenLocalEulerAngles(*body, {0.0f, 0.0f, 0.0f}, kTurnToTrackTime,
                                          engine::RotateMode::Shortest);
    // Comes last because it leaves this state; the tween above works on the body and does not need
    // the state.
    GotoState<RunnerGameplayState>(Selvane::Pack::Of(runTime));
}

// --- Gameplay ------------------------------------------------------------------------------------

void RunnerGameplayState::Enabled() {
    ApplyCamera();
}

void RunnerGameplayState::Enabled(const Selvane::Pack& data) {
    // Cleared first, so an entry without a usable reference does not go on counting into the one
    // from an earlier entry.
    m_runTime.reset();
    if (data.Count() > 0)
        if (const auto* runTime = engine::TryAs<Selvane::Ref<float>>(data[0]))
            m_runTime = *runTime;
    ApplyCamera();
    RunnerHero& hero = StateOwner();
    hero.SetRunSpeed(hero.runSpeed());
    if (LeaderHero* leader = hero.leaderHero())
        leader->StartRun();
}

// Leaving gameplay reports Process_End_Start whichever state comes next, the cat fight as well as
// lose.
void RunnerGameplayState::Disabled() {
    StateOwner().DispatchEvent(Selvane::ERespond(StreamEventType::Process_End_Start, engine::Boxed{}));
}

void RunnerGameplayState::OnFrame() {
    // Without a reference, or with a read-only one, no time is counted. Otherwise 12.5 with a
    // frame of 0.02 s becomes 12.52.
    if (m_runTime && !m_runTime->IsReadOnly())
        m_runTime->SetValue(m_runTime->Value() + StateOwner().engine().time().deltaTime);
}

void RunnerGameplayState::OnSplineChanged(bool endGame, engine::Spline*) {
    RunnerHero& hero = StateOwner();
    if (!endGame) {
        // The mover starts every follower at speed 0, so the run speed has to be given again after
        // each change of spline.
        hero.SetRunSpeed(hero.runSpeed());
        return;
    }
    // The callback holds a plain this, so the answer must come within the dispatch, while this
    // state exists. The answer may already have moved the hero to the cat fight when the dispatch
    // returns, so nothing of gameplay should follow it.
    hero.DispatchEvent(Selvane::ERespond([this](const engine::Boxed& answer) { OnEndGameAnswer(answer); },
                                         engine::Boxed(LevelDataRequest::EndGame), StreamEventType::GetData));
}

void RunnerGameplayState::OnEndGameAnswer(const engine::Boxed& answer) {
    AEndGame* endGame = EndGameOf(answer);
    // Without an end game the hero stays in gameplay.
    if (!endGame)
        return;
    switch (endGame->EndGameType()) {
    case EndGameType::CatFight:
        GotoState<RunnerCatFightState>(Selvane::Pack::Of(engine::Handle<AEndGame>(endGame)));
        break;
    // Unknown is logged and gameplay goes on; a type without a case here also changes nothing.
    case EndGameType::Unknown:
        engine::Log::Info(kUnknownEndGame.Text());
        break;
    }
}

void RunnerGameplayState::OnLeaderFinished() {
    GotoState<RunnerLoseState>();
}

// --- End game ------------------------------------------------------------------------------------

void RunnerEndGameState::Enabled() {
    engine::Log::Info(kEndGameWithoutData.Text());
}

void RunnerEndGameState::Enabled(const Selvane::Pack& data) {
    m_endGame.Reset();
    if (data.Count() > 0) {
        if (const auto* handle = engine::TryAs<engine::Handle<AEndGame>>(data[0]))
            m_endGame = *handle;
        else if (const auto* pointer = engine::TryAs<AEndGame*>(data[0]))
            m_endGame = *pointer;
    }
    // The camera is switched before Begin, because Begin can start the end game within its own
    // call.
    ApplyCamera();
    std::vector<engine::Boxed> rest;
    // Slot 0 is the platform, so the copy starts at 1: [platform, 7, 9] passes on [7, 9], and an
    // empty Pack passes on nothing.
    for (std::size_t i = 1; i < data.Count(); ++i)
        rest.push_back(data[i]);
    Begin(rest);
}

void RunnerEndGameState::ApplyCamera() {
    StateOwner().SwitchCamera(RunCameraType::DefaultEndGame);
}

// --- Cat fight -----------------------------------------------------------------------------------

void RunnerCatFightState::Begin(const std::vector<engine::Boxed>&) {
    AEndGame* game = m_endGame.Get();
    if (!game)
        return;
    // Tied to the hero's life: a destroyed group is never called back.
    m_handler = Selvane::ChangedEventHandler::From(
        [this](Selvane::Observable*, const Selvane::ERespond& response) { OnEndGameEvent(response); },
        &StateOwner());
    // Listening starts before the question below, since its answer starts the game; a finish
    // reported during the start would otherwise be missed.
    game->AddEventListener(m_handler);
    StateOwner().DispatchEvent(Selvane::ERespond([this](const engine::Boxed& answer) { OnMaxStats(answer); },
                                                 engine::Boxed(LevelDataRequest::GetLevelMaxStatsToCollect),
                                                 StreamEventType::GetData));
}

void RunnerCatFightState::OnMaxStats(const engine::Boxed& answer) {
    AEndGame* game = m_endGame.Get();
    if (!game)
        return;
    // An answer that does not widen to a 32-bit integer counts as 0, and the game still starts.
    const std::int32_t maxStats = engine::WidenTo<std::int32_t>(answer).value_or(0);
    RunnerHero& hero = StateOwner();
    game->StartGame(
        {engine::Boxed(hero.leaderHero()), engine::Boxed(hero.splineMover()), engine::Boxed(maxStats)});
}

void RunnerCatFightState::OnEndGameEvent(const Selvane::ERespond& response) {
    // The enum type is tested first, so Kind is read as StreamEventType only for an event that
    // carries one. Other events of the platform are ignored.
    if (!response.EnumType().Is<StreamEventType>() ||
        response.Kind<StreamEventType>() != StreamEventType::Process_End_Finish)
        return;
    // A finish without a Pack, or with a short one, still ends the run: code and value each fall
    // back to 0.
    const auto* pack = engine::TryAs<Selvane::Pack>(response.Data());
    std::int32_t resultCode = 0;
    engine::Boxed value = std::int32_t{0};
    if (pack && pack->Count() > 0)
        resultCode = engine::WidenTo<std::int32_t>((*pack)[0]).value_or(0);
    if (pack && pack->Count() > 1)
        value = (*pack)[1];
    std::int64_t gold = 0;
    if (auto* data = DudirIvazidazi::PlayerData::UserDataStore::Instance().Data.get())
        gold = data->TempGold();
    // The base version is named on purpose: the end-game override of Finish does nothing, so an
    // unqualified call would leave the hero in the cat fight. An event [2, 30] with 50 temporary
    // gold gives the results [2, 50, 30].
    RunnerState::Finish(resultCode, ConfettiType::Default, {engine::Boxed(gold), std::move(value)});
}

RunnerCatFightState::~RunnerCatFightState() {
    Disabled();
}

void RunnerCatFightState::Disabled() {
    if (AEndGame* game = m_endGame.Get())
        game->RemoveEventListener(m_handler);
}

// --- Win, lose -----------------------------------------------------------------------------------

void RunnerWinState::Enabled(const Selvane::Pack& data) {
    RunnerHero& hero = StateOwner();
    if (LeaderHero* leader = hero.leaderHero())
        leader->OnWin();
    hero.SetRunSpeed(0.0f);
    // The type is checked before the typed read, so a missing or different first value falls back
    // to Default.
    const ConfettiType confetti = data.Count() > 0 && engine::Is<ConfettiType>(data[0])
                                      ? data.At<ConfettiType>(0)
                                      : ConfettiType::Default;
    // Listeners get a results Pack in either case; without one from the sender it is [0].
    engine::Boxed results = data.Count() > 1 ? data[1] : engine::Boxed(Selvane::Pack::Of(std::int32_t{0}));
    hero.DispatchEvent(Selvane::ERespond(StreamEventType::Process_End_Finish,
                                         Selvane::Pack(std::vector<engine::Boxed>{true, confetti, results})));
}

void RunnerLoseState::Enabled() {
    RunnerHero& hero = StateOwner();
    hero.SetRunSpeed(0.0f);
    // Unlike a win, which sends [true, confetti, results], this Pack holds false alone. Listeners
    // must test the first value before they read further.
    hero.DispatchEvent(Selvane::ERespond(StreamEventType::Process_End_Finish, Selvane::Pack::Of(false)));
}

} // namespace run
