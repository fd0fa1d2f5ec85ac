#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "run/hero/HeroWorld.h"
#include "run/hero/RunnerHero.h"
#include "run/hero/RunnerStates.h"
#include "run/hero/SplineMover.h"
#include "run/leader/ILeaderState.h"

namespace {

using herotest::FakeEndGame;
using herotest::HeroWorld;
using herotest::Journal;

// Two one-unit sections cover z 0 to 2, and the fight's spline continues from 2 to 3. The marker
// after them has no spline but sets the end flag, which makes the group ask for the platform
// instead of finishing as a plain win.
struct EndOfTrack : HeroWorld {
    FakeEndGame* endGame = nullptr;
    engine::Spline* fightSpline = nullptr;

    EndOfTrack() {
        AddSection(StraightSpline(0.0f, 1.0f, "A"), 2.0f);
        AddSection(StraightSpline(1.0f, 1.0f, "B"), 0.0f);
        AddEndMarker();
        fightSpline = &StraightSpline(2.0f, 1.0f, "Fight");
        endGame = &engine.CreateObject("Platform").AddComponent<FakeEndGame>();
        endGame->fightSpline = fightSpline;
        level->endGame = endGame;
    }
};

TEST(RunnerHeroRun, EndOfTrackHandsTheGroupOverInsideOneMoverReport) {
    EndOfTrack world;
    world.Init(10.0f, 1.0f);
    EXPECT_EQ(world.level->journal, (Journal{"GetData:NextSpline"}));
    world.StartRun();
    // Two units at 10 a second take about 12 frames, so 120 is only a limit for a run that hangs.
    ASSERT_TRUE(world.engine.RunUntil([&] { return world.endGame->started; }, 120, HeroWorld::kDt));

    // The first spline request comes from Init, the second from the end of A, and the third, at
    // the end of B, is answered with the marker.
    const Journal expected{"GetData:NextSpline", "GetData:NextSpline", "GetData:NextSpline",
                           "GetData:EndGame",    "Process_End_Start",  "GetData:GetLevelMaxStatsToCollect"};
    EXPECT_EQ(world.level->journal, expected);
    // Everything from the third spline request to the platform's start happens in one frame,
    // inside the mover's report of the end of the last section.
    const auto& frames = world.level->frames;
    // The loop starts at 2 because the first two requests belong to earlier frames.
    for (std::size_t i = 2; i < frames.size(); ++i)
        EXPECT_EQ(frames[i], frames[2]) << world.level->journal[i];
    EXPECT_EQ(world.endGame->startFrame, frames[2]);
    EXPECT_EQ(world.endGame->maxStats, 12);
    // The platform started listening during that report: it was not handed it, and its own
    // spline is already being followed.
    EXPECT_EQ(world.endGame->moverReports, 0);
    EXPECT_TRUE(world.endGame->moverFollowsFightSpline);
    ASSERT_NE(world.mover->CurrentFollower(), nullptr);
    EXPECT_EQ(world.mover->CurrentFollower()->spline(), world.fightSpline);

    // The fight's spline ends: only the platform hears the mover from now on.
    world.mover->ChangeFollowSpeed(10.0f);
    // The one-unit fight spline needs about six frames at this speed.
    ASSERT_TRUE(world.engine.RunUntil([&] { return world.endGame->moverReports == 1; }, 120, HeroWorld::kDt));
    EXPECT_EQ(world.level->journal.size(), expected.size());

    // The gold must be set before the platform reports, since the results are put together during
    // that report.
    world.Data().SetTempGold(55);
    world.endGame->Report(2, 7);
    ASSERT_EQ(world.level->journal.back(), "Process_End_Finish");
    const Selvane::Pack& finish = world.level->lastFinish;
    ASSERT_EQ(finish.Count(), 3u);
    EXPECT_TRUE(finish.At<bool>(0));
    EXPECT_EQ(finish.At<run::ConfettiType>(1), run::ConfettiType::Default);
    const auto& results = finish.At<Selvane::Pack>(2);
    // The platform's 2 and 7 end up first and last, with the temporary gold between them as a
    // 64-bit value.
    ASSERT_EQ(results.Count(), 3u);
    EXPECT_EQ(results.At<std::int32_t>(0), 2);
    EXPECT_EQ(results.At<std::int64_t>(1), 55);
    EXPECT_EQ(results.At<std::int32_t>(2), 7);
    // The end game has reported; a second report changes nothing.
    world.endGame->Report(1, 1);
    // The single added entry is the first report's finish event.
    EXPECT_EQ(world.level->journal.size(), expected.size() + 1);
}

TEST(RunnerHeroRun, ANewInitDuringTheFightDropsTheOldFightListener) {
    EndOfTrack world;
    world.Init();
    world.StartRun();
    ASSERT_TRUE(world.engine.RunUntil([&] { return world.endGame->started; }, 120, HeroWorld::kDt));
    // The first run has emptied the queue, so the second Init needs a section of its own to
    // follow.
    world.AddSection(world.StraightSpline(0.0f, 10.0f, "Next run"), 1.0f);
    world.Init(); // a new run's states; the old cat fight state is gone
    // Counted after Init, which adds a spline request of its own to the journal.
    const std::size_t events = world.level->journal.size();
    world.endGame->Report(2, 1);
    EXPECT_EQ(world.level->journal.size(), events);
    EXPECT_NE(dynamic_cast<run::RunnerBeforeStartState*>(world.hero->CurrentState()), nullptr);
}

TEST(RunnerHeroRun, TrackWithoutPlatformEndsAsAPlainWin) {
    HeroWorld world;
    // No marker follows, so the second request finds the queue empty and gets a default
    // SplineData. The group then finishes without asking for a platform.
    world.AddSection(world.StraightSpline(0.0f, 1.0f), 1.0f);
    world.Init();
    world.StartRun();
    ASSERT_TRUE(world.engine.RunUntil(
        [&] { return !world.level->journal.empty() && world.level->journal.back() == "Process_End_Finish"; },
        120, HeroWorld::kDt));
    EXPECT_EQ(world.level->journal, (Journal{"GetData:NextSpline", "GetData:NextSpline", "Process_End_Start",
                                             "Process_End_Finish"}));
    const Selvane::Pack& finish = world.level->lastFinish;
    ASSERT_EQ(finish.Count(), 3u);
    EXPECT_TRUE(finish.At<bool>(0));
    const auto& results = finish.At<Selvane::Pack>(2);
    // A plain win carries only the code 0, without the gold and value that a platform's result
    // adds.
    ASSERT_EQ(results.Count(), 1u);
    EXPECT_EQ(results.At<std::int32_t>(0), 0);
    EXPECT_EQ(world.mover->CurrentFollower(), nullptr);
}

TEST(RunnerHeroRun, LeaderOutOfTheRunLosesOnlyDuringGameplay) {
    HeroWorld world;
    world.AddSection(world.StraightSpline(0.0f, 50.0f), 2.0f);
    world.Init();
    // Before the start the leader has no state yet: a fall changes nothing.
    world.leader->OnFall();
    world.StartRun();
    world.Frames(2);
    world.leader->OnFall();
    world.Frames(1);
    // The leader waits 0.1 s in idle before the fall state takes over.
    EXPECT_EQ(world.level->journal, (Journal{"GetData:NextSpline"}));
    // At 60 frames a second 0.1 s is six frames; with the one already run, seven have passed since
    // the fall.
    world.Frames(6);
    EXPECT_EQ(world.level->journal,
              (Journal{"GetData:NextSpline", "Process_End_Start", "Process_End_Finish"}));
    const Selvane::Pack& finish = world.level->lastFinish;
    // A loss sends the false flag alone, with no confetti or results behind it.
    ASSERT_EQ(finish.Count(), 1u);
    EXPECT_FALSE(finish.At<bool>(0));
    // The follower is stopped but kept, unlike at the end of the track, where the mover has none
    // left.
    EXPECT_EQ(world.mover->CurrentFollower()->followSpeed(), 0.0f);
    // After the end a second fall report changes nothing.
    world.leader->OnFall();
    world.Frames(10);
    EXPECT_EQ(world.level->journal.size(), 3u);
}

TEST(RunnerHeroRun, FollowSpeedAndRunTimeFollowThePhase) {
    HeroWorld world(HeroWorld::DefaultParams());
    // Half a unit at speed 6 lasts about five frames, so the change of section comes soon after
    // the start.
    world.AddSection(world.StraightSpline(0.0f, 0.5f), 1.0f);
    world.AddSection(world.StraightSpline(0.5f, 50.0f), 1.0f);
    world.Init(6.0f, 1.0f);
    ASSERT_NE(world.mover->CurrentFollower(), nullptr);
    EXPECT_EQ(world.mover->CurrentFollower()->followSpeed(), 0.0f);
    // Ten frames before the start must neither move the group nor add to the run time.
    world.Frames(10);
    EXPECT_EQ(world.group->transform().position().z, 0.0f);
    EXPECT_EQ(world.runTime, 0.0f);

    world.StartRun();
    EXPECT_EQ(world.mover->CurrentFollower()->followSpeed(), 6.0f);
    // The second section's follower starts at 0 and is set to the run speed again.
    ASSERT_TRUE(world.engine.RunUntil([&] { return world.level->journal.size() == 2; }, 60, HeroWorld::kDt));
    world.Frames(1);
    EXPECT_EQ(world.mover->CurrentFollower()->followSpeed(), 6.0f);
    EXPECT_GT(world.runTime, 0.0f);
    // Slowing the run is accepted by no state.
    world.hero->SlowRunSpeed(0.5f, 1.0f);
    EXPECT_EQ(world.mover->CurrentFollower()->followSpeed(), 6.0f);
}

TEST(RunnerHeroRun, StartPositionPlacesTheGroupOnTheFirstSpline) {
    auto params = HeroWorld::DefaultParams();
    params.StartPosition = 5.0f;
    HeroWorld world(params);
    world.AddSection(world.StraightSpline(0.0f, 20.0f), 1.0f);
    world.Init();
    world.Frames(2);
    EXPECT_NEAR(world.group->transform().position().z, 5.0f, 1e-3f);
    // The clip start is a fraction of the spline's length: 5 of 20 units gives 0.25.
    EXPECT_NEAR(world.mover->CurrentFollower()->clipFrom(), 0.25, 1e-6);
}

TEST(RunnerHeroRun, StartRunBeforeInitLogsAndChangesNothing) {
    HeroWorld world;
    engine::LogCapture log;
    world.StartRun();
    EXPECT_EQ(log.Count(engine::LogKind::Error), 1u);
    EXPECT_EQ(world.leader->CurrentState(), nullptr);
}

// --- Cameras -----------------------------------------------------------------------------------

struct CameraCase {
    const char* phase;
    run::RunCameraType live;
};

TEST(RunnerHeroCameras, EachPhaseActivatesItsCameraAlone) {
    EndOfTrack world;
    // Checks all three cameras each time, so a switch that leaves the previous one active or at
    // priority 1 fails as well.
    auto expectLive = [&](run::RunCameraType live, const char* phase) {
        for (auto type : {run::RunCameraType::BeforeGameStart, run::RunCameraType::DefaultGamePlay,
                          run::RunCameraType::DefaultEndGame}) {
            engine::VirtualCamera* camera = world.hero->Camera(type);
            ASSERT_NE(camera, nullptr);
            EXPECT_EQ(camera->gameObject().activeSelf(), type == live)
                << phase << " " << engine::EnumToText(type);
            EXPECT_EQ(camera->priority(), type == live ? 1 : 0) << phase;
        }
    };
    world.Init();
    expectLive(run::RunCameraType::BeforeGameStart, "init");
    world.StartRun();
    expectLive(run::RunCameraType::DefaultGamePlay, "gameplay");
    ASSERT_TRUE(world.engine.RunUntil([&] { return world.endGame->started; }, 120, HeroWorld::kDt));
    expectLive(run::RunCameraType::DefaultEndGame, "cat fight");
    world.endGame->Report(0, 0);
    expectLive(run::RunCameraType::DefaultEndGame, "win keeps the camera");
}

TEST(RunnerHeroCameras, MissingCameraIsLoggedAndSwitchingToItChangesNothing) {
    HeroWorld world;
    auto vcData = world.hero->vcData();
    // The list is a copy, so the change reaches the hero only through SetVcData, and that has to
    // happen before Init looks the cameras over.
    vcData[1].VCam = nullptr;
    world.hero->SetVcData(vcData);
    world.AddSection(world.StraightSpline(0.0f, 30.0f), 1.0f);
    engine::LogCapture log;
    world.Init();
    EXPECT_EQ(log.Count(engine::LogKind::Error), 1u);
    engine::VirtualCamera* before = world.hero->Camera(run::RunCameraType::BeforeGameStart);
    world.StartRun();
    // The count is cumulative: one error from Init for the missing camera and one from the attempt
    // to switch to it.
    EXPECT_EQ(log.Count(engine::LogKind::Error), 2u);
    // A failed switch must leave the earlier camera live, or the run would have no active camera.
    EXPECT_TRUE(before->gameObject().activeSelf());
    EXPECT_EQ(before->priority(), 1);
}

} // namespace
