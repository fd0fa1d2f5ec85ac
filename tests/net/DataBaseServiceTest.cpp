// The realtime database service on the stand-in: pushes and pulls, log data as text values and
// as maps, removals, the player-node listener, early failures before the databases open, and
// the round-log upload that waits for a user id.

#include <gtest/gtest.h>

#include "data/profile/RoundDTO.h"
#include "engine/app/Application.h"
#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"
#include "net/BackendProtocol.h"
#include "net/FirebaseAuthService.h"
#include "net/FirebaseDataBaseService.h"
#include "platform/PlatformError.h"
#include "platform/PlatformFixture.h"
#include "platform/auth/HostedAuth.h"
#include "platform/database/DatabasePath.h"
#include "platform/remoteconfig/RemoteConfig.h"

namespace {

using net::FirebaseDataBaseService;
using platform::Outcome;

// Runs the database service against two databases, one for player data and one for logs, and
// checks both its answers and what was stored. The fixture constructs the service with their
// addresses but leaves them closed; a test calls Open to open them and sign a user in, because the
// access rules tie a node to the id of its owner. Operations are tasks that advance with engine
// frames, so a test has to run frames before it looks at a result.
constexpr const char* kMain = "https://main.stand-in.local";
constexpr const char* kLog = "https://log.stand-in.local";

// Gives the task at most 600 frames, then reads its result. Tests that expect a fault run frames
// and look at the status instead of calling this. The task is taken by reference so the caller can
// still query it afterwards.
template <class T> T Await(engine::Engine& engine, engine::Task<T>& task) {
    engine.RunUntil([&] { return task.IsCompleted(); }, 600);
    return task.Result();
}

class DataBaseServiceTest : public platform_testing::PlatformTest {
protected:
    // The base setup has to come first, as the service is obtained from what it prepares.
    // Construct only hands over the settings: Provider remains null until CheckAndFixDependencies
    // runs.
    void SetUp() override {
        PlatformTest::SetUp();
        service = &FirebaseDataBaseService::Instance();
        net::DataBaseSettings settings;
        settings.dataBaseUrlForAndroid = kMain;
        settings.logDataBaseUrl = kLog;
        service->Construct(settings);
    }

    std::string SignIn() {
        auto done = Settle(Platform().Auth().SignInAnonymouslyAsync());
        return done.Value()->userId;
    }

    // Kept out of SetUp because some tests need the closed state or open the databases themselves.
    // The returned id is the top-level node this user may write, so tests build their paths from
    // it.
    void Open() {
        service->CheckAndFixDependencies(true);
        user = SignIn();
    }

