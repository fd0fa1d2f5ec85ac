// The fight controller on the CatFight platform, with a leader and its spline mover: remote
// values (of any numeric type, or missing), the fatal-wall timeline, the boss-fight timelines
// for a win and a loss, one end report however many walls report, and the camera change.

#include <gtest/gtest.h>

#include "content/fight/FightContent.h"
#include "engine/audio/AudioMixerRecord.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "net/RemoteSettingKeys.h"
#include "presentation/SoundManager.h"
#include "run/camera/CamTrigger.h"
#include "run/fight/Kombat.h"
#include "run/hero/SplineMover.h"
#include "run/leader/LeaderHero.h"
#include "run/leader/LeaderStates.h"
#include "tests/run/fight/FightTestSupport.h"

namespace {

using Selvane::StreamEventType;

run::RemoteData Remote(engine::Boxed minLife, engine::Boxed maxLife, engine::Boxed reduce) {
    run::RemoteData data;
    if (minLife.has_value())
        data[net::RemoteSettingKeys::Key(net::RemoteIntSetting::BossMinLife)] = minLife;
    if (maxLife.has_value())
        data[net::RemoteSettingKeys::Key(net::RemoteIntSetting::BossMaxLife)] = maxLife;
    if (reduce.has_value())
        data[net::RemoteSettingKeys::Key(net::RemoteFloatSetting::WallPowerReduce)] = reduce;
    return data;
}

class KombatTest : public ::testing::Test, protected fight_test::FightWorld {
protected:
    KombatTest() {
        // The scene's sound manager with its two sources (the one the fight's sounds go to).
        auto& sounds = engine.CreateObject("Sounds");
        auto& manager = sounds.AddComponent<presentation::SoundManager>();
        manager.SetOneLineSound(&engine.CreateObject("OneShot", &sounds).AddComponent<engine::AudioSource>());
        manager.SetMusicSource(&engine.CreateObject("Music", &sounds).AddComponent<engine::AudioSource>());
        auto* original = engine.System<engine::Resources>().Load<engine::GameObject>(
            content::fightpaths::kCatFightPlatform);
        kombat = engine.Instantiate(*original).GetComponent<run::Kombat>();
        events.Attach(*kombat, engine);
        wallEvents.Attach(*kombat->WallCtrl(), engine);

        auto& group = engine.CreateObject("Group");
        group.transform().SetPosition({0.0f, 0.0f, -5.0f});
        mover = &group.AddComponent<run::SplineMover>();
        auto& leaderObject = engine.CreateObject("Leader", &group);
        auto& capsule = leaderObject.AddComponent<engine::CapsuleCollider>();
        capsule.SetRadius(0.4f);
        capsule.SetHeight(1.8f);
        capsule.SetCenter({0.0f, 0.9f, 0.0f});
        body = &leaderObject.AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        leader = &leaderObject.AddComponent<run::LeaderHero>();
        engine.RunFrames(1);
        mover->Init();
    }

    void Start(std::int32_t maxStats) {
        kombat->PostBuild(
            {std::int32_t{0}, std::int32_t{0}, std::int32_t{1}, std::int32_t{1}, std::int64_t{500}});
        kombat->StartGame({leader, mover, maxStats});
    }
    const fight_test::EventLog::Entry* End() const {
        for (const auto& entry : events.entries)
            if (entry.kind == StreamEventType::Process_End_Finish)
                return &entry;
        return nullptr;
    }
    std::pair<std::int32_t, std::int32_t> EndData() const {
        const auto& pack = engine::As<Selvane::Pack>(End()->data);
        return {pack.At<std::int32_t>(0), pack.At<std::int32_t>(1)};
    }
    // Frames at which a clip was started, in order.
    std::vector<std::uint64_t> FramesOf(const std::string& clip) {
        std::vector<std::uint64_t> frames;
        for (const auto& record : engine.System<engine::AudioMixerRecord>().Records())
            if (record.kind != engine::AudioCallKind::Stop && record.clip.name == clip)
                frames.push_back(record.frame);
        return frames;
    }
    template <class S> bool In() const { return dynamic_cast<S*>(kombat->CurrentState()) != nullptr; }

