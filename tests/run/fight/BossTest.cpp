// The boss: power and life formulas, the model chosen in turn by the bosses beaten, the verdict
// timeline through the real loop (0.15 s approach, 3 s of bars, then the event), and the
// bookkeeping of a win and a loss with the season off and on.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/spots/SpotNames.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "run/fight/Boss.h"
#include "run/fight/BossesDatabase.h"
#include "tests/run/fight/FightTestSupport.h"

namespace {

using Selvane::StreamEventType;
using Services::Spots::SpotNames;

// Checks both formulas against fixed tables, then against a sum built term by term. For n = 3 the
// terms are 1 + 2 + 2, so the sum is 15 and the power 16. Counts of zero or below give the base
// power of 11.
TEST(BossFormulas, PowerAndLifeFollowTheirSums) {
    const std::pair<std::int32_t, float> powers[] = {{-3, 11}, {0, 11}, {1, 12}, {2, 14},
                                                     {3, 16},  {4, 19}, {5, 22}, {10, 46}};
    for (auto [n, power] : powers)
        EXPECT_EQ(run::Boss::PlayerPowerFor(n), power) << "n = " << n;
    const std::pair<std::int32_t, float> lives[] = {{0, 10}, {1, 21}, {2, 45}, {3, 81}, {4, 130}, {5, 191}};
    for (auto [d, life] : lives)
        EXPECT_EQ(run::Boss::BossLifeFor(d), life) << "D = " << d;

    // The stepwise definition: 10, plus ceil(i / 2) for i = 2 .. k + 1 (power adds 1 more).
    for (std::int32_t k = 1; k <= 300; ++k) {
        // The sums stay small whole numbers and halves are exact in binary, so comparing floats
        // for equality is sound here.
        std::int32_t sum = 10;
        for (std::int32_t i = 2; i <= k + 1; ++i)
            sum += static_cast<std::int32_t>(std::ceil(static_cast<float>(i) * 0.5f));
        EXPECT_EQ(run::Boss::PlayerPowerFor(k), static_cast<float>(sum + 1)) << "n = " << k;
        // One beaten boss weighs as much as five power points, but life lacks the extra 1. At n =
        // 5 and D = 1 that is power 22 against life 21, so the player wins by one.
        if (k % 5 == 0) {
            EXPECT_EQ(run::Boss::BossLifeFor(k / 5), static_cast<float>(sum)) << "D = " << k / 5;
        }
    }
}

TEST(BossFormulas, RewardByStreak) {
    // The streak passed in already includes the win being rewarded. The reward rises at 3 and at
    // 5, then stays at 3, as the case of 8 shows.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {8, 3}};
    for (auto [streak, reward] : cases)
        EXPECT_EQ(run::Boss::RewardForStreak(streak), reward) << "streak " << streak;
}

// Wires a boss to a pair of health bars in a world with a fresh player record. Tests fill the
// record first, then call Init and PrepareFight, and read the outcome from the recorded events and
// the bar fills.
class BossTest : public ::testing::Test, protected fight_test::FightWorld {
protected:
    BossTest() {
        auto& bars = engine.CreateObject("HealthWar");
        // The object stays inactive until both bars are set, so the war controller is not
        // activated without them.
        bars.SetActive(false);
        myBar = &Bar(bars, "My");
        enemyBar = &Bar(bars, "Enemy");
        war = &bars.AddComponent<run::HealthWarCtrl>();
        war->SetBars(myBar, enemyBar);
        bars.SetActive(true);
        auto& bossObject = engine.CreateObject("Boss");
        boss = &bossObject.AddComponent<run::Boss>();
        boss->SetBossesCollection(
            engine.System<engine::Resources>().Load<run::BossesDatabase>(run::BossesDatabase::kPath));
        // Attached once for the whole test. A test that fights more than once must clear the
        // entries, or Decided() stays true from the earlier verdict.
        events.Attach(*boss, engine);
    }
    run::HealthBar& Bar(engine::GameObject& parent, const char* name) {
        auto& object = engine.CreateObject(name, &parent);
        auto& bar = object.AddComponent<run::HealthBar>();
        bar.SetLifeBar(&object.AddComponent<engine::Image>());
        return bar;
    }
    float MyFill() const { return myBar->LifeBar()->fillAmount(); }
    float EnemyFill() const { return enemyBar->LifeBar()->fillAmount(); }
    bool Decided() const { return events.Count(StreamEventType::Process_End_Finish) > 0; }
    // Reads the last recorded event, so call it only once Decided() is true; on an empty list
    // back() is undefined.
    bool Verdict() const { return engine::As<bool>(events.entries.back().data); }

