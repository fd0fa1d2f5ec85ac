// The player data record: schema defaults, growth of lists written by older versions, the gold
// slot's widening, season mode through the profile (floors, saturation), the season switch and
// the stat events, and the one-time repair of stored elements of the wrong type.

#include <gtest/gtest.h>

#include <limits>

#include "PlayerDataFixture.h"
#include "data/spots/SpotNames.h"
#include "engine/log/Log.h"
#include "engine/storage/PreferencesStore.h"

namespace player_data_test {
namespace {

using DudirIvazidazi::PlayerData::DataValue;
using DudirIvazidazi::PlayerData::UserDataError;
using DudirIvazidazi::PlayerData::UserDataSaved;
using DudirIvazidazi::PlayerData::ValueList;
using Services::Spots::SpotNames;

// Starts each test from an opened store. The typed accessors go through Record(), while Section()
// reaches the stored lists beneath them, so a test can plant values that the setters would not
// write.
class UserDataTest : public PlayerDataTest {
protected:
    // The base constructor has already pointed the persistent-data path at the temporary folder,
    // so the store opens its file there. Calling Init any earlier would use whatever path was set
    // before.
    UserDataTest() { Store().Init(); }
    // Returns a reference into the live record. Assigning to it replaces the stored list itself,
    // types included.
    ValueList& Section(UserDataSaved key) { return Record().Section(key); }
};

TEST_F(UserDataTest, AFreshRecordReadsTheSchemaDefaults) {
    UserData& r = Record();
    EXPECT_EQ(r.Game_LaunchCount(), 0);
    EXPECT_EQ(r.Gold(), 0);
    EXPECT_EQ(r.TrovikGold(), 0);
    EXPECT_EQ(r.Veradivaze(), 0);
    EXPECT_EQ(r.PendingTRVK(), 0.0);
    EXPECT_EQ(r.TrovikGems(), 0.0);
    // Comparing whole vectors shows all five values in one failure message. The two purchased
    // counts start at 1, the by-ad counts and the watched ads at 0.
    EXPECT_EQ((std::vector<int>{r.PowerPointsPurchased(), r.PowerPointsByAd(), r.HealthPointsPurchased(),
                                r.HealthPointsByAd(), r.TempAdsWatched()}),
              (std::vector<int>{1, 0, 1, 0, 0}));
    EXPECT_EQ((std::vector<int>{r.CF_BossLifePoints(), r.CF_BossDeathCount(), r.WinStreakCount()}),
              (std::vector<int>{1, 0, 0}));
    EXPECT_TRUE(r.Settings_soundOn());
    EXPECT_TRUE(r.Settings_vibroOn());
    EXPECT_FALSE(r.Season_isSwitchedOn());
    EXPECT_FALSE(r.Season_ScenarioRandomizer());
    EXPECT_EQ(r.Season_ID(), "");
    EXPECT_EQ(r.MechanicPassCount, 1);
    EXPECT_FALSE(r.IsVip());
}

TEST_F(UserDataTest, ShortListsGrowAndLongListsKeepTheirTail) {
    // Three elements stand in for a list from a shorter schema. By the size check below it has
    // grown to five: the missing fifth element reads as 0 and the stored 4 is kept.
    Section(UserDataSaved::Stats) = {std::int32_t{4}, std::int32_t{2}, std::int32_t{6}};
    // Two elements more than the five of the schema. The trailing text and bool must survive the
    // reads, so that entries this schema does not know are not dropped.
    Section(UserDataSaved::Finance) = {
        std::int64_t{9}, std::int32_t{1}, std::int32_t{2}, 0.5, 0.25, std::string("extra"), true};
    EXPECT_EQ(Record().HealthPointsByAd(), 0);
    EXPECT_EQ(Record().PowerPointsPurchased(), 4);
    EXPECT_EQ(Section(UserDataSaved::Stats).size(), 5u);
    EXPECT_EQ(Record().Gold(), 9);
    EXPECT_EQ(Section(UserDataSaved::Finance).size(), 7u);
}

TEST_F(UserDataTest, GoldWidensOldSlotsToInt64WithHalfEvenRounding) {
    struct Case {
        DataValue stored;
        std::int64_t expected;
    };
    // The halves tell the rounding modes apart: 12.5 goes to 12 and 13.5 to 14, each to the even
    // neighbour, and -2.5 to -2. Rounding halves away from zero would give 13 and -3; truncation
    // would give 13 for 13.5.
    const Case cases[] = {
        {std::int32_t{250}, 250}, {12.5f, 12}, {13.5f, 14}, {-2.5f, -2}, {std::int64_t{7}, 7}};
    for (const auto& c : cases) {
        Section(UserDataSaved::Finance).at(0) = c.stored;
        EXPECT_EQ(Record().Gold(), c.expected);
        // Reading has a side effect: whatever type the slot held, it holds an int64 afterwards.
        EXPECT_TRUE(std::holds_alternative<std::int64_t>(Section(UserDataSaved::Finance).at(0)));
    }
    // 1e30 is far beyond the int64 maximum of about 9.2e18, so no conversion exists and the read
    // must throw instead of returning some clamped or wrapped amount.
    Section(UserDataSaved::Finance).at(0) = 1e30f;
    EXPECT_THROW(Record().Gold(), UserDataError);
}

TEST_F(UserDataTest, MissingSectionsAndWrongTypesAreReported) {
    // Text in an integer slot is neither parsed nor replaced by the default on a plain read; only
    // RepairSections does the replacing.
    Section(UserDataSaved::Stats).at(0) = std::string("four");
    EXPECT_THROW(Record().PowerPointsPurchased(), UserDataError);
    Record().SavedData->erase(UserDataSaved::CatFight);
    EXPECT_THROW(Record().CF_BossDeathCount(), UserDataError);
    // A missing section makes its getters throw until EnsureSections puts it back with the schema
    // defaults, which is why boss life reads 1 again.
    Record().EnsureSections();
    EXPECT_EQ(Record().CF_BossLifePoints(), 1);
}

TEST_F(UserDataTest, RepairResetsWrongElementsToDefaultsOnceWithAWarning) {
    // Four elements here are wrong: the text in Stats[0], the gold that no int64 can hold, the
    // double in the ticket slot and the integer in the vibration slot. The valid 3 and false stay
    // as they are.
    Section(UserDataSaved::Stats) = {std::string("four"), std::int32_t{3}};
    Section(UserDataSaved::Finance) = {1e30f, 2.0};
    // The 99 lies past the two settings the test reads. It is not counted as wrong and not
    // removed, hence the size of 3 below.
    Section(UserDataSaved::Settings) = {false, std::int32_t{1}, std::int32_t{99}};
    engine::LogCapture log;
    EXPECT_EQ(Record().RepairSections(), 4);
    EXPECT_TRUE(log.Contains("Stats[0]", engine::LogKind::Warning));
    EXPECT_EQ(Record().PowerPointsPurchased(), 1);
    EXPECT_EQ(Record().PowerPointsByAd(), 3);
    EXPECT_EQ(Record().Gold(), 0);
    EXPECT_EQ(Record().TrovikGold(), 0);
    EXPECT_FALSE(Record().Settings_soundOn());
    EXPECT_TRUE(Record().Settings_vibroOn());
    EXPECT_EQ(Section(UserDataSaved::Settings).size(), 3u);
    // The first pass wrote the defaults into the record, so a second pass finds nothing left to
    // repair.
    EXPECT_EQ(Record().RepairSections(), 0);
}

// The listener is kept in a variable because removal needs the same one that was added.
TEST_F(UserDataTest, TheSeasonSwitchWritesThePreferenceAndCallsBackEveryTime) {
    int calls = 0;
    auto callback = engine::Listener<void()>::From([&] { ++calls; });
    Record().AddOnSeasonSwitched(callback);
    // The switch is already off in a fresh record. Writing the same value again must still store
    // the preference and call back; the fallback of -1 tells a stored 0 from a missing key.
    Record().SetSeason_isSwitchedOn(false);
    EXPECT_EQ(App().Preferences().GetInt(SpotNames::Game::SeasonMode, -1), 0);
    EXPECT_EQ(calls, 1);
    ConstructedProfile();
    Record().SetSeason_isSwitchedOn(true);
    EXPECT_EQ(App().Preferences().GetInt(SpotNames::Game::SeasonMode), 1);
    // A second store opened on the same file reads the value from disk, which proves that the
    // switch saved the preferences and did not only change them in memory.
    EXPECT_EQ(engine::PreferencesStore(App().Preferences().FilePath()).GetInt(SpotNames::Game::SeasonMode),
              1);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(Record().RemoveOnSeasonSwitched(callback));
    EXPECT_FALSE(Record().RemoveOnSeasonSwitched(callback));
}

TEST_F(UserDataTest, SeasonModeReadsAndWritesTheProfileAndKeepsLocalValues) {
    Record().SetGold(40);
    Record().SetWinStreakCount(3);
    SeasonOn();
    // Changes the profile behind the record's back: Gold() has to return 900, which shows that
    // season mode reads the provider's data and not the local 40.
    provider.data.gems = 900;
    EXPECT_EQ(Record().Gold(), 900);
    Record().SetGold(950);
    EXPECT_EQ(provider.data.gems, 950);
    Record().SetWinStreakCount(8);
    EXPECT_EQ(provider.data.winStreakVal, 8);
    Record().SetTrovikGold(12);
    EXPECT_EQ(provider.data.seasonVal, 12);
    // Switching back uncovers the local 40 and 3 unchanged, since the season writes of 950 and 8
    // went to the profile alone.
    Record().SetSeason_isSwitchedOn(false);
    EXPECT_EQ(Record().Gold(), 40);
    EXPECT_EQ(Record().WinStreakCount(), 3);
}

// Each 32-bit property that lives in the profile in season mode and in a local slot otherwise: a
// write in one mode is read back in that mode, reaches the profile field in season mode only, and
// leaves the other mode's value alone.
TEST_F(UserDataTest, SeasonOrLocalPropertiesKeepOneValuePerMode) {
    using Record_ = DudirIvazidazi::PlayerData::UserData;
    using ProfileData = decltype(provider.data);
    // Pointers to members let the same loops drive every property: its getter, its setter and the
    // profile field that must receive the season value.
    struct Case {
        const char* name;
        std::int32_t (Record_::*get)();
        void (Record_::*set)(std::int32_t);
        std::int32_t ProfileData::*field;
        bool local; // false: no local slot (0 outside season mode)
    };
    const Case cases[] = {
        {"boss life", &Record_::CF_BossLifePoints, &Record_::SetCF_BossLifePoints, &ProfileData::bossLife,
         true},
        {"boss deaths", &Record_::CF_BossDeathCount, &Record_::SetCF_BossDeathCount,
         &ProfileData::bossDeathCount, true},
        {"ultimate boss deaths", &Record_::CF_UltimateBossDeathCount, &Record_::SetCF_UltimateBossDeathCount,
         &ProfileData::ultBossDeathCount, false},
        {"win streak", &Record_::WinStreakCount, &Record_::SetWinStreakCount, &ProfileData::winStreakVal,
         true},
        {"power bought", &Record_::PowerPointsPurchased, &Record_::SetPowerPointsPurchased,
         &ProfileData::powerPurchased, true},
        {"power by ad", &Record_::PowerPointsByAd, &Record_::SetPowerPointsByAd, &ProfileData::powerByAd,
         true},
        {"health bought", &Record_::HealthPointsPurchased, &Record_::SetHealthPointsPurchased,
         &ProfileData::healthPurchased, true},
        {"health by ad", &Record_::HealthPointsByAd, &Record_::SetHealthPointsByAd, &ProfileData::healthByAd,
         true},
        {"ads watched", &Record_::TempAdsWatched, &Record_::SetTempAdsWatched, &ProfileData::tempAdsWatched,
         true},
    };
    // Distinct values for every property at once, so two properties sharing a place show.
    Record_& record = Record();
    // Row 2, the ultimate boss deaths, gets 12 locally and 102 in season; being without a local
    // slot, it reads 0 at the end. All values lie above the floor of 1, so no floor alters them.
    const auto local = [](std::size_t i) { return static_cast<std::int32_t>(10 + i); };
    const auto season = [](std::size_t i) { return static_cast<std::int32_t>(100 + i); };
    record.SetSeason_isSwitchedOn(false);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        (record.*cases[i].set)(local(i));
    SeasonOn();
    // All writes come before the first check, so a setter that overwrote another property's place
    // is caught whatever the order of the rows.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        (record.*cases[i].set)(season(i));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(provider.data.*cases[i].field, season(i));
        EXPECT_EQ((record.*cases[i].get)(), season(i));
    }
    record.SetSeason_isSwitchedOn(false);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ((record.*cases[i].get)(), cases[i].local ? local(i) : 0);
    }
}