    engine::LogCapture log;
    FirebaseDataBaseService* service = nullptr;
    std::string user;
};

// The JSON text lists the fields in the order given to the macro, which the exact comparison with
// {"name":"Ann","score":7} relies on.
struct Record {
    std::string name;
    int score = 0;
    ENGINE_JSON_RECORD(Record, name, score)
};

// Three kinds of early answer are pinned here: writes complete with false, reads fault, and
// removals succeed without having anything to do.
TEST_F(DataBaseServiceTest, EveryOperationFailsEarlyBeforeTheDatabasesOpen) {
    EXPECT_EQ(service->Provider(), nullptr);
    int events = 0;
    // A push refused because the databases are closed still raises the event once. This differs
    // from a push with an empty path, which raises nothing.
    service->PushSuccessfulEvent += engine::Listener<void(bool)>::From([&](bool) { ++events; });
    auto push = service->PushData(std::string("1"), "a");
    EXPECT_FALSE(Await(*engine, push));
    EXPECT_EQ(events, 1);
    auto pull = service->PullData("a", nullptr);
    engine->RunFrames(2);
    EXPECT_EQ(pull.Status(), engine::TaskStatus::Faulted);
    auto send = service->SendLogData("k", "b", "logs");
    EXPECT_FALSE(Await(*engine, send));
    auto get = service->GetLogData("logs");
    engine->RunFrames(2);
    EXPECT_EQ(get.Status(), engine::TaskStatus::Faulted);
    auto remove = service->RemoveLogData("k", "logs");
    auto reset = service->HardReset("logs");
    engine->RunFrames(2);
    EXPECT_EQ(remove.Status(), engine::TaskStatus::Succeeded);
    EXPECT_EQ(reset.Status(), engine::TaskStatus::Succeeded);
}

TEST_F(DataBaseServiceTest, PushAndPullRawJsonAndRecords) {
    Open();
    ASSERT_NE(service->Provider(), nullptr);
    std::vector<bool> events;
    service->PushSuccessfulEvent +=
        engine::Listener<void(bool)>::From([&](bool ok) { events.push_back(ok); });

    auto empty = service->PushData(std::string("1"), "");
    EXPECT_FALSE(Await(*engine, empty));
    EXPECT_TRUE(events.empty()) << "an empty path raises nothing";

    auto text = service->PushData(std::string(R"({"a":1})"), user + "/profile");
    EXPECT_TRUE(Await(*engine, text));
    // PushData takes text that is already JSON, so a record has to be converted with JsonText
    // first.
    auto record = service->PushData(FirebaseDataBaseService::JsonText(Record{"Ann", 7}), user + "/record");
    EXPECT_TRUE(Await(*engine, record));
    auto foreign = service->PushData(std::string("1"), "someone-else/profile");
    EXPECT_FALSE(Await(*engine, foreign)) << "another user's node is refused";
    // One entry per push that had a path: two accepted and the foreign one reported as false. The
    // empty path left no entry.
    EXPECT_EQ(events, (std::vector<bool>{true, true, false}));

    // Starts with a value that no read returns, so a callback that delivers nothing can be told
    // from a callback that never ran.
    std::optional<std::string> delivered = "unset";
    auto pulled = service->PullData(user + "/record",
                                    [&](const std::optional<std::string>& json) { delivered = json; });
    EXPECT_EQ(Await(*engine, pulled), R"({"name":"Ann","score":7})");
    EXPECT_EQ(delivered, pulled.Result());
    auto nothing = service->PullData(user + "/missing",
                                     [&](const std::optional<std::string>& json) { delivered = json; });
    EXPECT_EQ(Await(*engine, nothing), std::nullopt);
    EXPECT_EQ(delivered, std::nullopt) << "nothing stored: the callback gets none";

    // Queues a fault for the next read of the main database. The node does exist, so the failure
    // can only come from the queued fault and not from missing data.
    Platform().Database(kMain).script().Push("Get", Outcome::Fault("read failed"));
    bool called = false;
    auto failed =
        service->PullData(user + "/record", [&](const std::optional<std::string>&) { called = true; });
    engine->RunFrames(3);
    EXPECT_EQ(failed.Status(), engine::TaskStatus::Faulted);
    EXPECT_FALSE(called) << "a failed read never reaches the callback";
}

TEST_F(DataBaseServiceTest, LogDataIsStoredAsTextAndReadAsAMap) {
    Open();
    const std::string node = "player_logs/" + user;
    auto first = service->SendLogData("100", R"({"json":true})", node);
    EXPECT_TRUE(Await(*engine, first));
    // Sending under an existing key replaces its value, so three sends leave two entries, with
    // "replaced" under "100".
    auto second = service->SendLogData("100", "replaced", node);
    EXPECT_TRUE(Await(*engine, second));
    auto third = service->SendLogData("k2", "two", node);
    EXPECT_TRUE(Await(*engine, third));
    auto map = service->GetLogData(node);
    const auto values = Await(*engine, map);
    ASSERT_TRUE(values);
    EXPECT_EQ(values->size(), 2u);
    EXPECT_EQ(values->at("100"), "replaced");

    // Removing an absent key is a success, not an error, and must leave the other entries alone:
    // one remains after "k2" is gone.
    auto missing = service->RemoveLogData("nope", node);
    auto removed = service->RemoveLogData("k2", node);
    engine->RunFrames(3);
    EXPECT_EQ(missing.Status(), engine::TaskStatus::Succeeded);
    auto after = service->GetLogData(node);
    EXPECT_EQ(Await(*engine, after)->size(), 1u);
    // Clears the whole node. Reading it afterwards gives no value at all, not an empty map.
    auto reset = service->HardReset(node);
    engine->RunFrames(3);
    auto empty = service->GetLogData(node);
    EXPECT_EQ(Await(*engine, empty), std::nullopt);

    // Stores the text "x" at flat/leaf and then asks for that leaf as if it were a map. The node
    // exists, so this separates the wrong-type fault from the missing-node answer above.
    auto text = service->SendLogData("leaf", "x", "player_logs/" + user + "/flat");
    Await(*engine, text);
    auto notAMap = service->GetLogData("player_logs/" + user + "/flat/leaf");
    engine->RunFrames(3);
    EXPECT_EQ(notAMap.Status(), engine::TaskStatus::Faulted) << "a node that is not a map is an invalid cast";
}

TEST_F(DataBaseServiceTest, ThePlayerNodeListenerRaisesNodeUpdatedAndStopsOnDestroy) {
    Open();
    std::vector<std::string> updates;
    service->NodeUpdatedEvent += engine::Listener<void(const std::string&)>::From(
        [&](const std::string& json) { updates.push_back(json); });
    service->InitWithPlayerID(user);
    // Frames run before anything is written, so that the listener's first delivery, for a node
    // with no data, has had its chance to be ignored.
    engine->RunFrames(2);
    EXPECT_TRUE(updates.empty()) << "an empty node raises nothing";
    auto push = service->PushData(std::string(R"({"coins":5})"), user);
    Await(*engine, push);
    engine->RunFrames(2);
    EXPECT_EQ(updates, (std::vector<std::string>{R"({"coins":5})"}));
    // Counting listeners on the database itself shows that destroying the object detaches them,
    // which the absence of further updates alone would not prove.
    EXPECT_EQ(Platform().Database(kMain).ListenerCount(), 1u);
    engine->DestroyImmediate(service->gameObject());
    EXPECT_EQ(Platform().Database(kMain).ListenerCount(), 0u);
}

TEST_F(DataBaseServiceTest, AFailedSignInLeavesAnEmptyPlayerPath) {
    service->StartService(false, "");
    EXPECT_EQ(service->PlayerPath(), "");
    engine->DestroyImmediate(service->gameObject());
}

TEST_F(DataBaseServiceTest, TheRoundLogUploadWaitsForAUserAndWritesUnderIt) {
    Open();
    auto& round = Platform().Database("https://rounds.stand-in.local");
    // Each user may write only below their own id in this database, so the upload succeeds only if
    // it inserts the right id between "rounds" and the record's key.
    round.SetWriteRules({"rounds/$uid"});
    Project::Runner::ProfileModel::RoundDTO record;
    record.t = "win";
    record.ch = 1234;
    int completed = 0, failed = 0;
    // The key is the record's number as text, "1234". The two callbacks count completion and
    // failure separately, so the wait below ends on either one and the check after it tells which.
    auto upload = FirebaseDataBaseService::UploadAsync(
        round.GetReference("rounds"), std::to_string(record.ch), engine::JsonUtility::ToJson(record), 2.0f,
        [&] { ++completed; }, [&] { ++failed; });
    engine->RunFrames(60 * 3);
    EXPECT_EQ(completed + failed, 0) << "no user id stored yet: nothing is written under an empty child";
    // The user has been signed in since Open, yet nothing was written until now: the upload takes
    // the id from this stored preference and not from the authentication service.
    engine->System<engine::Application>().Preferences().SetString("Auth.UserId", user);
    engine->RunUntil([&] { return completed + failed > 0; }, 60);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(round.Read({"rounds", user, "1234"}).has_value());
}

} // namespace