    // Prepares the fight and runs until the verdict; the seconds it took.
    double Fight() {
        const double start = engine.time().time;
        EXPECT_EQ(boss->PrepareFight(), 0.15f);
        // The limit of 400 frames is about 6.7 s at 60 frames a second, twice what a fight needs.
        // EXPECT is used because ASSERT does not compile in a function that returns a value.
        EXPECT_TRUE(engine.RunUntil([&] { return Decided(); }, 400));
        return engine.time().time - start;
    }

    run::HealthBar* myBar = nullptr;
    run::HealthBar* enemyBar = nullptr;
    run::HealthWarCtrl* war = nullptr;
    run::Boss* boss = nullptr;
    fight_test::EventLog events;
};

TEST_F(BossTest, InitPlacesTheModelChosenByTheBossesBeaten) {
    Record().SetCF_BossDeathCount(3); // two templates: 3 mod 2 = 1
    boss->Init(war, 4, 7);
    ASSERT_NE(boss->Model(), nullptr);
    EXPECT_EQ(boss->Model()->gameObject().name(), "Boss_1");
    EXPECT_EQ(boss->Model()->parent(), &boss->transform());
    EXPECT_EQ(boss->Model()->localScale(), engine::Vector3(6.0f));
    // The model starts at z = 5; the approach later brings it to 4, as the win timeline checks.
    EXPECT_EQ(boss->Model()->localPosition(), engine::Vector3(0.0f, 0.0f, 5.0f));
    EXPECT_NEAR(boss->Model()->localEulerAngles().y, 180.0f, 1e-3f);
    ASSERT_NE(boss->ModelAnimator(), nullptr);
    EXPECT_TRUE(boss->ModelAnimator()->GetBool("isIdle"));
}

// The two point counts add up to 2^32 - 2, which no int32 holds, so they must be widened before
// the addition. The life is beyond even the unsigned 64-bit range, so that formula has to be
// worked out in floating point.
TEST_F(BossTest, CountsNearTheirLimitGiveFiniteNumbers) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    Record().SetPowerPointsPurchased(kMax);
    Record().SetPowerPointsByAd(kMax);
    Record().SetCF_BossDeathCount(kMax);
    boss->Init(war, 4, 7);
    boss->PrepareFight();
    EXPECT_FLOAT_EQ(boss->PlayerPower(), 4.6116860e18f); // 10 + (2^32)^2 / 4
    EXPECT_FLOAT_EQ(boss->BossLife(), 2.8823037e19f);    // 9 + (5 * (2^31 - 1) + 2)^2 / 4
}

// Follows a win by the narrowest margin, 46 against 45. Both sides lose life at the same rate
// until the weaker one reaches zero, which leaves the player 1 of 46.
TEST_F(BossTest, WinTimelineBarsAndBookkeepingWithTheSeasonOff) {
    Record().SetPowerPointsPurchased(10); // power 46
    Record().SetCF_BossDeathCount(2);     // life 45
    Record().SetCF_BossLifePoints(3);
    Record().SetWinStreakCount(2);
    // Listens for the two reports a season win makes, to show that none is sent while the season
    // is off.
    fight_test::SpotLog spots({SpotNames::Leaderboard::ChangeMyResult, SpotNames::Statistic::RoundWin});
    boss->Init(war, 4, 7);

    boss->PrepareFight();
    engine.RunFrames(9); // the approach: the bars are still full
    EXPECT_FLOAT_EQ(MyFill(), 1.0f);
    EXPECT_FLOAT_EQ(boss->Model()->localPosition().z, 4.0f);
    engine.RunFrames(91); // about half way through the 3 s
    // 100 frames are 1.67 s; less the approach of 0.15 s, that is about half of the 3 s. Each side
    // has then lost about 22.5, so the player's bar shows 23.5 / 46 and the boss's a half.
    EXPECT_NEAR(MyFill(), (46.0f - 45.0f * 0.5f) / 46.0f, 0.02f);
    EXPECT_NEAR(EnemyFill(), 0.5f, 0.02f);
    EXPECT_FALSE(Decided());
    ASSERT_TRUE(engine.RunUntil([&] { return Decided(); }, 200));
    // No frame has run before this fight, so the engine's clock can be compared directly with its
    // length. The tolerance is three frames.
    EXPECT_NEAR(engine.time().time, 3.15, 3.0 / 60.0);
    EXPECT_TRUE(Verdict());
    EXPECT_FLOAT_EQ(MyFill(), 1.0f / 46.0f);
    EXPECT_FLOAT_EQ(EnemyFill(), 0.0f);

    EXPECT_EQ(Record().CF_BossDeathCount(), 3);
    // The 2 is the number of bosses beaten before this win, not the 3 stored after it.
    EXPECT_EQ(Record().CF_BossLifePoints(), 3 + 6); // min(4 + 2, 7)
    EXPECT_EQ(Record().WinStreakCount(), 3);
    EXPECT_EQ(boss->TrovikCoinsCount(), 0); // no season, no tokens
    EXPECT_TRUE(spots.calls.empty());
    engine.RunFrames(40); // bars pop out
    EXPECT_FLOAT_EQ(myBar->transform().localScale().x, 0.0f);
}

