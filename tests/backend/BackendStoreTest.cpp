// The stand-in's SQLite store: a change is written in one transaction only when it says so, a
// reopened file keeps what was written, sessions are found by their API token and expire; the
// file is the owner's only and holds no token of a session, also after a file of an earlier
// version that kept them is opened.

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
    reopened.DropExpiredSessions(50);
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

} // namespace
