// The realtime-database stand-in: path checks, raw JSON and text values, removal, listeners,
// the hosted ordering of children, the per-user write rules and durability across a restart.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>

#include "PlatformFixture.h"
#include "platform/PlatformError.h"
#include "platform/auth/HostedAuth.h"
#include "platform/database/DatabasePath.h"
#include "platform/database/RealtimeDatabase.h"
#include "support/ScopedUmask.h"

namespace {

using platform::DatabaseQuery;
using platform::OpStatus;
using platform_testing::PlatformTest;

// Requests go through references to paths, and Settle() steps the engine until each one ends, so
// the tests read as straight sequences of writes and reads. A written JSON tree is kept as one row
// per leaf in an SQLite file, and reads put the tree together again from the rows below the path
// asked for. A worker does the file work in request order, while results and listener calls arrive
// on engine frames. Several tests open the file directly with SQLite to hold its lock, undo its
// index or damage its rows. The last two tests use the database without an engine, calling Write
// and Read directly.
constexpr const char* kUrl = "https://runner-test-main.stand-in.local";

// Db() asks the platform again on each call, so after StartEngine() it gives the new engine's
// database on the same file. A reference obtained before a restart must not be used after it.
class RealtimeDatabaseTest : public PlatformTest {
protected:
    platform::RealtimeDatabase& Db() { return Platform().Database(kUrl); }

