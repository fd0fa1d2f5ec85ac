/*
 * Runs the runner group: Init builds the run states and the camera table, StartRun sets the
 * current state going, and frames and the leader's finish are passed on to whichever state is
 * current. The path comes piece by piece: when the SplineMover reports an end, the group asks its
 * listener for the next spline, and OnNextSpline gives the answer to mover, leader and state. When
 * no spline comes back, the state enters the end game or finishes the run. Init has to come before
 * StartRun.
 */
#include "run/hero/RunnerHero.h"

#include "catalog/DatabaseProvider.h"
#include "catalog/GameParamsDatabase.h"
#include "core/events/GameStream.h"
#include "core/events/StreamEventType.h"
#include "core/utils/HiddenStrings.h"
#include "data/economy/FinanceManager.h"
#include "data/user/GlobalDataKind.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "run/hero/RunnerStates.h"
#include "run/hero/SplineMover.h"
#include "run/leader/LeaderHero.h"
#include "run/level/GameDataPosts.h"
#include "run/level/SplineData.h"

namespace run {

using Selvane::StreamEventType;

namespace {
constexpr auto kStartRunTooEarly = core::HiddenStrings::Hide("RunnerHero: StartRun before Init");
constexpr auto kNoCameraBefore = core::HiddenStrings::Hide("RunnerHero: no camera set for ");
constexpr auto kMissingCameraBefore = core::HiddenStrings::Hide("RunnerHero: no run camera of type ");
constexpr auto kDuplicateCamera = core::HiddenStrings::Hide("RunnerHero: a second camera of type ");
constexpr auto kNoMover = core::HiddenStrings::Hide("RunnerHero: no SplineMover on the group");
constexpr auto kNoGameParams = core::HiddenStrings::Hide("RunnerHero: no game parameters database");
constexpr auto kBadSplineAnswer =
    core::HiddenStrings::Hide("RunnerHero: the next-spline answer is no SplineData");
} // namespace

// Copies only the camera entries and the leader; a copy has no states, camera table or mover until
// its own Init runs.
RunnerHero::RunnerHero(const RunnerHero& other)
    : ComponentOf(other), m_vcData(other.m_vcData), m_leaderHero(other.m_leaderHero) {}

RunnerHero::RunnerHero() = default;

// Defined here, where RunnerStates.h is included, because destroying the owned states needs their
// complete type.
RunnerHero::~RunnerHero() = default;

// The mover and the camera table are left out because Init fills them anew, from the object's
// components and from m_vcData.
void RunnerHero::VisitHandles(engine::HandleVisitor& visitor) {
    for (VcData& entry : m_vcData)
        visitor.Visit(entry.VCam);
    visitor.Visit(m_leaderHero);
}

// Null both when the handle is empty and when the object is not a LeaderHero, so callers test one
// result for both cases.
LeaderHero* RunnerHero::leaderHero() const {
    return dynamic_cast<LeaderHero*>(m_leaderHero.Get());
}

void RunnerHero::SetLeaderHero(LeaderHero* leader) {
    m_leaderHero = leader;
}

SplineMover* RunnerHero::splineMover() const {
    return dynamic_cast<SplineMover*>(m_splineMover.Get());
}

// Without the database this logs an error and returns default parameters, so callers can go on
// without a test.
ParamData RunnerHero::gameParams() const {
    if (auto params =
            DatabaseProvider::Instance().GetDatabaseAs<GameParamsDatabase>(DatabaseKind::GameParams))
        return params->Data();
    engine::Log::Error(kNoGameParams.Text());
    return {};
}

// Null means either that the type has no entry or that its camera no longer exists.
engine::VirtualCamera* RunnerHero::Camera(RunCameraType type) const {
    const auto found = m_cameras.find(type);
    return found == m_cameras.end() ? nullptr : found->second.Get();
}

// A routine: all up to the wait runs first, and the money and ticket views are refreshed at the
// end of the frame. Without a SplineMover it stops early and builds no states.
engine::Routine RunnerHero::Init(float runSpeed, float sensitivity) {
    m_runSpeed = runSpeed;
    SplineMover* mover = gameObject().GetComponent<SplineMover>();
    m_splineMover = mover;
    if (!mover) {
        engine::Log::Error(kNoMover.Text());
        co_return;
    }
    // Attached before the mover's Init, so that its request for the first spline is heard.
    mover->AddEventListener(engine::MakeListener(this, &RunnerHero::OnMoverEvent));
    // The first spline is taken before any run state exists (also on a later Init).
    SetCurrentState(nullptr);
    // Both pointers are cleared while the old states still exist, because BuildStates destroys
    // those on a later Init.
    SetPreviousState(nullptr);
    mover->Init();

    BuildStates();
    mover->SetStartPositionOnSpline(gameParams().StartPosition);

    m_cameras.clear();
    for (const VcData& entry : m_vcData) {
        if (!entry.VCam) {
            engine::Log::Error(kNoCameraBefore.Text() + engine::EnumToText(entry.Type));
            continue;
        }
        // The first camera of a type wins.
        if (!m_cameras.emplace(entry.Type, entry.VCam).second)
            engine::Log::Error(kDuplicateCamera.Text() + engine::EnumToText(entry.Type));
    }
    // The table has to be filled before the state applies its camera, since SwitchCamera looks
    // cameras up there.
    if (CurrentState())
        CurrentState()->ApplyCamera();
    // Kept for StartRun, which passes it to the leader; it is stored before the wait, so a start
    // in the same frame already finds it.
    m_sensitivity = sensitivity;

    co_await engine::EndOfFrame{};
    auto& finance = DudirIvazidazi::Managers::FinanceManager::Instance();
    finance.RefreshMoneyView(/*isMoney=*/true);
    finance.RefreshTicketsView();
}

// Sets the allowed moves: before start to gameplay; gameplay to cat fight, lose or win; cat fight
// to lose or win. Lose and win lead nowhere, so a run ends in one of them.
void RunnerHero::BuildStates() {
    auto beforeStart = std::make_unique<RunnerBeforeStartState>(*this);
    auto gameplay = std::make_unique<RunnerGameplayState>(*this);
    auto catFight = std::make_unique<RunnerCatFightState>(*this);
    auto lose = std::make_unique<RunnerLoseState>(*this);
    auto win = std::make_unique<RunnerWinState>(*this);
    beforeStart->SetAvailableStates({gameplay.get()});
    gameplay->SetAvailableStates({catFight.get(), lose.get(), win.get()});
    catFight->SetAvailableStates({lose.get(), win.get()});
    lose->SetAvailableStates({});
    win->SetAvailableStates({});
    RunnerState* first = beforeStart.get();
    std::vector<std::unique_ptr<RunnerState>> states;
    states.push_back(std::move(beforeStart));
    states.push_back(std::move(gameplay));
    states.push_back(std::move(catFight));
    states.push_back(std::move(lose));
    states.push_back(std::move(win));
    // Destroys the states of an earlier Init. The raw pointers handed out above stay valid,
    // because moving a unique_ptr does not move the state it owns.
    m_states = std::move(states);
    SetCurrentState(first);
    // The first state is not reached by a move from another one, so it is enabled by hand.
    first->Enable();
}

void RunnerHero::StartRun(Selvane::Ref<float> runTime) {
    if (!CurrentState()) {
        engine::Log::Error(kStartRunTooEarly.Text());
        return;
    }
    // The leader is set up before the state starts, so the state finds it ready; without a leader
    // the run starts all the same.
    LeaderHero* leader = leaderHero();
    if (leader) {
        leader->AddEventListener(engine::MakeListener(this, &RunnerHero::OnLeaderEvent));
        leader->Init(m_sensitivity);
    }
    gamedata::MainRunnerStart::Post(engine::Handle<RunnerHero>(this));
    CurrentState()->OnStartRun(runTime);
}

void RunnerHero::OnStatPurchased() {
    if (LeaderHero* leader = leaderHero())
        leader->PlayHappyAnimation();
}

void RunnerHero::SlowRunSpeed(float a, float b) {
    if (CurrentState())
        CurrentState()->SlowRunSpeed(a, b);
}

void RunnerHero::OnEditorDataModified() {
    if (CurrentState())
        CurrentState()->ApplyCamera();
}

void RunnerHero::SwitchCamera(RunCameraType type) {
    const auto found = m_cameras.find(type);
    // Tested before any camera is touched, so a type without a camera leaves the current view as
    // it is.
    if (found == m_cameras.end()) {
        engine::Log::Error(kMissingCameraBefore.Text() + engine::EnumToText(type));
        return;
    }
    // Goes over m_vcData and not the table, so a duplicate camera that was refused there is
    // switched off too. For DefaultGamePlay, that camera ends active with priority 1 and the
    // others inactive with 0.
    for (const VcData& entry : m_vcData)
        if (engine::VirtualCamera* camera = entry.VCam.Get()) {
            camera->SetPriority(0);
            camera->gameObject().SetActive(false);
        }
    if (engine::VirtualCamera* chosen = found->second.Get()) {
        chosen->SetPriority(1);
        chosen->gameObject().SetActive(true);
    }
}

void RunnerHero::SetRunSpeed(float speed) {
    if (SplineMover* mover = splineMover())
        mover->ChangeFollowSpeed(speed);
}

void RunnerHero::Update() {
    if (CurrentState())
        CurrentState()->OnFrame();
}

void RunnerHero::LateUpdate() {
    if (CurrentState())
        CurrentState()->OnLateFrame();
}

// Undoes the listening begun in Init and StartRun, so a disabled group no longer reacts to the
// mover or the leader.
void RunnerHero::OnDisable() {
    if (SplineMover* mover = splineMover())
        mover->RemoveEventListener(engine::MakeListener(this, &RunnerHero::OnMoverEvent));
    if (LeaderHero* leader = leaderHero())
        leader->RemoveEventListener(engine::MakeListener(this, &RunnerHero::OnLeaderEvent));
}

void RunnerHero::OnMoverEvent(Selvane::Observable*, const Selvane::ERespond& response) {
    if (!response.EnumType().Is<StreamEventType>() ||
        response.Kind<StreamEventType>() != StreamEventType::Process_End_Finish)
        return;
    // The request carries its own callback: the listener answers by calling it with the next
    // spline, which leads to OnNextSpline.
    DispatchEvent(Selvane::ERespond([this](const engine::Boxed& answer) { OnNextSpline(answer); },
                                    engine::Boxed(LevelDataRequest::NextSpline), StreamEventType::GetData));
}

void RunnerHero::OnNextSpline(const engine::Boxed& answer) {
    SplineData data;
    if (const auto* given = engine::TryAs<SplineData>(answer))
        data = *given;
    else
        engine::Log::Error(kBadSplineAnswer.Text());
    // While Init takes the first spline there is no current state, so only the mover and the
    // leader receive it; later splines reach the state as well.
    if (engine::Spline* spline = data.Spline.Get()) {
        m_deltaDeviation = data.DeltaDeviation;
        // The flag is true only for a deviation of exactly 0; 0.5 gives false.
        if (SplineMover* mover = splineMover())
            mover->SetSplineMove(spline, data.DeltaDeviation == 0.0f);
        if (LeaderHero* leader = leaderHero())
            leader->SetDeviation(data.DeltaDeviation);
        if (CurrentState())
            CurrentState()->OnSplineChanged(data.EndGameSpline, spline);
        return;
    }
    // No spline is left, so the group stops listening and a further end from the mover asks for
    // nothing.
    if (SplineMover* mover = splineMover())
        mover->RemoveEventListener(engine::MakeListener(this, &RunnerHero::OnMoverEvent));
    if (!CurrentState())
        return;
    // An end game without a spline is passed on as a null spline, which the state has to accept.
    // Otherwise the run is won here with result code 0 and no extra values.
    if (data.EndGameSpline)
        CurrentState()->OnSplineChanged(/*endGame=*/true, nullptr);
    else
        CurrentState()->Finish(0, ConfettiType::Default, {});
}

void RunnerHero::OnLeaderEvent(Selvane::Observable*, const Selvane::ERespond& response) {
    if (!response.EnumType().Is<StreamEventType>() ||
        response.Kind<StreamEventType>() != StreamEventType::Process_End_Finish)
        return;
    // What the leader's finish means depends on the current state, so the decision is left to it.
    if (CurrentState())
        CurrentState()->OnLeaderFinished();
}

} // namespace run