// With both limits at the int32 maximum, adding the beaten boss to the minimum would overflow, and
// so would adding the gain to the 5 points already stored. The stored total must stop at the
// maximum instead of wrapping to a negative number.
TEST_F(BossTest, ALifeMinimumAtTheLimitKeepsTheStoredPointsInRange) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    Record().SetPowerPointsPurchased(5); // power 22
    Record().SetCF_BossDeathCount(1);    // life 21
    Record().SetCF_BossLifePoints(5);
    boss->Init(war, kMax, kMax);
    Fight();
    EXPECT_TRUE(Verdict());
    EXPECT_EQ(Record().CF_BossLifePoints(), kMax);
}

// Purchased and ad points count together, so 3 + 1 gives power 19 against life 21. The boss keeps
// 2 of 21, its count of defeats does not move, and the streak falls from 4 to 0.
TEST_F(BossTest, LossTimelineLeavesTheTokenAtOneAndEndsTheStreak) {
    Record().SetPowerPointsPurchased(3);
    Record().SetPowerPointsByAd(1);   // n = 4: power 19
    Record().SetCF_BossDeathCount(1); // life 21
    Record().SetWinStreakCount(4);
    boss->Init(war, 4, 7);
    const double seconds = Fight();
    EXPECT_NEAR(seconds, 3.15, 3.0 / 60.0);
    EXPECT_FALSE(Verdict());
    EXPECT_FLOAT_EQ(MyFill(), 0.0f);
    EXPECT_FLOAT_EQ(EnemyFill(), 2.0f / 21.0f);
    EXPECT_EQ(Record().WinStreakCount(), 0);
    EXPECT_EQ(Record().CF_BossDeathCount(), 1);
    EXPECT_EQ(boss->TrovikCoinsCount(), 1);
}