TEST_F(UserDataTest, SeasonFloorsWriteOneBackAndPostTheStatEvent) {
    SeasonOn();
    // Drops the kinds recorded during setup, so that the next comparison sees just what the getter
    // posts.
    TakeKinds();
    // In season mode this getter can write: a count below 1 is raised to 1 in the profile, and the
    // change is posted as if a setter had made it.
    EXPECT_EQ(Record().PowerPointsPurchased(), 1);
    EXPECT_EQ(provider.data.powerPurchased, 1);
    EXPECT_EQ(TakeKinds(), std::vector<GlobalDataKind>{GlobalDataKind::StatPowerChanged});
    EXPECT_EQ(Record().HealthPointsPurchased(), 1);
    EXPECT_EQ(TakeKinds(), std::vector<GlobalDataKind>{GlobalDataKind::StatHealthChanged});
    EXPECT_EQ(Record().CF_BossLifePoints(), 1);
    EXPECT_EQ(provider.data.bossLife, 1);
}

// The season switch is never turned on here, yet the getter reads the profile. A 0 is raised to 1
// and written back, while 4 is returned as it is.
TEST_F(UserDataTest, MechanicPassCountUsesTheProfileInBothModesWithFloorOne) {
    ConstructedProfile();
    provider.data.p_mechPassCnt = 0;
    EXPECT_EQ(Record().Season_MechanicPassCount(), 1);
    EXPECT_EQ(provider.data.p_mechPassCnt, 1);
    provider.data.p_mechPassCnt = 4;
    EXPECT_EQ(Record().Season_MechanicPassCount(), 4);
}