    run::Kombat* kombat = nullptr;
    run::SplineMover* mover = nullptr;
    run::LeaderHero* leader = nullptr;
    engine::Rigidbody* body = nullptr;
    fight_test::EventLog events;
    fight_test::EventLog wallEvents;
};

TEST_F(KombatTest, BuildTakesRemoteValuesOfAnyNumericTypeOrTheDefaults) {
    struct Case {
        engine::Boxed minLife, maxLife, reduce;
        std::int32_t wantMin, wantMax;
        float wantReduce;
    };
    const Case cases[] = {
        {std::int32_t{4}, std::int32_t{7}, 10.0f, 4, 7, 10.0f},
        {std::int64_t{5}, 8.0, std::int32_t{20}, 5, 8, 20.0f},
        {2.5f, 6.5, 12.5, 2, 6, 12.5f}, // whole numbers half to even
        {{}, {}, {}, 4, 7, 1.0f},
        {std::string("9"), true, std::string("x"), 4, 7, 1.0f},
    };
    for (const Case& c : cases) {
        kombat->Build({}, Remote(c.minLife, c.maxLife, c.reduce));
        EXPECT_EQ(kombat->FightBoss()->MinLife(), c.wantMin);
        EXPECT_EQ(kombat->FightBoss()->MaxLife(), c.wantMax);
        EXPECT_EQ(kombat->WallPowerReduce(), c.wantReduce);
        EXPECT_TRUE(In<run::KombatWaitState>());
    }
}

TEST_F(KombatTest, WallsGetTheLeaderTotalAndTheReduction) {
    Record().SetTempPowerPoints(20);
    Record().SetTempHealthPoints(10);
    struct Case {
        float reduce;
        std::int32_t maxStats;
        std::vector<std::int32_t> values;
        std::vector<bool> green; // leader total 20 x 3 + 10 x 2 = 80
    };
    const Case cases[] = {
        {10.0f, 1000, {300, 600, 900}, {false, false, false}},
        {0.0f, 240, {80, 160, 240}, {true, false, false}},
        {0.0f, 243, {81, 162, 243}, {false, false, false}},
    };
    for (const Case& c : cases) {
        kombat->Build({}, Remote(std::int32_t{4}, std::int32_t{7}, c.reduce));
        kombat->PostBuild(
            {std::int32_t{0}, std::int32_t{0}, std::int32_t{3}, std::int32_t{2}, std::int64_t{0}});
        kombat->StartGame({leader, mover, c.maxStats});
        EXPECT_TRUE(In<run::KombatWallsState>());
        EXPECT_TRUE(body->isKinematic());
        const auto walls = kombat->WallCtrl()->Walls();
        for (std::size_t i = 0; i < walls.size(); ++i) {
            EXPECT_EQ(walls[i]->PowerVal(), c.values[i]) << c.maxStats << " wall " << i;
            EXPECT_EQ(walls[i]->GreenBack()->activeSelf(), c.green[i]) << c.maxStats << " wall " << i;
        }
        mover->Init();
    }
}

TEST_F(KombatTest, FatalWallTimeline) {
    Record().SetWinStreakCount(3);
    kombat->Build({}, Remote(std::int32_t{4}, std::int32_t{7}, 0.0f));
    Start(300); // walls 100, 200, 300; the leader has no points
    ASSERT_TRUE(
        engine.RunUntil([&] { return wallEvents.Count(StreamEventType::Process_End_Finish) > 0; }, 300));
    const double hit = wallEvents.entries.back().time;
    EXPECT_EQ(Record().WinStreakCount(), 0);
    engine.RunFrames(1);
    ASSERT_NE(mover->CurrentFollower(), nullptr);
    EXPECT_EQ(mover->CurrentFollower()->followSpeed(), 0.0f);
    const double stoppedZ = mover->transform().position().z;
    // A second report from the walls (another fatal contact) must not start a second end.
    kombat->WallCtrl()->DispatchEvent(
        Selvane::ERespond(StreamEventType::Process_End_Finish, engine::Boxed()));

    ASSERT_TRUE(engine.RunUntil([&] { return In<run::KombatEndState>(); }, 60));
    EXPECT_NEAR(engine.time().time - hit, 0.25, 2.0 / 60.0);
    ASSERT_TRUE(engine.RunUntil([&] { return End() != nullptr; }, 120));
    EXPECT_NEAR(End()->time - hit, 1.25, 2.0 / 60.0);
    EXPECT_EQ(EndData(), (std::pair<std::int32_t, std::int32_t>{0, 0}));
    engine.RunFrames(120);
    EXPECT_EQ(events.Count(StreamEventType::Process_End_Finish), 1u);
    EXPECT_FLOAT_EQ(static_cast<float>(mover->transform().position().z), static_cast<float>(stoppedZ));
}

TEST_F(KombatTest, BossFightTimelines) {
    struct Case {
        std::int32_t bossesBeaten;
        std::pair<std::int32_t, std::int32_t> end;
    };
    for (const Case& c : {Case{0, {2, 0}}, Case{1, {1, 1}}}) {
        SCOPED_TRACE(c.bossesBeaten);
        Record().SetCF_BossDeathCount(c.bossesBeaten);
        Record().SetTempPowerPoints(1000); // through every wall
        kombat->Build({}, Remote(std::int32_t{4}, std::int32_t{7}, 0.0f));
        Start(300);
        ASSERT_TRUE(engine.RunUntil([&] { return In<run::KombatBossFightState>(); }, 600));
        const double fightStart = engine.time().time;
        EXPECT_EQ(wallEvents.Count(StreamEventType::Process_End_Finish), 0u);
        EXPECT_EQ(leader->gameObject().GetComponent<engine::Rigidbody>(), nullptr);
        engine.RunFrames(20); // moved into place: punches every 0.25 s
        auto* fight = dynamic_cast<run::KombatBossFightState*>(kombat->CurrentState());
        ASSERT_NE(fight, nullptr);
        EXPECT_GE(fight->PunchTimer(), 0.0f);
        EXPECT_FLOAT_EQ(leader->transform().localPosition().z, -3.0f);
        EXPECT_FLOAT_EQ(leader->transform().localPosition().x, 0.0f);

        ASSERT_TRUE(engine.RunUntil([&] { return In<run::KombatEndState>(); }, 400));
        EXPECT_NEAR(engine.time().time - fightStart, 3.15, 3.0 / 60.0);
        ASSERT_TRUE(engine.RunUntil([&] { return End() != nullptr; }, 120));
        EXPECT_NEAR(End()->time - fightStart, 4.15, 3.0 / 60.0);
        EXPECT_EQ(EndData(), c.end);

        // The next round: a fresh platform, leader and mover as a new level would bring.
        events.entries.clear();
        wallEvents.entries.clear();
        auto* original = engine.System<engine::Resources>().Load<engine::GameObject>(
            content::fightpaths::kCatFightPlatform);
        engine.Destroy(kombat->gameObject());
        kombat = engine.Instantiate(*original).GetComponent<run::Kombat>();
        events.Attach(*kombat, engine);
        wallEvents.Attach(*kombat->WallCtrl(), engine);
        body = &leader->gameObject().AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        leader->transform().SetLocalPosition(engine::Vector3(0.0f));
        engine.RunFrames(1);
        mover->Init();
    }
}

TEST_F(KombatTest, CameraChangeOnlyOnceTheLeaderIsThere) {
    kombat->Build({}, Remote(std::int32_t{4}, std::int32_t{7}, 0.0f));
    engine::VirtualCamera* camera = kombat->FightCamera();
    EXPECT_FALSE(camera->gameObject().activeSelf());
    run::CamTrigger::StartCamChange().Invoke();
    EXPECT_FALSE(camera->gameObject().activeSelf());

    Start(300);
    leader->transform().SetLocalPosition({1.5f, 0.0f, 0.0f});
    run::CamTrigger::StartCamChange().Invoke();
    EXPECT_TRUE(camera->gameObject().activeSelf());
    EXPECT_EQ(camera->Follow().Get(), &leader->transform());
    EXPECT_EQ(camera->LookAt().Get(), &leader->transform());
    engine.RunFrames(45);
    EXPECT_GT(leader->transform().localScale().x, 1.0f);
    EXPECT_LT(leader->transform().localScale().x, 6.0f);
    // Entering the platform's own trigger starts the change again; it settles all the same.
    engine.RunFrames(150);
    EXPECT_FLOAT_EQ(leader->transform().localScale().x, 6.0f);
    EXPECT_FLOAT_EQ(leader->transform().localPosition().x, 0.0f);
}

} // namespace

