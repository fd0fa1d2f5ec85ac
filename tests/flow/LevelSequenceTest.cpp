// The level sequence over the built-in table: each mechanic is a level then the cleaning scene;
// a passed mechanic counts once (also when the run's end already counted it), the order is
// resumed from the saved index, and after the 14th normal mechanic the one played last leads a
// reshuffled order and the randomizer flag is saved; without shuffling the order stays numeric.
// The season mode has its own 12 mechanics, counters and game data; a step back keeps the count
// at the first level; the auth entry is one step.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "catalog/LevelType.h"
#include "data/profile/Profile.h"
#include "data/profile/ProfileProviderFromPreferences.h"
#include "data/user/UserData.h"
#include "data/user/UserDataStore.h"
#include "engine/loop/Engine.h"
#include "flow/LevelSequence.h"
#include "net/RemoteSettingKeys.h"

namespace {

using DudirIvazidazi::PlayerData::UserData;
using DudirIvazidazi::PlayerData::UserDataStore;
using flow::LevelSequence;
using net::SceneId;

// The sequence reaches the outside through hooks, and the fixture answers them with a list,
// counters and a fixed clock, so a test can step through levels without loading a scene. The
// progress itself is in the UserDataStore singleton, where the tests read and change it directly.
class LevelSequenceTest : public ::testing::Test {
protected:
    // Outlives the engine, whose profile holder disposes of its record at teardown.
    Project::Internal::PlayerData::ProfileProviderFromPreferences provider{
        Project::Internal::PlayerData::ProfileKeySettings{"t3st-k3y-0f-16ch", 0x5eed'1234'abcd'0042}};
    engine::Engine engine;
    std::vector<std::pair<SceneId, bool>> loads;
    int clears = 0;
    int offers = 0;
    int profileSaves = 0;
    double now = 1000.0;
    std::unique_ptr<LevelSequence> sequence;

    // The store and the profile are ready before the sequence is built, and the remote season
    // times are set last, because BuildMechanics throws without them.
    void SetUp() override {
        auto& store = UserDataStore::Instance();
        store.Init();
        Project::Internal::PlayerData::Profile::Instance().Construct(&provider, nullptr);
        // The hooks are given by position, so their order here must follow the order of the fields
        // in Hooks. The last one is left empty.
        sequence = std::make_unique<LevelSequence>(LevelSequence::Hooks{
            [this](SceneId scene, bool instant) { loads.emplace_back(scene, instant); },
            [this] { ++clears; },
            [this] { ++offers; },
            [this] { ++profileSaves; },
            [this] { return now; },
            {},
        });
        flow::RemoteValueMap remote;
        remote.insert_or_assign(net::RemoteSettingKeys::Key(net::RemoteIntSetting::SeasonStartTime),
                                std::int32_t{400});
        remote.insert_or_assign(net::RemoteSettingKeys::Key(net::RemoteIntSetting::SeasonEndTime),
                                std::int32_t{5000});
        sequence->SetRemoteValues(remote);
    }
    // Looks the record up on each call instead of keeping a reference, so that checks made after
    // Load read what the store holds then.
    UserData& Data() { return *UserDataStore::Instance().Data; }

    // Valid on a level step, where argument 1 is the level. The cleaning scene has no arguments to
    // read.
    run::LevelType LevelOfArgs() const { return engine::As<run::LevelType>(sequence->SceneArgs()->at(1)); }
    // Plays the level scene then the cleaning scene: two Pass results.
    run::LevelType PassMechanic() {
        // Read before advancing, because the arguments change with the step.
        const run::LevelType level = LevelOfArgs();
        sequence->AdvanceStep(); // to the cleaning scene
        EXPECT_FALSE(sequence->SceneArgs().has_value());
        sequence->AdvanceStep(); // to the next level
        return level;
    }
};

TEST_F(LevelSequenceTest, TheNormalModePlaysItsFourteenLevelsInOrderThenReshufflesWithTheLastFirst) {
    sequence->BuildMechanics();
    ASSERT_EQ(sequence->MechanicCount(), 14u);
    // Needs the mechanics built first. It loads the first level scene, which the loads hook
    // records.
    sequence->StartSavedSequence();
    ASSERT_EQ(loads.back(), std::make_pair(SceneId::MainGame, false));
    const auto& args = *sequence->SceneArgs();
    ASSERT_EQ(args.size(), 5u);
    EXPECT_EQ(engine::As<std::int32_t>(args[0]), 1); // the pass count is the level number
    EXPECT_EQ(engine::As<run::LevelType>(args[1]), run::LevelType::l3);
    const auto& gameData = engine::As<engine::ObjectArray>(args[2]);
    EXPECT_FALSE(engine::As<bool>(gameData[0]));
    // The times are passed relative to the clock: 400 - 1000 = -600 for a season already begun,
    // and 5000 - 1000 = 4000 until its end.
    EXPECT_EQ(engine::As<std::int32_t>(gameData[1]), -600);
    EXPECT_EQ(engine::As<std::int32_t>(gameData[2]), 4000);

    std::vector<run::LevelType> played;
    for (int i = 0; i < 14; ++i)
        played.push_back(PassMechanic());
    const std::vector<run::LevelType> expected{run::LevelType::l3,  run::LevelType::l4,  run::LevelType::l5,
                                               run::LevelType::l6,  run::LevelType::l7,  run::LevelType::l8,
                                               run::LevelType::l9,  run::LevelType::l10, run::LevelType::sl1,
                                               run::LevelType::sl2, run::LevelType::sl3, run::LevelType::sl4,
                                               run::LevelType::sl5, run::LevelType::sl6};
    EXPECT_EQ(played, expected);
    EXPECT_EQ(loads[1], std::make_pair(SceneId::GC_AUX, true)); // the cleaning scene loads at once
    // The count starts at 1, so 14 passes make 15.
    EXPECT_EQ(Data().MechanicPassCount, 15);
    EXPECT_EQ(offers, 14);
    EXPECT_TRUE(Data().ScenarioRandomizer);
    // The last played leads the new order, and position 1 is played next.
    EXPECT_EQ(sequence->PlayOrder().front(), 13);
    // Position 0 holds the mechanic just played, so starting at 1 keeps it from coming twice in a
    // row.
    EXPECT_EQ(sequence->OrderPosition(), 1);
    EXPECT_NE(LevelOfArgs(), run::LevelType::sl6);
    // A set drops duplicates, so 14 entries show that the shuffle neither lost nor repeated a
    // mechanic.
    EXPECT_EQ(std::set<std::int32_t>(sequence->PlayOrder().begin(), sequence->PlayOrder().end()).size(), 14u);
    // What is saved is the mechanic's index taken from the order, not the position in the order.
    EXPECT_EQ(Data().IndexOfCurrectMechanicPlayed, sequence->PlayOrder()[1]);

    // The stored record holds the progress.
    UserDataStore::Instance().Load();
    EXPECT_EQ(Data().MechanicPassCount, 15);
    EXPECT_TRUE(Data().ScenarioRandomizer);
}

TEST_F(LevelSequenceTest, WithoutShufflingTheRebuiltOrderKeepsItsNumericOrderAfterTheLast) {
    sequence->SetShuffleOrder(false);
    sequence->BuildMechanics();
    sequence->StartSavedSequence();
    for (int i = 0; i < 14; ++i)
        PassMechanic();
    // Mechanic 13 moves to the front and the others keep their order behind it. Play goes on at
    // position 1, which holds mechanic 0, so l3 follows.
    const std::vector<std::int32_t> expected{13, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(sequence->PlayOrder(), expected);
    EXPECT_EQ(LevelOfArgs(), run::LevelType::l3);
}

TEST_F(LevelSequenceTest, ARunEndAlreadyCountedIsNotCountedAgainByTheMechanicsEnd) {
    sequence->BuildMechanics();
    sequence->StartSavedSequence();
    // Moves the count from 1 to 2. With the flag set below, the end of the mechanic adds nothing
    // and the count stays at 2.
    sequence->CountPass(0); // the run's end began: one pass
    sequence->SetPassCounted(true);
    PassMechanic();
    EXPECT_EQ(Data().MechanicPassCount, 2);
    // The flag covers one mechanic and is then cleared, so the next pass counts again and gives 3.
    EXPECT_FALSE(sequence->PassCounted());
    PassMechanic();
    EXPECT_EQ(Data().MechanicPassCount, 3);
}

TEST_F(LevelSequenceTest, ARelaunchResumesAtTheSavedMechanic) {
    Data().IndexOfCurrectMechanicPlayed = 5;
    Data().MechanicPassCount = 6;
    sequence->BuildMechanics();
    ASSERT_TRUE(sequence->SavedProgressUsable());
    sequence->StartSavedSequence();
    // Index 5 counts from l3 at 0, which gives l8. The saved pass count of 6 becomes the level
    // number.
    EXPECT_EQ(LevelOfArgs(), run::LevelType::l8);
    EXPECT_EQ(engine::As<std::int32_t>(sequence->SceneArgs()->at(0)), 6);
}

TEST_F(LevelSequenceTest, ASavedIndexBeyondTheModesMechanicsIsUnusable) {
    // The limits are the sizes of the two modes: 0 to 13 is usable in the normal mode and 0 to 11
    // in the season. A negative index is refused too.
    struct Case {
        bool season;
        std::int32_t index;
        bool usable;
    };
    for (const Case c : {Case{false, 13, true}, Case{false, 14, false}, Case{true, 11, true},
                         Case{true, 12, false}, Case{true, -1, false}}) {
        // Chosen before the build, which picks the mechanics of the current mode.
        sequence->SetSeasonMode(c.season);
        if (c.season)
            Data().SetSeason_IndexOfCurrectMechanicPlayed(c.index);
        else
            Data().IndexOfCurrectMechanicPlayed = c.index;
        sequence->BuildMechanics();
        EXPECT_EQ(sequence->SavedProgressUsable(), c.usable) << c.season << " " << c.index;
    }
    // A normal-mode index of 12 does not make the season's progress unusable.
    Data().IndexOfCurrectMechanicPlayed = 12;
    Data().SetSeason_IndexOfCurrectMechanicPlayed(0);
    sequence->SetSeasonMode(true);
    sequence->BuildMechanics();
    EXPECT_TRUE(sequence->SavedProgressUsable());
    // With the season's record gone, the check answers false instead of failing.
    Data().SavedData.reset();
    EXPECT_FALSE(sequence->SavedProgressUsable());
}

TEST_F(LevelSequenceTest, AStepBackKeepsTheCountAtTheFirstLevelAndCountsBackLater) {
    sequence->BuildMechanics();
    sequence->StartSavedSequence();
    // At position 0 there is nothing to go back to, so the level and the count of 1 both stay.
    sequence->LoadPrevLevel();
    EXPECT_EQ(LevelOfArgs(), run::LevelType::l3);
    EXPECT_EQ(Data().MechanicPassCount, 1);
    PassMechanic();
    PassMechanic();
    EXPECT_EQ(Data().MechanicPassCount, 3);
    // Two passes led to position 2 with a count of 3. One step back gives position 1, which is l4,
    // and a count of 2.
    sequence->LoadPrevLevel();
    EXPECT_EQ(LevelOfArgs(), run::LevelType::l4);
    EXPECT_EQ(Data().MechanicPassCount, 2);
    // A relaunch would therefore resume at mechanic 2, not at the level stepped back to.
    EXPECT_EQ(Data().IndexOfCurrectMechanicPlayed, 2); // the saved index stays
}

TEST_F(LevelSequenceTest, TheLevelSelectJumpsWithoutCountingAndKeepsInsideTheOrder) {
    sequence->SetShuffleOrder(false);
    sequence->BuildMechanics();
    sequence->StartSavedSequence();
    // Positions outside the order are moved to its nearest end: -4 becomes 0 and 99 becomes 13.
    const struct {
        std::int32_t position;
        std::int32_t expected;
        run::LevelType level;
    } jumps[] = {{5, 5, run::LevelType::l8},
                 {0, 0, run::LevelType::l3},
                 {-4, 0, run::LevelType::l3},
                 {13, 13, run::LevelType::sl6},
                 {99, 13, run::LevelType::sl6}};
    for (const auto& jump : jumps) {
        SCOPED_TRACE(jump.position);
        sequence->JumpToOrderPosition(jump.position);
        EXPECT_EQ(sequence->OrderPosition(), jump.expected);
        // Step 0 is the level scene, so a jump does not land on the cleaning scene.
        EXPECT_EQ(sequence->StepIndex(), 0);
        EXPECT_EQ(LevelOfArgs(), jump.level);
        EXPECT_EQ(Data().MechanicPassCount, 1);
    }
    // Play goes on from the place jumped to.
    sequence->JumpToOrderPosition(5);
    EXPECT_EQ(PassMechanic(), run::LevelType::l8);
    EXPECT_EQ(LevelOfArgs(), run::LevelType::l9);
    EXPECT_EQ(Data().MechanicPassCount, 2);
}

TEST_F(LevelSequenceTest, ThePassCounterMovesByOneWhateverIsWritten) {
    sequence->BuildMechanics();
    // The sign gives the direction and the size is ignored: 5 takes the count from 1 to 2, and -3
    // takes it back to 1. Zero counts forward, as the test of the run's end shows.
    sequence->CountPass(5);
    EXPECT_EQ(Data().MechanicPassCount, 2);
    sequence->CountPass(-3);
    EXPECT_EQ(Data().MechanicPassCount, 1);
}

TEST_F(LevelSequenceTest, TheSeasonModeHasItsOwnMechanicsCountersAndGameData) {
    sequence->SetSeasonMode(true);
    sequence->BuildMechanics();
    ASSERT_EQ(sequence->MechanicCount(), 12u);
    sequence->StartSavedSequence();
    EXPECT_EQ(LevelOfArgs(), run::LevelType::S1_s_l1s);
    // The first entry of the game data is the season flag, which is false in the normal mode.
    EXPECT_TRUE(engine::As<bool>(engine::As<engine::ObjectArray>(sequence->SceneArgs()->at(2))[0]));
    PassMechanic();
    EXPECT_EQ(Data().Season_MechanicPassCount(), 2);
    // The normal mode's count keeps its starting value, so a season pass does not leak into it.
    EXPECT_EQ(Data().MechanicPassCount, 1);
    EXPECT_EQ(Data().Season_IndexOfCurrectMechanicPlayed(), 1);
    // At least one save is asked for. The exact number is left open.
    EXPECT_GE(profileSaves, 1);
}

TEST_F(LevelSequenceTest, TheAuthEntryLoadsTheAuthSceneAsItsOnlyStep) {
    sequence->StartAuthSequence();
    EXPECT_EQ(loads.back(), std::make_pair(SceneId::Auth, false));
    ASSERT_TRUE(sequence->SceneArgs().has_value());
    EXPECT_EQ(engine::As<std::int32_t>(sequence->SceneArgs()->at(0)), -1);
    EXPECT_EQ(sequence->MechanicCount(), 1u);
}

TEST_F(LevelSequenceTest, AnOrderOfOneMechanicReplaysItWithoutReshuffling) {
    // Cut before the build, so that the normal mode is left with a single mechanic. Each pass then
    // reaches the end of the order, yet the randomizer flag stays false and the count goes from 1
    // to 4.
    sequence->Scenarios().resize(13); // the season's 12 and l3
    sequence->BuildMechanics();
    sequence->StartSavedSequence();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(PassMechanic(), run::LevelType::l3);
    EXPECT_FALSE(Data().ScenarioRandomizer);
    EXPECT_EQ(Data().MechanicPassCount, 4);
}

TEST_F(LevelSequenceTest, MechanicsNeedWholeNumbersForTheSeasonTimes) {
    // Replaces the values given in SetUp with an empty map, so the season times are missing when
    // the build asks for them.
    sequence->SetRemoteValues({});
    EXPECT_THROW(sequence->BuildMechanics(), flow::RemoteSettingsError);
}

} // namespace
