// End-to-end runs of the sample content through the real engine loop: the full level from its
// first spline to the boss beaten (and the multiplied reward claimed on the win screen), the boss
// winning (and the plain reward taken), and the walls level where a leader without points smashes
// into the first wall.

#include <gtest/gtest.h>

#include "content/run/RunPaths.h"
#include "data/economy/FinanceManager.h"
#include "data/user/UserDataStore.h"
#include "engine/log/Log.h"
#include "engine/storage/File.h"
#include "tests/scenarios/FightRun.h"

namespace {

using scenarios::FightRun;
using UserData = DudirIvazidazi::PlayerData::UserData;

std::int32_t ResultOf(const Selvane::Pack& pack) {
    return pack.At<std::int32_t>(0);
}
std::int64_t GoldOf(const Selvane::Pack& pack) {
    return pack.At<std::int64_t>(1);
}
std::int32_t TokensOf(const Selvane::Pack& pack) {
    return pack.At<std::int32_t>(2);
}

UserData& Record() {
    return *DudirIvazidazi::PlayerData::UserDataStore::Instance().Data;
}
std::int64_t Money() {
    return DudirIvazidazi::Managers::FinanceManager::Instance().CurrentMoney();
}

TEST(FightScenario, FullLevelBossBeatenAndTheMultipliedRewardClaimed) {
    // Every wall at 0 (a 100 % reduction) and 10 bought Power points: power 46 against life 10.
    FightRun run(content::runpaths::kLevelFull, 100.0f,
                 [](UserData& data) { data.SetPowerPointsPurchased(10); });
    ASSERT_TRUE(run.RunToEnd());
    ASSERT_TRUE(run.won.has_value());
    EXPECT_EQ(ResultOf(*run.won), 2);
    EXPECT_EQ(TokensOf(*run.won), 0); // season off
    const std::int64_t gold = GoldOf(*run.won);
    EXPECT_GT(gold, 0);
    EXPECT_EQ(Record().CF_BossDeathCount(), 1);
    EXPECT_EQ(Record().WinStreakCount(), 1);

    // The win screen offers the gold; the pin is put in the x3 zone and the claim pressed.
    run::WinScreen& screen = *run.winScreen;
    ASSERT_TRUE(screen.gameObject().activeSelf());
    ASSERT_TRUE(screen.Variant(2)->gameObject().activeSelf());
    auto* claimer = screen.gameObject().GetComponentInChildren<run::ClaimerViewer>(true);
    claimer->Pin()->SetAnchors({0.3f, 0.0f}, {0.3f, 1.0f});
    const std::int64_t before = Money();
    ASSERT_TRUE(screen.ClaimButtons().front()->Press());
    EXPECT_EQ(Money() - before, gold * 3);
    ASSERT_TRUE(screen.Next()->gameObject().activeInHierarchy());
    ASSERT_TRUE(screen.Next()->Press());
    EXPECT_TRUE(run.winPhaseFinished);
    EXPECT_FALSE(screen.gameObject().activeSelf());
}

// What a run needs is set up as the game would: a passing run logs no error, and what it saves
// reaches the player data file.
TEST(FightScenario, AWholeRunLogsNoErrorAndSavesThePlayerData) {
    engine::LogCapture log;
    FightRun run(content::runpaths::kLevelFull, 100.0f,
                 [](UserData& data) { data.SetPowerPointsPurchased(10); });
    ASSERT_TRUE(run.RunToEnd());
    EXPECT_EQ(log.Count(engine::LogKind::Error), 0u) << log.AllText();
    EXPECT_EQ(log.Count(engine::LogKind::Exception), 0u) << log.AllText();

    auto& store = DudirIvazidazi::PlayerData::UserDataStore::Instance();
    ASSERT_TRUE(engine::File::Exists(store.FilePath()));
    store.Load();
    EXPECT_EQ(Record().CF_BossDeathCount(), 1);
}

TEST(FightScenario, FullLevelTheBossWinsAndThePlainRewardIsTaken) {
    // Three bosses beaten: life 81 against power 11.
    FightRun run(content::runpaths::kLevelFull, 100.0f, [](UserData& data) {
        data.SetCF_BossDeathCount(3);
        data.SetWinStreakCount(2);
    });
    ASSERT_TRUE(run.RunToEnd());
    ASSERT_TRUE(run.won.has_value()); // a lost boss fight still ends the run through the win phase
    EXPECT_EQ(ResultOf(*run.won), 1);
    EXPECT_EQ(TokensOf(*run.won), 1);
    EXPECT_EQ(Record().WinStreakCount(), 0);
    EXPECT_EQ(Record().CF_BossDeathCount(), 3);

    run::WinScreen& screen = *run.winScreen;
    ASSERT_TRUE(screen.Variant(1)->gameObject().activeSelf());
    const std::int64_t before = Money();
    ASSERT_TRUE(screen.NoThanks()->Press());
    EXPECT_EQ(Money() - before, GoldOf(*run.won));
    EXPECT_TRUE(run.winPhaseFinished);
}

TEST(FightScenario, WallsLevelALeaderWithoutPointsSmashesIntoTheFirstWall) {
    FightRun run(content::runpaths::kLevelWalls, 0.0f, [](UserData& data) { data.SetWinStreakCount(4); });
    // The leader gathers nothing: its points are cleared every frame until the fight starts.
    const bool ended = run.RunToEnd(60 * 120, [&] {
        if (!run.Platform() || dynamic_cast<run::KombatWaitState*>(run.Platform()->CurrentState())) {
            Record().SetTempPowerPoints(0);
            Record().SetTempHealthPoints(0);
        }
    });
    ASSERT_TRUE(ended);
    ASSERT_TRUE(run.won.has_value());
    EXPECT_EQ(ResultOf(*run.won), 0);
    EXPECT_EQ(TokensOf(*run.won), 0);
    EXPECT_EQ(Record().WinStreakCount(), 0);
    auto walls = run.Platform()->WallCtrl()->Walls();
    EXPECT_FALSE(walls.front()->Breakable()->isBurst());
    EXPECT_TRUE(run.Platform()->WallCtrl()->StageLost());
    ASSERT_TRUE(run.winScreen->Variant(0)->gameObject().activeSelf());
}

} // namespace