namespace {

// A level change destroys the platform while the runner group's mover and the boss go on: the
// fight's listeners on them must not call into the destroyed platform.
TEST_F(KombatTest, APlatformDestroyedMidStageIsNeverCalledBack) {
    kombat->Build({}, Remote(std::int32_t{4}, std::int32_t{7}, 0.0f));
    Record().SetTempPowerPoints(1000);
    Start(300);
    engine.RunFrames(10);
    engine.Destroy(kombat->gameObject());
    engine.RunFrames(1);
    // The mover reaches the end of the (now gone) run spline or simply reports again.
    mover->DispatchEvent(Selvane::ERespond(StreamEventType::Process_End_Finish, engine::Boxed()));
    engine.RunFrames(300);
    EXPECT_EQ(events.Count(StreamEventType::Process_End_Finish), 0u);
}

} // namespace

namespace {

TEST_F(KombatTest, SoundsAndMusicFollowTheFight) {
    Record().SetTempPowerPoints(1000);
    kombat->Build({}, Remote(std::int32_t{4}, std::int32_t{7}, 0.0f));
    Start(300);
    ASSERT_TRUE(engine.RunUntil([&] { return In<run::KombatBossFightState>(); }, 600));
    EXPECT_EQ(FramesOf("wall_break").size(), 3u);
    ASSERT_EQ(FramesOf("music_boss").size(), 1u);
    const std::uint64_t fightFrame = FramesOf("music_boss").front();
    ASSERT_TRUE(engine.RunUntil([&] { return In<run::KombatEndState>(); }, 400));
    const std::vector<std::uint64_t> punches = FramesOf("punch");
    // The leader is in place after 0.15 s (plus the end-of-frame start); the first punch 0.25 s
    // later, then one every 0.25 s until the verdict about 3 s on.
    ASSERT_GE(punches.size(), 10u);
    EXPECT_NEAR(static_cast<double>(punches.front() - fightFrame), (0.15 + 0.25) * 60.0, 3.0);
    for (std::size_t i = 1; i < punches.size(); ++i)
        EXPECT_NEAR(static_cast<double>(punches[i] - punches[i - 1]), 15.0, 1.0) << i;
    EXPECT_EQ(FramesOf("music_win").size(), 1u);
    EXPECT_EQ(FramesOf("win").size(), 1u);
    const std::size_t punchCount = punches.size();
    engine.RunFrames(90);
    EXPECT_EQ(FramesOf("punch").size(), punchCount); // no punch after the verdict
}

TEST_F(KombatTest, AFatalWallSoundsTheBumpAndTheLoseMusic) {
    kombat->Build({}, Remote(std::int32_t{4}, std::int32_t{7}, 0.0f));
    Start(300);
    ASSERT_TRUE(engine.RunUntil([&] { return End() != nullptr; }, 600));
    EXPECT_EQ(FramesOf("wall_bump").size(), 1u);
    EXPECT_EQ(FramesOf("music_lose").size(), 1u);
    EXPECT_TRUE(FramesOf("music_boss").empty());
    EXPECT_TRUE(FramesOf("punch").empty());
}

} // namespace

