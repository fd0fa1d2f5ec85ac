// The debug-only profile clearing run over an in-memory database: kept members survive, every
// other member is fresh, a missing user is skipped, an unreadable record stops the run, and
// outside debug builds nothing is touched.

#include <gtest/gtest.h>

#include "data/profile/ProfileClearing.h"
#include "data/profile/ProfileDTO.h"
#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "tests/net/RestTestDoubles.h"

namespace {

using Project::Internal::PlayerData::ProfileClearing;
using Project::Runner::ProfileModel::ProfileDTO;

// Runs the clearing against a fake database whose nodes the tests fill and read directly by path,
// "profiles/" followed by the user's id.
class ProfileClearingTest : public ::testing::Test {
protected:
    // Debug mode is on by default here because the clearing refuses to work without it; the second
    // test turns it off on purpose.
    ProfileClearingTest() { engine.SetDebugBuild(true); }

    // Starts the run and pumps the engine until the callback reports. An empty result means that
    // no answer came, which is different from an answer of false.
    std::optional<bool> Clear(std::vector<std::string> ids) {
        std::optional<bool> result;
        ProfileClearing::ClearUsers(database, net::BackendProtocol::Shared(), std::move(ids),
                                    [&](bool completed) { result = completed; });
        net_test::Pump(engine, [&] { return result.has_value(); });
        return result;
    }

    // The order of the members matters: the log is open before the engine starts, and the database
    // is built from the engine, so it has to come after it.
    engine::LogCapture log;
    engine::Engine engine;
    std::shared_ptr<net_test::FakeDatabase> database = std::make_shared<net_test::FakeDatabase>(engine);
};

TEST_F(ProfileClearingTest, KeepsTheListedMembersAndSkipsMissingUsers) {
    ProfileDTO old;
    old.revenueAd = 1.5;
    old.rewardedAd = 3;
    old.seasonIdVal = "s7";
    old.seasonVal = 40;
    old.winStreakVal = 2;
    old.gems = 99;
    old.version = "1.2.0";
    old.platform = "android";
    database->nodes["profiles/u2"] = engine::JsonUtility::ToJson(old);
    // u1 has no node, yet the run still reports true: a missing user is logged and passed over,
    // and u2 is cleared after it.
    EXPECT_EQ(Clear({"u1", "u2"}), true);
    const auto fresh = engine::JsonUtility::FromJson<ProfileDTO>(database->nodes["profiles/u2"]);
    EXPECT_EQ(fresh.revenueAd, 1.5);
    EXPECT_EQ(fresh.rewardedAd, 3);
    EXPECT_EQ(fresh.seasonIdVal, "s7");
    EXPECT_EQ(fresh.seasonVal, 40);
    EXPECT_EQ(fresh.winStreakVal, 2);
    // The only member filled above that is not on the kept list, so it falls back to its default.
    EXPECT_EQ(fresh.gems, 0);
    EXPECT_EQ(fresh.version, "1.2.0");
    EXPECT_EQ(fresh.platform, "android");
    // The fresh record is stamped when it is written; the source record never had a save time.
    EXPECT_NE(fresh.saveTime, 0);
    EXPECT_TRUE(ProfileDTO(fresh).CheckMiniHash(0)) << "stamped with the check value of key 0";
    EXPECT_FALSE(database->nodes.contains("profiles/u1"));
    EXPECT_TRUE(log.Contains("no profile stored for u1", engine::LogKind::Error));
    EXPECT_TRUE(log.Contains("cleared u2", engine::LogKind::Warning));
    // The log names users by id but must not repeat values from their records.
    EXPECT_FALSE(log.Contains("s7"));
    log.Clear();
}

TEST_F(ProfileClearingTest, UnreadableRecordStopsTheRunAndReleaseBuildsRefuse) {
    database->nodes["profiles/u1"] = "{not json";
    // Readable, but second in the list. The run ends at u1, so this node must keep its exact text;
    // clearing it would have written a full record.
    database->nodes["profiles/u2"] = "{}";
    EXPECT_EQ(Clear({"u1", "u2"}), false);
    EXPECT_EQ(database->nodes["profiles/u2"], "{}");
    // With nobody to clear, the run counts as completed, so true does not mean that something was
    // changed.
    EXPECT_EQ(Clear({}), true);
    // In a release build the same call reports false before it changes anything, although u2 could
    // be read.
    engine.SetDebugBuild(false);
    EXPECT_EQ(Clear({"u2"}), false);
    EXPECT_EQ(database->nodes["profiles/u2"], "{}");
    log.Clear();
}

} // namespace
