// The stand-in's SQLite store: a change is written in one transaction only when it says so, a
// reopened file keeps what was written, sessions are found by their API token and expire.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "backend/BackendStore.h"
#include "backend/GameRules.h"

namespace {

class BackendStoreTest : public ::testing::Test {
protected:
    BackendStoreTest() {
        std::random_device random;
        folder = std::filesystem::temp_directory_path() / ("runner-store-test-" + std::to_string(random()));
    }
    ~BackendStoreTest() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

TEST_F(BackendStoreTest, ChangesPersistAcrossReopenAndRefusedChangesAreNotWritten) {
    const auto file = folder / "nested" / "store.sqlite";
    {
        backend::BackendStore store(file);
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
    backend::BackendStore reopened(file);
    ASSERT_TRUE(reopened.Find("u1").has_value());
    EXPECT_EQ(reopened.Find("u1")->berries, 7);
    EXPECT_FALSE(reopened.Find("u2").has_value());
    ASSERT_TRUE(reopened.FindSession("rk-token").has_value());
    EXPECT_EQ(reopened.FindSession("rk-token")->userId, "u1");
    reopened.DropExpiredSessions(50);
    EXPECT_FALSE(reopened.FindSession("rk-old").has_value());
    EXPECT_TRUE(reopened.FindSession("rk-token").has_value());
    // Ids are bound, never spliced into the statement.
    EXPECT_FALSE(reopened.FindSession("' OR '1'='1").has_value());
}

TEST_F(BackendStoreTest, UnopenableFileRaisesTheStoreError) {
    std::filesystem::create_directories(folder / "a-folder.sqlite");
    EXPECT_THROW(backend::BackendStore(folder / "a-folder.sqlite"), backend::StoreError);
}

} // namespace