TEST_F(UserDataTest, TicketsSaturateWhenTheSeasonResultLeavesInt32) {
    SeasonOn();
    // 2^40 has only zeros in its low 32 bits, so a plain narrowing cast would read 0 tickets. The
    // getter stops at the int32 bounds instead.
    provider.data.seasonVal = std::int64_t{1} << 40;
    EXPECT_EQ(Record().TrovikGold(), std::numeric_limits<std::int32_t>::max());
    provider.data.seasonVal = -(std::int64_t{1} << 40);
    EXPECT_EQ(Record().TrovikGold(), std::numeric_limits<std::int32_t>::min());
    // Saturation affects the returned value only. Unlike the floors, it is not written back, so
    // the full result stays in the profile.
    EXPECT_EQ(provider.data.seasonVal, -(std::int64_t{1} << 40));
}

TEST_F(UserDataTest, TheWholeTicketValueIsReadAndWrittenIn64Bits) {
    SeasonOn();
    // The added 1 reveals a loss of precision: a detour through 32 bits would leave 1, and one
    // through float would drop it.
    Record().SetTrovikGold64((std::int64_t{1} << 40) + 1);
    EXPECT_EQ(provider.data.seasonVal, (std::int64_t{1} << 40) + 1);
    EXPECT_EQ(Record().TrovikGold64(), (std::int64_t{1} << 40) + 1);
    // Outside season mode the local slot holds 32 bits: a larger write stops at its bound.
    Record().SetSeason_isSwitchedOn(false);
    Record().SetTrovikGold64(std::int64_t{1} << 40);
    EXPECT_EQ(Record().TrovikGold64(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(provider.data.seasonVal, (std::int64_t{1} << 40) + 1);
}

TEST_F(UserDataTest, UltimateBossCountExistsOnlyInSeasonMode) {
    ConstructedProfile();
    // Without season mode the count has nowhere to go: the write is discarded, reaching neither
    // the record nor the profile.
    Record().SetCF_UltimateBossDeathCount(5);
    EXPECT_EQ(Record().CF_UltimateBossDeathCount(), 0);
    EXPECT_EQ(provider.data.ultBossDeathCount, 0);
    Record().SetSeason_isSwitchedOn(true);
    Record().SetCF_UltimateBossDeathCount(5);
    EXPECT_EQ(Record().CF_UltimateBossDeathCount(), 5);
}

TEST_F(UserDataTest, SeasonModeWithoutAProfileValueIsAnError) {
    Record().SetSeason_isSwitchedOn(true); // the profile holder has no provider
    // There is no fallback to the local gold, which would otherwise pass for the season balance.
    EXPECT_THROW(Record().Gold(), UserDataError);
}

TEST_F(UserDataTest, StatWritesPostTheirKindAndTemporariesClampAtZero) {
    UserData& r = Record();
    TakeKinds();
    r.SetPowerPointsPurchased(2);
    r.SetPowerPointsByAd(1);
    r.SetHealthPointsPurchased(2);
    r.SetHealthPointsByAd(1);
    // The clamped write still posts its kind, and the temporary setters share the kinds of the
    // permanent ones. SetTempGold posts nothing and keeps its negative value, so seven writes give
    // six kinds.
    r.SetTempPowerPoints(-5);
    r.SetTempHealthPoints(7);
    r.SetTempGold(-5);
    using K = GlobalDataKind;
    EXPECT_EQ(TakeKinds(), (std::vector<K>{K::StatPowerChanged, K::StatPowerChanged, K::StatHealthChanged,
                                           K::StatHealthChanged, K::StatPowerChanged, K::StatHealthChanged}));
    EXPECT_EQ(r.TempPowerPoints(), 0);
    EXPECT_EQ(r.TempHealthPoints(), 7);
    EXPECT_EQ(r.TempGold(), -5);
}

} // namespace
} // namespace player_data_test
