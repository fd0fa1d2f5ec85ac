// The stand-in's SQLite store: a change is written in one transaction only when it says so, a
// reopened file keeps what was written, sessions are found by their API token and expire, a
// sign-in drops only its user's expired ones; the file is the owner's only and holds no token of
// a session, also after a file of an earlier version that kept them is opened; files of earlier
// versions gain the session index and the season totals; a player's record stays small however
// many ultimate chests they ask for.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "backend/BackendStore.h"
#include "backend/GameRules.h"
#include "support/ScopedUmask.h"

namespace {

class BackendStoreTest : public ::testing::Test {
protected:
    BackendStoreTest() {
        std::random_device random;
        folder = std::filesystem::temp_directory_path() / ("runner-store-test-" + std::to_string(random()));
    }
    ~BackendStoreTest() override { std::filesystem::remove_all(folder); }

    // Every byte the store keeps on disk: the file and its journals.
    static std::string StoredBytes(const std::filesystem::path& file) {
        std::string bytes;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            std::ifstream in(file.string() + suffix, std::ios::binary);
            bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return bytes;
    }

    static std::filesystem::perms Mode(const std::filesystem::path& path) {
        return std::filesystem::status(path).permissions() & std::filesystem::perms::all;
    }

    std::filesystem::path folder;
};

constexpr const char* kKey = "session key of the tests";

TEST_F(BackendStoreTest, ChangesPersistAcrossReopenAndRefusedChangesAreNotWritten) {
    const auto file = folder / "nested" / "store.sqlite";
    {
        backend::BackendStore store(file, kKey);
        EXPECT_THROW(store.Update("nobody", [](backend::PlayerState&) { return true; }), backend::StoreError);
        store.Update(
            "u1",
            [](backend::PlayerState& s) {
                s.berries = 7;
                return true;
            },
            [] { return backend::Rules::NewPlayer("u1", "x"); });
        store.Update("u1", [](backend::PlayerState& s) {
            s.berries = 999;
            return false;
        });
        store.SaveSession({"rk-token", "jwt", "u1", 100});
        store.SaveSession({"rk-old", "jwt", "u1", 5});
    }
    backend::BackendStore reopened(file, kKey);
    ASSERT_TRUE(reopened.Find("u1").has_value());
    EXPECT_EQ(reopened.Find("u1")->berries, 7);
    EXPECT_FALSE(reopened.Find("u2").has_value());
    ASSERT_TRUE(reopened.FindSession("rk-token").has_value());
    EXPECT_EQ(reopened.FindSession("rk-token")->userId, "u1");
    EXPECT_EQ(reopened.FindSession("rk-token")->apiToken, "rk-token");
    EXPECT_EQ(reopened.FindSession("rk-token")->jwtToken, "jwt");
    EXPECT_EQ(reopened.FindSession("rk-token")->expiresSeconds, 100);
    reopened.DropExpiredSessions("u1", 50);
    EXPECT_FALSE(reopened.FindSession("rk-old").has_value());
    EXPECT_TRUE(reopened.FindSession("rk-token").has_value());
    // Ids are bound, never spliced into the statement.
    EXPECT_FALSE(reopened.FindSession("' OR '1'='1").has_value());
}

TEST_F(BackendStoreTest, UnopenableFileRaisesTheStoreError) {
    std::filesystem::create_directories(folder / "a-folder.sqlite");
    EXPECT_THROW(backend::BackendStore(folder / "a-folder.sqlite", kKey), backend::StoreError);
    EXPECT_THROW(backend::BackendStore(folder / "store.sqlite", ""), backend::StoreError);
}

TEST_F(BackendStoreTest, TheFileAndItsJournalsAreTheOwnersOnlyWhateverTheUmask) {
    const auto file = folder / "backend" / "store.sqlite";
    const testing_support::ScopedUmask usualMask(022); // which would leave 0644 files
    {
        backend::BackendStore store(file, kKey);
        store.SaveSession({"rk-token", "jwt", "u1", 100});
        EXPECT_EQ(Mode(file), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        EXPECT_EQ(Mode(folder / "backend"), std::filesystem::perms::owner_all);
        for (const char* journal : {"-wal", "-shm"}) {
            const auto companion = std::filesystem::path(file.string() + journal);
            ASSERT_TRUE(std::filesystem::exists(companion)) << journal;
            EXPECT_EQ(Mode(companion),
                      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
                << journal;
        }
    }
    // A file an earlier version left readable by others is restricted when it is opened.
    std::filesystem::permissions(file,
                                 std::filesystem::perms::group_read | std::filesystem::perms::others_read,
                                 std::filesystem::perm_options::add);
    { backend::BackendStore reopened(file, kKey); }
    EXPECT_EQ(Mode(file), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// A session is found by its API token and gives its signing token back, but the file holds
// neither token, and a store under another key finds nothing.
TEST_F(BackendStoreTest, SessionsKeepNoTokenOnDisk) {
    const auto file = folder / "store.sqlite";
    const std::string apiToken = "rk-ApiTokenOfTheTestSession0123456789";
    const std::string signing = "SigningTokenOfTheTestSession0123456789abcde";
    {
        backend::BackendStore store(file, kKey);
        store.SaveSession({apiToken, signing, "u1", 100});
        ASSERT_TRUE(store.FindSession(apiToken).has_value());
        EXPECT_EQ(store.FindSession(apiToken)->jwtToken, signing);
        EXPECT_FALSE(store.FindSession(apiToken + "x").has_value());
        const std::string bytes = StoredBytes(file);
        EXPECT_EQ(bytes.find("ApiTokenOfTheTestSession"), std::string::npos);
        EXPECT_EQ(bytes.find("SigningTokenOfTheTestSession"), std::string::npos);
    }
    const std::string bytes = StoredBytes(file);
    EXPECT_EQ(bytes.find("ApiTokenOfTheTestSession"), std::string::npos);
    EXPECT_EQ(bytes.find("SigningTokenOfTheTestSession"), std::string::npos);
    backend::BackendStore otherKey(file, "another session key");
    EXPECT_FALSE(otherKey.FindSession(apiToken).has_value());
    EXPECT_TRUE(otherKey.HasLiveSession("u1", 50)); // the user's row is still there, unusable
}

// A file of the version that kept the sessions' tokens: its sessions are dropped (the players
// sign in again), its tokens leave the disk, and everything else stays.
TEST_F(BackendStoreTest, SessionsKeptInTheClearByAnEarlierVersionAreDropped) {
    const auto file = folder / "store.sqlite";
    {
        backend::BackendStore store(file, kKey);
        store.Update(
            "u1", [](backend::PlayerState&) { return true; },
            [] { return backend::Rules::NewPlayer("u1", "x"); });
    }
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        for (const char* sql :
             {"PRAGMA journal_mode=WAL", "DROP TABLE sessions",
              "CREATE TABLE sessions (api_token TEXT PRIMARY KEY, jwt_token TEXT NOT NULL, user_id TEXT NOT "
              "NULL, "
              "expires INTEGER NOT NULL)",
              "INSERT INTO sessions VALUES ('rk-OldClearApiToken', 'OldClearSigningToken', 'u1', 100)"})
            ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
    }
    ASSERT_NE(StoredBytes(file).find("OldClearSigningToken"), std::string::npos);
    backend::BackendStore store(file, kKey);
    EXPECT_FALSE(store.FindSession("rk-OldClearApiToken").has_value());
    EXPECT_FALSE(store.HasLiveSession("u1", 50));
    EXPECT_TRUE(store.Find("u1").has_value());
    const std::string bytes = StoredBytes(file);
    EXPECT_EQ(bytes.find("OldClearApiToken"), std::string::npos);
    EXPECT_EQ(bytes.find("OldClearSigningToken"), std::string::npos);
    store.SaveSession({"rk-new", "jwt", "u1", 100});
    EXPECT_TRUE(store.FindSession("rk-new").has_value());
}

// A file of an earlier version (sessions without their index, a ledger without its totals)
// opens with everything it held, and gains the index and the totals.
TEST_F(BackendStoreTest, AFileOfAnEarlierVersionGainsTheSessionIndexAndTheSeasonTotals) {
    const auto file = folder / "store.sqlite";
    std::filesystem::create_directories(folder);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        for (const char* sql :
             {"PRAGMA journal_mode=WAL",
              "CREATE TABLE players (user_id TEXT PRIMARY KEY, state TEXT NOT NULL)",
              "CREATE TABLE sessions (token_hash TEXT PRIMARY KEY, sealed_signing_token TEXT NOT NULL, "
              "user_id "
              "TEXT NOT NULL, expires INTEGER NOT NULL)",
              "CREATE TABLE ticket_ledger (user_id TEXT NOT NULL, log_key TEXT NOT NULL, season_id TEXT NOT "
              "NULL, "
              "amount INTEGER NOT NULL, PRIMARY KEY (user_id, log_key))",
              "INSERT INTO ticket_ledger VALUES ('u1', 'k1', 's1', 5), ('u1', 'k2', 's1', 7), "
              "('u1', 'k3', 's2', 9223372036854775807), ('u1', 'k4', 's2', 1), ('u2', 'k1', 's1', 3)"})
            ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
    }
    {
        backend::BackendStore store(file, kKey);
        EXPECT_EQ(store.CountTickets("u1", "s1", {}).seasonTotal, 12);
        EXPECT_EQ(store.CountTickets("u1", "s2", {}).seasonTotal, INT64_MAX) << "saturated";
        EXPECT_EQ(store.CountTickets("u2", "s1", {{"k1", 50}, {"k9", 4}}).seasonTotal, 7);
        store.SaveSession({"rk-token", "jwt", "u1", 100});
        EXPECT_TRUE(store.HasLiveSession("u1", 50));
    }
    backend::BackendStore reopened(file, kKey);
    EXPECT_EQ(reopened.CountTickets("u2", "s1", {}).seasonTotal, 7) << "the totals are summed once";

    // The sign-in's clean-up and the live-session check find a user's sessions by the index.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    for (const char* sql :
         {"EXPLAIN QUERY PLAN DELETE FROM sessions WHERE user_id = 'u1' AND expires < 5",
          "EXPLAIN QUERY PLAN SELECT 1 FROM sessions WHERE user_id = 'u1' AND expires >= 5"}) {
        sqlite3_stmt* plan = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, sql, -1, &plan, nullptr), SQLITE_OK);
        std::string steps;
        while (sqlite3_step(plan) == SQLITE_ROW)
            steps += reinterpret_cast<const char*>(sqlite3_column_text(plan, 3));
        sqlite3_finalize(plan);
        EXPECT_NE(steps.find("INDEX"), std::string::npos) << sql << ": " << steps;
    }
    sqlite3_close(db);
}