TEST_F(BossTest, SeasonWinsReportTokensByStreakAndLossesReportTheLose) {
    SeasonOn();
    struct Case {
        std::int32_t streakBefore;
        std::int32_t tokens;
    };
    for (const Case& c : {Case{0, 1}, Case{2, 2}, Case{4, 3}}) {
        // Clearing the provider makes every other counter read as 0, so each case starts with no
        // bosses beaten and differs only in its streak.
        provider.values.clear();
        provider.values["winStreakVal"] = c.streakBefore;
        // Lives for one pass of the loop; its destructor removes the listeners, so each case
        // counts just its own two calls.
        fight_test::SpotLog spots({SpotNames::Leaderboard::ChangeMyResult, SpotNames::Statistic::RoundWin});
        auto& object = engine.CreateObject("SeasonBoss");
        auto& fighter = object.AddComponent<run::Boss>();
        fighter.SetBossesCollection(
            engine.System<engine::Resources>().Load<run::BossesDatabase>(run::BossesDatabase::kPath));
        // Without this the verdict of the previous case would satisfy Decided() at once and the
        // wait would end before the new fight.
        events.entries.clear();
        events.Attach(fighter, engine);
        fighter.Init(war, 4, 7);
        fighter.PrepareFight(); // power 12 (season: at least 1 point) against life 10
        ASSERT_TRUE(engine.RunUntil([&] { return Decided(); }, 400));
        // The reward goes by the streak after the win: 2 before makes 3, which pays 2 tokens.
        EXPECT_EQ(fighter.TrovikCoinsCount(), c.tokens);
        ASSERT_EQ(spots.calls.size(), 2u);
        EXPECT_EQ(spots.calls[0].key, SpotNames::Leaderboard::ChangeMyResult);
        EXPECT_EQ(engine::As<std::int64_t>(spots.calls[0].args.at(1)), c.tokens);
        EXPECT_EQ(spots.calls[1].key, SpotNames::Statistic::RoundWin);
        EXPECT_EQ(engine::As<float>(spots.calls[1].args.at(1)), 12.0f);
        EXPECT_EQ(engine::As<float>(spots.calls[1].args.at(2)), 10.0f);
        EXPECT_EQ(engine::As<std::int64_t>(spots.calls[1].args.at(3)), c.tokens);
        // In season mode the counters are read from and written to the profile's provider, not the
        // player record.
        EXPECT_EQ(engine::As<std::int32_t>(provider.values["winStreakVal"]), c.streakBefore + 1);
        EXPECT_EQ(engine::As<std::int32_t>(provider.values["bossDeathCount"]), 1);
        EXPECT_EQ(engine::As<std::int32_t>(provider.values["ultBossDeathCount"]), 1);
    }

    provider.values.clear();
    provider.values["bossDeathCount"] = std::int32_t{1}; // life 21 against power 12
    provider.values["winStreakVal"] = std::int32_t{3};
    fight_test::SpotLog lost({SpotNames::Statistic::RoundLose});
    // The last season win is still recorded here, and Fight() would return at once on it.
    events.entries.clear();
    boss->Init(war, 4, 7);
    Fight();
    EXPECT_FALSE(Verdict());
    ASSERT_EQ(lost.calls.size(), 1u);
    EXPECT_EQ(engine::As<float>(lost.calls[0].args.at(1)), 12.0f);
    EXPECT_EQ(engine::As<float>(lost.calls[0].args.at(2)), 21.0f);
    EXPECT_EQ(engine::As<std::int32_t>(provider.values["winStreakVal"]), 0);
    EXPECT_EQ(boss->TrovikCoinsCount(), 1);
}

// A first win pays 1 token; a debug build adds the tickets per win less one, so 3 tickets make 3
// in all. The fixture turns the debug build off, so it is switched on here.
TEST_F(BossTest, DevelopmentBuildAddsTheTicketsPerWin) {
    SeasonOn();
    engine.SetDebugBuild(true);
    Project::Internal::PlayerData::Profile::Instance().CountTicketsPerWin = 3;
    boss->Init(war, 4, 7);
    Fight();
    EXPECT_EQ(boss->TrovikCoinsCount(), 1 + 3 - 1);
}

// With no templates there is nothing to choose from, so Init logs an error and leaves the model
// null. The approach and the war must cope with that and take their usual time.
TEST_F(BossTest, AnEmptyDatabaseLeavesNoModelButTheFightStillEnds) {
    engine::LogCapture log;
    boss->SetBossesCollection(std::make_shared<run::BossesDatabase>());
    boss->Init(war, 4, 7);
    EXPECT_EQ(boss->Model(), nullptr);
    EXPECT_GT(log.Count(engine::LogKind::Error), 0u);
    EXPECT_NEAR(Fight(), 3.15, 3.0 / 60.0);
}

// The platform built again mid-fight: the old approach or war never finishes the new fight, and
// the new model replaces the old one.
TEST_F(BossTest, InitAgainMidFightEndsTheFightInProgress) {
    Record().SetPowerPointsPurchased(10);          // power 46 against life 10: a win
    // 3 frames are 0.05 s, inside the 0.15 s approach; 60 frames are 1 s, well into the war.
    for (const std::uint32_t frames : {3u, 60u}) { // in the approach, in the war
        SCOPED_TRACE(frames);
        events.entries.clear();
        boss->Init(war, 4, 7);
        boss->PrepareFight();
        engine.RunFrames(frames);
        const std::int32_t beaten = Record().CF_BossDeathCount();
        boss->Init(war, 4, 7);
        // 5 s is longer than a whole fight, so anything left over from the old one would have
        // reported by now.
        engine.RunFrames(300);
        EXPECT_FALSE(Decided());
        EXPECT_EQ(Record().CF_BossDeathCount(), beaten);
        ASSERT_EQ(boss->transform().childCount(), 1u);
        EXPECT_EQ(&boss->transform().GetChild(0), boss->Model());

        // This win raises the boss count, so the second pass faces life 21 instead of 10; power 46
        // still wins.
        Fight(); // the new fight still runs to its one verdict
        EXPECT_EQ(events.Count(StreamEventType::Process_End_Finish), 1u);
    }
}

} // namespace