namespace {

TEST_F(KombatTest, ASecondBuildLeavesNoListenerOfTheOldMachine) {
    kombat->Build({}, Remote(std::int32_t{4}, std::int32_t{7}, 0.0f));
    Start(300);
    ASSERT_TRUE(In<run::KombatWallsState>());
    kombat->Build({}, Remote(std::int32_t{4}, std::int32_t{7}, 0.0f));
    EXPECT_TRUE(In<run::KombatWaitState>());
    mover->DispatchEvent(Selvane::ERespond(StreamEventType::Process_End_Finish, engine::Boxed()));
    kombat->WallCtrl()->DispatchEvent(
        Selvane::ERespond(StreamEventType::Process_End_Finish, engine::Boxed()));
    EXPECT_TRUE(In<run::KombatWaitState>());
}

} // namespace

namespace {

// A second Build while the fight has something pending (the fatal wall's delay, the move into
// place at the frame's end, the move's completion, the end report's delay): nothing of the
// replaced machine may run afterwards. Without that, the pending work calls into destroyed states
// (caught by the sanitizers) or reports the old fight's end into the new one.
TEST_F(KombatTest, ASecondBuildEndsWhatTheOldMachineHadPending) {
    enum class Pending { FatalWallDelay, MoveAtFrameEnd, MoveCompletion, EndReport };
    struct Case {
        const char* name;
        Pending pending;
    };
    // The wall cases first, while the walls still stand.
    const Case cases[] = {
        {"fatal wall delay", Pending::FatalWallDelay},
        {"delay of the end report", Pending::EndReport},
        {"move into place at the frame's end", Pending::MoveAtFrameEnd},
        {"completion of the move into place", Pending::MoveCompletion},
    };
    fight_test::EventLog bossEvents;
    bossEvents.Attach(*kombat->FightBoss(), engine);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool wall = c.pending == Pending::FatalWallDelay || c.pending == Pending::EndReport;
        Record().SetTempPowerPoints(wall ? 0 : 1000);
        leader->Init(1.0f); // the leader's own machine, to see a late StartFight
        kombat->Build({}, Remote(std::int32_t{4}, std::int32_t{7}, 0.0f));
        Start(300);
        ASSERT_TRUE(In<run::KombatWallsState>());
        switch (c.pending) {
        case Pending::FatalWallDelay:
            ASSERT_TRUE(engine.RunUntil(
                [&] { return wallEvents.Count(StreamEventType::Process_End_Finish) > 0; }, 300));
            break;
        case Pending::EndReport:
            ASSERT_TRUE(engine.RunUntil([&] { return In<run::KombatEndState>(); }, 400));
            ASSERT_EQ(wallEvents.Count(StreamEventType::Process_End_Finish), 1u);
            break;
        case Pending::MoveAtFrameEnd:
        case Pending::MoveCompletion:
            // The end of the run spline, between frames: the fight starts and waits for the end
            // of the next frame to move the leader.
            mover->DispatchEvent(Selvane::ERespond(StreamEventType::Process_End_Finish, engine::Boxed()));
            ASSERT_TRUE(In<run::KombatBossFightState>());
            if (c.pending == Pending::MoveCompletion)
                engine.RunFrames(1); // moving now, for 0.15 s
            break;
        }
        ASSERT_EQ(events.Count(StreamEventType::Process_End_Finish), 0u);

        const std::size_t punches = FramesOf("punch").size();
        bossEvents.entries.clear();
        kombat->Build({}, Remote(std::int32_t{4}, std::int32_t{7}, 0.0f));
        engine.RunFrames(300);
        EXPECT_TRUE(In<run::KombatWaitState>());
        EXPECT_EQ(events.Count(StreamEventType::Process_End_Finish), 0u);
        EXPECT_EQ(bossEvents.Count(StreamEventType::Process_End_Finish), 0u);
        EXPECT_EQ(dynamic_cast<run::LeaderFightState*>(leader->CurrentState()), nullptr);
        EXPECT_EQ(FramesOf("punch").size(), punches);

        // The next case starts from a fresh mover on the same platform.
        events.entries.clear();
        wallEvents.entries.clear();
        bossEvents.entries.clear();
        if (!leader->gameObject().GetComponent<engine::Rigidbody>()) {
            body = &leader->gameObject().AddComponent<engine::Rigidbody>();
            body->SetUseGravity(false);
        }
        leader->transform().SetLocalPosition(engine::Vector3(0.0f));
        mover->Init();
    }
}

} // namespace