// A sign-in drops the user's own expired sessions, never another user's, and never a live one.
TEST_F(BackendStoreTest, DroppingExpiredSessionsTouchesTheUsersOwnOnly) {
    backend::BackendStore store(folder / "store.sqlite", kKey);
    store.SaveSession({"rk-u1-old", "jwt", "u1", 10});
    store.SaveSession({"rk-u1-live", "jwt", "u1", 100});
    store.SaveSession({"rk-u2-old", "jwt", "u2", 10});
    store.DropExpiredSessions("u1", 50);
    EXPECT_FALSE(store.FindSession("rk-u1-old").has_value());
    EXPECT_TRUE(store.FindSession("rk-u1-live").has_value());
    EXPECT_TRUE(store.FindSession("rk-u2-old").has_value());
    EXPECT_FALSE(store.HasLiveSession("u2", 50));
    EXPECT_TRUE(store.HasLiveSession("u1", 100));
    EXPECT_FALSE(store.HasLiveSession("u1", 101));
}

// A player asking for an ultimate chest on every request for a long time (past the point where a
// record keeping every grant outgrows the stored-record bound): each request reads and writes a
// record that stays small, and the waiting chest still opens.
TEST_F(BackendStoreTest, ManyUltimateGrantsKeepTheRecordSmallAndItsChestOpens) {
    backend::BackendStore store(folder / "store.sqlite", kKey);
    const std::int64_t now = 1'700'000'000;
    store.Update(
        "u1", [](backend::PlayerState&) { return true; },
        [] { return backend::Rules::NewPlayer("u1", "x"); });
    backend::StoredChest chest;
    for (int i = 0; i < 20000; ++i) {
        store.Update("u1", [&](backend::PlayerState& s) {
            return backend::Rules::GrantChest(s, "ultimate", now + i, chest) == backend::Rules::Outcome::Ok;
        });
        if (i % 1000 == 0) {
            ASSERT_LE(store.Find("u1")->chests.size(), 1u) << "after " << i + 1 << " grants";
        }
    }
    net::SecureOpenJarReward reward;
    backend::Rules::Outcome outcome{};
    const auto after = store.Update("u1", [&](backend::PlayerState& s) {
        outcome = backend::Rules::Open(s, {chest.id, net::JarType::ultimate}, now + 20000, reward);
        return outcome == backend::Rules::Outcome::Ok;
    });
    EXPECT_EQ(outcome, backend::Rules::Outcome::NotReady) << "not started yet";
    backend::StoredChest started;
    store.Update("u1", [&](backend::PlayerState& s) {
        return backend::Rules::StartOpen(s, {chest.id, net::JarType::ultimate}, now + 20000, started) ==
               backend::Rules::Outcome::Ok;
    });
    store.Update("u1", [&](backend::PlayerState& s) {
        outcome = backend::Rules::Open(s, {chest.id, net::JarType::ultimate}, now + 20000, reward);
        return outcome == backend::Rules::Outcome::Ok;
    });
    EXPECT_EQ(outcome, backend::Rules::Outcome::Ok);
    EXPECT_EQ(store.Find("u1")->berries, after.berries + 100);
    EXPECT_TRUE(store.Find("u1")->chests.empty());
}

} // namespace