    // The ASSERT leaves only this helper, not the calling test, which goes on after a failed write
    // with the failure already reported.
    void Set(const std::string& path, const std::string& json) {
        auto done = Settle(Db().GetReference(path).SetRawJsonValueAsync(json));
        ASSERT_EQ(done.Status(), OpStatus::Completed) << done.Error();
    }
    void Remove(const std::string& path) {
        auto done = Settle(Db().GetReference(path).RemoveValueAsync());
        ASSERT_EQ(done.Status(), OpStatus::Completed) << done.Error();
    }
    // EXPECT is used because ASSERT cannot leave a function that returns a value. A request
    // without a value yields nullopt, so a fault shows up as a failed check and not as a bad
    // dereference.
    std::optional<std::string> Get(const std::string& path) {
        auto done = Settle(Db().GetReference(path).GetValueAsync());
        EXPECT_EQ(done.Status(), OpStatus::Completed) << done.Error();
        return done.Value() ? done.Value()->GetRawJsonValue() : std::nullopt;
    }
};

TEST(DatabasePath, InvalidPathsAreRefusedWithAClearError) {
    // Latin-1 "é", a lone continuation byte, an overlong "/", a surrogate: none is UTF-8.
    const char* bad[] = {"a//b", "/a",     "a/",    "a.b",     "a$b",    "a#b",      "a[b",
                         "a]b",  "a\x01z", "a\x7f", "Ren\xe9", "a/\x80", "\xc0\xaf", "\xed\xa0\x80"};
    for (const char* path : bad)
        EXPECT_THROW(platform::DatabasePath::Split(path), platform::PlatformError) << path;
    // Size is refused as well as content: this is a single key of 769 bytes, and the path below
    // has 33 keys, one from the start value and 32 from the loop.
    EXPECT_THROW(platform::DatabasePath::Split(std::string(769, 'x')), platform::PlatformError);
    std::string deep = "n";
    for (int i = 1; i < 33; ++i)
        deep += "/n";
    EXPECT_THROW(platform::DatabasePath::Split(deep), platform::PlatformError);
    EXPECT_EQ(platform::DatabasePath::Split("users/u1/name").size(), 3u);
    // Here é is properly encoded in two bytes. The last key is U+FFFD itself, a legal character,
    // so the check may not take it as a sign of text that failed to decode.
    EXPECT_EQ(platform::DatabasePath::Split("users/Ren\xc3\xa9/\xef\xbf\xbd").size(), 3u);
    // The empty path is the root and has no keys; it is not the same as an empty key inside a
    // path, which is refused.
    EXPECT_TRUE(platform::DatabasePath::Split("").empty());
}

TEST_F(RealtimeDatabaseTest, SetGetRemoveAndTextValues) {
    EXPECT_EQ(Get("players/u1"), std::nullopt) << "nothing stored reads as none";
    Set("players/u1", R"({"name":"Ann","stats":{"wins":3,"ratio":0.5},"flags":[true,false]})");
    EXPECT_EQ(Get("players/u1/stats/wins"), "3");
    EXPECT_EQ(Get("players/u1/flags"), "[true,false]");
    // Setting a node replaces all of it, with no merge: ratio was under stats before and is gone
    // in the next read, while the siblings flags and name stay.
    Set("players/u1/stats", R"({"wins":4})");
    EXPECT_EQ(Get("players/u1"), R"({"flags":[true,false],"name":"Ann","stats":{"wins":4}})");

    // SetValueAsync stores its argument as a string even when it looks like JSON, so it reads back
    // quoted and escaped. SetRawJsonValueAsync would have parsed the same text into an object.
    auto text = Settle(Db().GetReference("logs/u1/k").SetValueAsync(R"({"a":1})"));
    ASSERT_EQ(text.Status(), OpStatus::Completed);
    EXPECT_EQ(Get("logs/u1/k"), R"("{\"a\":1}")") << "a text value stays a text";
    Set("logs/u1/k/deeper", "5");
    EXPECT_EQ(Get("logs/u1"), R"({"k":{"deeper":5}})") << "a leaf on the way down is replaced";

    // Removing a node that does not exist completes like any other removal.
    ASSERT_EQ(Settle(Db().GetReference("logs/u1/missing").RemoveValueAsync()).Status(), OpStatus::Completed);
    ASSERT_EQ(Settle(Db().GetReference("logs/u1").RemoveValueAsync()).Status(), OpStatus::Completed);
    EXPECT_EQ(Get("logs/u1"), std::nullopt);
    EXPECT_EQ(Get("players/u1/name"), R"("Ann")") << "a removal touches only its node";
}

TEST_F(RealtimeDatabaseTest, MalformedValuesFaultAndWriteNothing) {
    Set("a", R"({"keep":1})");
    // In turn: a text cut short, a key with a character that paths refuse, an empty key, and
    // nesting that goes too deep.
    const char* bad[] = {"{", R"({"a.b":1})", R"({"":1})",
                         "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"};
    for (const char* json : bad) {
        auto done = Settle(Db().GetReference("a").SetRawJsonValueAsync(json));
        EXPECT_EQ(done.Status(), OpStatus::Faulted) << json;
        EXPECT_FALSE(done.Error().empty());
    }
    // One read after the loop is enough: had any of the four replaced or cleared the node, keep
    // would be missing here.
    EXPECT_EQ(Get("a"), R"({"keep":1})");
    // These two throw straight from the call, unlike the malformed values above, which fault their
    // request.
    EXPECT_THROW(Db().GetReference("a").Child(""), platform::PlatformError);
    EXPECT_THROW(Platform().Database("http://plain.example"), platform::PlatformError);
}

TEST_F(RealtimeDatabaseTest, AValueListenerGetsTheCurrentValueThenEveryChange) {
    Set("players/u1/score", "1");
    std::vector<std::string> seen;
    auto reference = Db().GetReference("players/u1");
    const auto id = reference.AddValueListener([&](const platform::DataSnapshot& snapshot) {
        seen.push_back(snapshot.GetRawJsonValue().value_or("null"));
    });
    EXPECT_TRUE(seen.empty()) << "the first call comes on a later frame";
    engine->RunFrames(2);
    EXPECT_EQ(seen, (std::vector<std::string>{R"({"score":1})"}));
    Set("players/u1/score", "2");
    // Writing the parent replaces its whole subtree, so u1 disappears and its listener hears a
    // snapshot without a value, recorded as null. The write to other lies outside the listened
    // path and adds no entry.
    Set("players", R"({"u2":{"score":9}})");
    Set("other", "1");
    engine->RunFrames(2);
    EXPECT_EQ(seen, (std::vector<std::string>{R"({"score":1})", R"({"score":2})", "null"}));
    reference.RemoveValueListener(id);
    // This write would have been the fourth entry; the size staying at 3 shows that the listener
    // is really detached.
    Set("players/u1/score", "3");
    engine->RunFrames(2);
    EXPECT_EQ(seen.size(), 3u) << "a removed listener hears nothing, even what was already queued";
}

TEST_F(RealtimeDatabaseTest, ChildrenOrderAsTheHostedDatabaseOrdersThem) {
    // Keys: integers first by number (with 32-bit bounds), then texts; values by kind, then key.
    Set("board", R"({
        "b": {"score": "text"}, "10": {"score": 5}, "9": {"score": 5}, "a": {"score": 2.5},
        "-3": {"score": true}, "2147483648": {"score": false}, "z": {}, "c": {"score": {"deep": 1}},
        "n": {"score": null, "x": 1}, "07": {"score": 100}
    })");
    // A query left at its defaults orders by key.
    DatabaseQuery byKey;
    auto keys = [&](const DatabaseQuery& query) {
        auto done = Settle(Db().GetReference("board").QueryAsync(query));
        EXPECT_EQ(done.Status(), OpStatus::Completed) << done.Error();
        std::vector<std::string> result;
        for (const auto& [key, value] : done.Value()->Children())
            result.push_back(key);
        return result;
    };
    // The integers -3, 9 and 10 go by number. The key 07 counts as text because of its leading
    // zero, and 2147483648 because it is one above the largest 32-bit integer. The child z is
    // absent, since an empty object stores nothing.
    EXPECT_EQ(keys(byKey),
              (std::vector<std::string>{"-3", "9", "10", "07", "2147483648", "a", "b", "c", "n"}));

    DatabaseQuery byScore;
    byScore.orderBy = DatabaseQuery::OrderBy::Child;
    byScore.child = "score";
    // The kinds follow one another as null, false, true, numbers, texts, objects: n has no score,
    // then 2147483648 is false and -3 is true. Among the numbers a has 2.5, then 9 and 10 tie at 5
    // and fall back to key order, then 07 has 100.
    EXPECT_EQ(keys(byScore),
              (std::vector<std::string>{"n", "2147483648", "-3", "a", "9", "10", "07", "b", "c"}));

    DatabaseQuery top = byScore;
    // The range 0 to 50 admits only numbers within it: a, 9 and 10 remain, 07 is out with 100, and
    // the other kinds sort before or after. The last two of the three are 9 and 10.
    top.startAt = nlohmann::json(0);
    top.endAt = nlohmann::json(50);
    top.limitToLast = 2;
    EXPECT_EQ(keys(top), (std::vector<std::string>{"9", "10"}));
    // Zero means no limit, so the limit from the other end can take over.
    top.limitToLast = 0;
    top.limitToFirst = 2;
    EXPECT_EQ(keys(top), (std::vector<std::string>{"a", "9"}));
    top.startAt = nlohmann::json(5);
    // The key breaks ties at the start value: 9 and 10 both score 5, but 9 sorts before the start
    // key and is left out.
    top.startAtKey = "10";
    EXPECT_EQ(keys(top), (std::vector<std::string>{"10"}));
}

// The ordered answers follow every kind of write: replacing a row, a leaf becoming an object,
// removing rows until a node is empty, a write above the board, and a file made before the
// stand-in kept its order in an index.
TEST_F(RealtimeDatabaseTest, OrderedQueriesFollowEveryWrite) {
    // Children are written as key=value in the order returned, so one string comparison checks
    // order and content together.
    auto keys = [&](const std::string& path, const DatabaseQuery& query) {
        auto done = Settle(Db().GetReference(path).QueryAsync(query));
        EXPECT_EQ(done.Status(), OpStatus::Completed) << done.Error();
        std::string result;
        for (const auto& [key, value] : done.Value()->Children())
            result += (result.empty() ? "" : " ") + key + "=" + value.dump();
        return result;
    };
    DatabaseQuery byValue;
    byValue.orderBy = DatabaseQuery::OrderBy::Value;
    DatabaseQuery lastTwo = byValue;
    lastTwo.limitToLast = 2;
    DatabaseQuery byScore;
    byScore.orderBy = DatabaseQuery::OrderBy::Child;
    byScore.child = "score";
    DatabaseQuery firstTwoByScore = byScore;
    firstTwoByScore.limitToFirst = 2;
    DatabaseQuery fromNull = byScore;
    // A JSON null is a bound of its own and differs from a bound left unset: with null at both
    // ends, only the children without a score match.
    fromNull.startAt = nlohmann::json(nullptr);
    fromNull.endAt = nlohmann::json(nullptr);

    Set("s", R"({"a":3,"b":1,"c":2.5,"d":"x","e":true,"f":{"score":1}})");
    EXPECT_EQ(keys("s", byValue), R"(e=true b=1 c=2.5 a=3 d="x" f={"score":1})");
    EXPECT_EQ(keys("s", lastTwo), R"(d="x" f={"score":1})");
    Set("s/a", "0");
    // The leaf d held the text "x"; writing below it turns it into an object, which has to move
    // from the texts to the objects in value order and gain a place in score order.
    Set("s/d/score", "7");
    Remove("s/f");
    EXPECT_EQ(keys("s", byValue), R"(e=true a=0 b=1 c=2.5 d={"score":7})");
    EXPECT_EQ(keys("s", byScore), R"(a=0 b=1 c=2.5 e=true d={"score":7})") << "no score: null, by key";
    EXPECT_EQ(keys("s", firstTwoByScore), "a=0 b=1");
    EXPECT_EQ(keys("s", fromNull), "a=0 b=1 c=2.5 e=true");
    // The same change for b: it leaves the children without a score and, with 9, goes after d with
    // 7.
    Set("s/b/score", "9");
    EXPECT_EQ(keys("s", byScore), R"(a=0 c=2.5 e=true d={"score":7} b={"score":9})");
    for (const char* row : {"a", "b", "c", "d"})
        Remove(std::string("s/") + row);
    EXPECT_EQ(keys("s", byValue), "e=true");
    Remove("s/e");
    EXPECT_EQ(keys("s", byValue), "");
    // A write at the root replaces the whole database, so the order under s must be built from a
    // write made two levels above its rows.
    Set("", R"({"s":{"k":{"score":2},"j":{"score":1}},"t":1})");
    EXPECT_EQ(keys("s", byScore), R"(j={"score":1} k={"score":2})");
    EXPECT_EQ(keys("", byValue), R"(t=1 s={"j":{"score":1},"k":{"score":2}})");

    // An earlier file: the index is made when the file is opened.
    const std::filesystem::path file = Db().FilePath();
    // The engine goes first so that its database lets go of the file before the table is dropped
    // through a second connection.
    engine.reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Without the ordered table and with the version at 0, the file looks like one made before the
    // index existed. The leaves are untouched, and the order has to be rebuilt from them on
    // opening.
    ASSERT_EQ(sqlite3_exec(db, "DROP TABLE ordered; PRAGMA user_version = 0", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    StartEngine();
    EXPECT_EQ(keys("s", byScore), R"(j={"score":1} k={"score":2})");
    EXPECT_EQ(keys("", byValue), R"(t=1 s={"j":{"score":1},"k":{"score":2}})");
}

TEST_F(RealtimeDatabaseTest, WriteRulesRefuseAnotherUsersNode) {
    // In a rule, $uid matches only the id of the signed-in user, while $season accepts any key.
    // The rule also covers what lies below its node, so a user may write players/<own id>/name.
    Db().SetWriteRules({"players/$uid", "board/$season/$uid"});
    auto anonymous = Settle(Db().GetReference("players/someone").SetRawJsonValueAsync("1"));
    EXPECT_EQ(anonymous.Status(), OpStatus::Faulted) << "nobody signed in";
    auto signIn = Settle(Platform().Auth().SignInAnonymouslyAsync());
    ASSERT_EQ(signIn.Status(), OpStatus::Completed) << signIn.Error();
    const std::string me = signIn.Value()->userId;
    Set("players/" + me + "/name", R"("me")");
    Set("board/s1/" + me, R"({"score":3})");
    // The refused paths are another user's node, its parent, the root, another user's row on the
    // board, and the user's own id under a path that no rule names. The parent and the root matter
    // because a write there would replace the nodes of every user.
    for (const std::string& path : {std::string("players/other"), std::string("players"), std::string(""),
                                    std::string("board/s1/other"), std::string("elsewhere/" + me)}) {
        auto refused = Settle(Db().GetReference(path).SetRawJsonValueAsync("1"));
        EXPECT_EQ(refused.Status(), OpStatus::Faulted) << path;
        EXPECT_NE(refused.Error().find("Permission denied"), std::string::npos);
    }
    EXPECT_EQ(Get("players/" + me + "/name"), R"("me")");
}

TEST_F(RealtimeDatabaseTest, EveryAcknowledgedWriteSurvivesARestart) {
    for (int i = 0; i < 20; ++i)
        Set("rows/" + std::to_string(i), std::to_string(i * i));
    // Requests still in flight when the process ends are never acknowledged, but the worker
    // finishes what it was handed before it closes the file: each write is whole, in order.
    std::vector<platform::PendingPtr<platform::Nothing>> unfinished;
    // All fifty writes go to one path, so the value found later tells which came last: 49 means
    // that none was dropped from the end or applied out of order.
    for (int i = 0; i < 50; ++i)
        unfinished.push_back(Db().GetReference("rows/late").SetRawJsonValueAsync(std::to_string(i)));
    auto read = Db().GetReference("rows").GetValueAsync();
    // No frame runs between the requests and the restart, so none of them can have been answered;
    // their pointers are kept to check that they stay unanswered.
    StartEngine();
    EXPECT_EQ(Get("rows/19"), "361");
    EXPECT_EQ(Get("rows/7"), "49");
    EXPECT_EQ(Get("rows/late"), "49");
    for (const auto& write : unfinished)
        EXPECT_FALSE(write->IsDone());
    EXPECT_FALSE(read->IsDone());
}

TEST_F(RealtimeDatabaseTest, TextsThatAreNotUtf8AreRefusedWithThePlatformsOwnError) {
    // The byte E9 is é in Latin-1 but starts an unfinished sequence in UTF-8. As a value it faults
    // the request; as part of a path, below, it throws as soon as the reference is made.
    auto latin1 = Settle(Db().GetReference("players/u1/name").SetValueAsync("Ren\xe9"));
    EXPECT_EQ(latin1.Status(), OpStatus::Faulted);
    EXPECT_NE(latin1.Error().find("not valid UTF-8"), std::string::npos) << latin1.Error();
    EXPECT_THROW(Db().GetReference("board/Ren\xe9"), platform::PlatformError);
    EXPECT_EQ(Get("players/u1"), std::nullopt);
    // A node read from damaged bytes raises the platform's error, not the JSON library's.
    const platform::DataSnapshot damaged("u1", nlohmann::json{{"name", "Ren\xe9"}});
    EXPECT_THROW(damaged.GetRawJsonValue(), platform::PlatformError);
}

// The database's work runs on its worker: while another process holds the file, frames go on
// and the requests wait, then end in the order they were made.
TEST_F(RealtimeDatabaseTest, FramesNeverWaitForTheDatabaseAndRequestsEndInOrder) {
    Set("rows/a", "1");
    // With this delivery a frame goes on without waiting for the worker; the time check and the
    // empty list below depend on it.
    Db().SetDelivery(platform::RealtimeDatabase::Delivery::WhenReady);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(Db().FilePath().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, and the open transaction keeps it until
    // the rollback, which also discards the held row.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO leaves (path, value) VALUES ('held', '1')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    std::vector<std::string> ended;
    // The returned callback keeps its own copy of the text, since it runs long after the argument
    // is gone; the list is shared by reference and must outlive the requests.
    const auto note = [&](const std::string& what) {
        return [&ended, what](const auto&) { ended.push_back(what); };
    };
    // A write has to come first: it is what the lock stops, and the requests behind it wait
    // because they are handled in order.
    auto write = Db().GetReference("rows/b").SetRawJsonValueAsync("2");
    write->Then(note("set b"));
    auto read = Db().GetReference("rows").GetValueAsync();
    read->Then(note("get rows"));
    auto remove = Db().GetReference("rows/a").RemoveValueAsync();
    remove->Then(note("remove a"));
    DatabaseQuery byValue;
    byValue.orderBy = DatabaseQuery::OrderBy::Value;
    auto query = Db().GetReference("rows").QueryAsync(byValue);
    query->Then(note("query rows"));

    const auto started = std::chrono::steady_clock::now();
    engine->RunFrames(30);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2)) << "a frame waited";
    EXPECT_TRUE(ended.empty()) << "the file is held: nothing can have been written or read";
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    // Frames take no time here: run them until the worker is through, for up to ten seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The query was made last, so once it is done the three before it have ended too. The deadline
    // turns a stuck worker into a failed check and not an endless loop.
    while (!query->IsDone() && std::chrono::steady_clock::now() < deadline)
        engine->RunFrames(1);
    EXPECT_EQ(ended, (std::vector<std::string>{"set b", "get rows", "remove a", "query rows"}));
    ASSERT_EQ(read->Status(), OpStatus::Completed) << read->Error();
    EXPECT_EQ(read->Value()->GetRawJsonValue(), R"({"a":1,"b":2})") << "the read saw the write before it";
    ASSERT_EQ(query->Status(), OpStatus::Completed) << query->Error();
    EXPECT_EQ(query->Value()->GetRawJsonValue(), R"({"b":2})") << "and the query the removal";
}

TEST_F(RealtimeDatabaseTest, SnapshotsAsMapsAndScriptedFailures) {
    Set("logs/u1", R"({"1":"a","2":"b"})");
    auto map = Settle(Db().GetReference("logs/u1").GetValueAsync());
    // Integer keys 1 and 2 read back as an array with a hole, as in the hosted database.
    EXPECT_EQ(map.Value()->GetRawJsonValue(), R"([null,"a","b"])");
    Set("logs/u2", R"({"k1":"a","k2":"b"})");
    auto named = Settle(Db().GetReference("logs/u2").GetValueAsync());
    // Text keys give an object, which can be read as a map; a single leaf such as the text below
    // cannot, and asking for its map throws.
    EXPECT_EQ(named.Value()->GetValueMap()->size(), 2u);
    Set("logs/u3", R"("text")");
    auto text = Settle(Db().GetReference("logs/u3").GetValueAsync());
    EXPECT_THROW(text.Value()->GetValueMap(), platform::PlatformError);

    // Each scripted outcome is used up by the next request of its kind, so the plain Get at the
    // end works again. It also shows that the canceled Set wrote nothing, as k1 is still there.
    Db().script().Push("Get", platform::Outcome::Fault("Permission denied"));
    Db().script().Push("Set", platform::Outcome::Cancel());
    EXPECT_EQ(Settle(Db().GetReference("logs/u2").GetValueAsync()).Status(), OpStatus::Faulted);
    EXPECT_EQ(Settle(Db().GetReference("logs/u2").SetRawJsonValueAsync("1")).Status(), OpStatus::Canceled);
    EXPECT_EQ(Get("logs/u2/k1"), R"("a")");
}

} // namespace

namespace {

// The folder, the database file and its journals are the owner's only whatever the umask, also
// where an earlier version left the folder open to others.
TEST(RealtimeDatabaseFile, TheFolderAndItsFilesAreTheOwnersOnly) {
    platform_testing::TempFolder folder;
    // The mask drops the set-id and sticky bits, leaving the nine permission bits to compare.
    const auto mode = [](const std::filesystem::path& path) {
        return std::filesystem::status(path).permissions() & std::filesystem::perms::all;
    };
    constexpr auto kFile = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    const testing_support::ScopedUmask usualMask(022); // which would leave 0644 files and 0755 folders
    for (const bool earlierFolder : {false, true}) {
        SCOPED_TRACE(earlierFolder ? "a folder made open before" : "a new folder");
        // Both passes share one temporary folder, so what the first one created has to go, or the
        // second would not start from a folder made open on purpose.
        std::filesystem::remove_all(folder.path / "realtime_db");
        if (earlierFolder) {
            std::filesystem::create_directories(folder.path / "realtime_db");
            std::filesystem::permissions(
                folder.path / "realtime_db",
                std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                    std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                    std::filesystem::perms::others_exec);
        }
        // The database must stay open during the checks: SQLite normally deletes the -wal and -shm
        // files when the last connection closes.
        platform::RealtimeDatabase database("https://modes.stand-in.local", folder.path);
        database.Write({"a"}, nlohmann::json{{"b", 1}});
        EXPECT_EQ(mode(folder.path / "realtime_db"), std::filesystem::perms::owner_all);
        EXPECT_EQ(mode(database.FilePath()), kFile);
        for (const char* journal : {"-wal", "-shm"}) {
            const std::filesystem::path companion = database.FilePath().string() + journal;
            ASSERT_TRUE(std::filesystem::exists(companion)) << journal;
            EXPECT_EQ(mode(companion), kFile) << journal;
        }
    }
}

TEST(RealtimeDatabaseFile, DamagedStoredBytesRaiseThePlatformError) {
    platform_testing::TempFolder folder;
    std::filesystem::path file;
    {
        platform::RealtimeDatabase database("https://damaged.stand-in.local", folder.path);
        database.Write({"a"}, nlohmann::json{{"b", 1}});
        file = database.FilePath();
    }
    // Damage is more than broken JSON: [1,2] and null both parse, but a row may hold only a single
    // leaf value. Where the path is changed, no row is left at a/b, so reading it directly meets
    // no damage and only the read of a must fail.
    const struct {
        const char* sql;
        bool leafDamaged; // the value at a/b itself, so reading it alone fails too
    } damage[] = {{"UPDATE leaves SET value = '{\"x\":' WHERE path = 'a/b'", true},
                  {"UPDATE leaves SET value = '[1,2]' WHERE path = 'a/b'", true},
                  {"UPDATE leaves SET path = 'a//b' WHERE path = 'a/b'", false},
                  // A leaf with rows below it is damage read from above or directly.
                  {"INSERT INTO leaves (path, value) VALUES ('a/b/c', '2')", true},
                  {"UPDATE leaves SET value = 'null' WHERE path = 'a/b'", true},
                  {"UPDATE leaves SET value = 'null' WHERE path = 'a/b';"
                   "INSERT INTO leaves (path, value) VALUES ('a/b/c', '2')",
                   true},
                  // A key holding a Latin-1 byte.
                  {"UPDATE leaves SET path = CAST(X'612FE9' AS TEXT) WHERE path = 'a/b'", false},
                  // "1", a NUL byte and more: the value is every byte stored.
                  {"UPDATE leaves SET value = CAST(X'3100327D' AS TEXT) WHERE path = 'a/b'", true}};
    for (const auto& [sql, leafDamaged] : damage) {
        {
            platform::RealtimeDatabase database("https://damaged.stand-in.local", folder.path);
            // Writing a again puts back the row a/b with the value 1, which the next statement
            // then damages. The inner block closes this database before the file is opened
            // directly.
            database.Write({"a"}, nlohmann::json{{"b", 1}});
        }
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
        // A new object is opened after the damage, so the reads below have to take the altered
        // bytes from the file.
        platform::RealtimeDatabase database("https://damaged.stand-in.local", folder.path);
        EXPECT_THROW(database.Read({"a"}), platform::PlatformError) << sql;
        if (leafDamaged) {
            EXPECT_THROW(database.Read({"a", "b"}), platform::PlatformError) << sql;
        }
    }
    // A file that is no database at all: DamagedStateFileTest.
}

} // namespace