namespace {

// Who may read and write what, with the service's own rules, asked as two players and as a
// client nobody is signed in to. The season's rows are the backend's to write.
TEST_F(DataBaseServiceTest, EachPlayerReadsAndWritesOnlyTheirOwnNodesAndReadsTheBoard) {
    // The season is made active before the service opens the databases, and the table below
    // depends on it: players may read seasons/7 but not seasons/6.
    Platform().Config().SetActiveValues({{"leaderboard_season_id", "seasons/7"}});
    service->CheckAndFixDependencies(true);
    auto& main = Platform().Database(kMain);
    auto& logs = Platform().Database(kLog);
    auto& auth = Platform().Auth();
    // Signs out whoever is current, then creates the account or signs in to an existing one, and
    // returns its id. The assertion inside only records a failure, so the loop below checks the id
    // again.
    const auto account = [&](const std::string& email, bool create) {
        auth.SignOut();
        auto done = Settle(create ? auth.CreateUserWithEmailAndPasswordAsync(email, "secret-1234")
                                  : auth.SignInWithEmailAndPasswordAsync(email, "secret-1234"));
        EXPECT_EQ(done.Status(), platform::OpStatus::Completed) << done.Error();
        return auth.CurrentUserId();
    };
    const std::string a = account("a@runner.test", true);
    const std::string b = account("b@runner.test", true);
    const net::BackendProtocol& protocol = net::BackendProtocol::Shared();
    // The backend's row for A and the wallet record are written with the service's rights.
    main.ServiceWrite(platform::DatabasePath::Split("seasons/7"), nlohmann::json{{"A@" + a + "@p", 5}});
    main.ServiceWrite({"player_wallets", "addr1"}, nlohmann::json{{"user", a}});

    // The order matters: the enum value is used as the index into the read and write arrays, so A
    // is column 0, B column 1 and Nobody column 2.
    enum class Who { A, B, Nobody };
    enum class Db { Main, Log };
    // Parent nodes are listed beside their children on purpose. A may read their own profile, but
    // "profiles" as a whole, "player_logs" and the root are refused to everyone, so no one can
    // list other players' data.
    const struct {
        Db db;
        std::string path;
        bool read[3];  // by A, by B, by nobody
        bool write[3]; // by A, by B, by nobody
    } cases[] = {
        {Db::Main, protocol.ProfilePath(a), {true, false, false}, {true, false, false}},
        {Db::Main, protocol.ProfilePath(a) + "/coins", {true, false, false}, {true, false, false}},
        {Db::Main, a, {true, false, false}, {true, false, false}},
        {Db::Log, protocol.LogPath(a), {true, false, false}, {true, false, false}},
        {Db::Log, protocol.LogPath(a) + "/100", {true, false, false}, {true, false, false}},
        {Db::Main, "seasons/7", {true, true, false}, {false, false, false}},
        {Db::Main, "seasons/7/A@" + a + "@p", {true, true, false}, {false, false, false}},
        {Db::Main, "seasons/7/B@" + b + "@p", {true, true, false}, {false, false, false}},
        {Db::Main, "seasons/6", {false, false, false}, {false, false, false}},
        {Db::Main, "player_wallets/addr1", {true, true, false}, {false, false, false}},
        {Db::Main, "profiles", {false, false, false}, {false, false, false}},
        {Db::Main, "", {false, false, false}, {false, false, false}},
        {Db::Log, "player_logs", {false, false, false}, {false, false, false}},
    };
    for (const Who who : {Who::A, Who::B, Who::Nobody}) {
        auth.SignOut();
        if (who != Who::Nobody)
            account(who == Who::A ? "a@runner.test" : "b@runner.test", false);
        const std::string me = auth.CurrentUserId();
        // Guards the rest of the pass: with the wrong identity every expectation below would be
        // compared with another player's column.
        ASSERT_EQ(me, who == Who::A ? a : who == Who::B ? b : std::string());
        const auto index = static_cast<std::size_t>(who);
        for (const auto& entry : cases) {
            SCOPED_TRACE(entry.path + " as " + (me.empty() ? std::string("nobody") : me));
            auto& database = entry.db == Db::Main ? main : logs;
            auto reference =
                entry.path.empty() ? database.RootReference() : database.GetReference(entry.path);
            auto read = Settle(reference.GetValueAsync());
            EXPECT_EQ(read.Status() == platform::OpStatus::Completed, entry.read[index]) << read.Error();
            // The ordered query is checked against the same column as the plain read, so the rules
            // can't differ between the two ways of reading.
            platform::DatabaseQuery byValue;
            byValue.orderBy = platform::DatabaseQuery::OrderBy::Value;
            auto query = Settle(reference.QueryAsync(byValue));
            EXPECT_EQ(query.Status() == platform::OpStatus::Completed, entry.read[index]) << query.Error();
            // A permitted listener is removed at once so it doesn't stay attached during the
            // writes below. A refused one throws from the call itself, whereas refused reads and
            // writes report through the operation's status.
            if (entry.read[index]) {
                EXPECT_NO_THROW(
                    reference.RemoveValueListener(reference.AddValueListener([](const auto&) {})));
            } else {
                EXPECT_THROW(reference.AddValueListener([](const auto&) {}), platform::PlatformError);
            }
            if (entry.path.empty())
                continue; // never written over, whoever asks
            // Reads the stored value directly from the database, without the current player's
            // rights, so it works for refused nodes too. An absent node gives an empty optional.
            const std::optional<nlohmann::json> before =
                database.Read(platform::DatabasePath::Split(entry.path));
            auto write = Settle(reference.SetRawJsonValueAsync("9"));
            EXPECT_EQ(write.Status() == platform::OpStatus::Completed, entry.write[index]) << write.Error();
            if (write.Status() == platform::OpStatus::Completed) {
                // Puts the old content back after an accepted write. Otherwise the 9 written to
                // A's profile would still be there when the next case addresses "coins" beneath
                // it, and later cases would depend on their place in the table.
                database.ServiceWrite(platform::DatabasePath::Split(entry.path), before);
            } else {
                // Checks the reason as well as the failure, so an operation that fails for some
                // unrelated cause isn't taken for a working access rule.
                EXPECT_NE(write.Error().find("Permission denied"), std::string::npos);
                EXPECT_EQ(database.Read(platform::DatabasePath::Split(entry.path)), before)
                    << "nothing written";
            }
        }
    }
}

} // namespace
