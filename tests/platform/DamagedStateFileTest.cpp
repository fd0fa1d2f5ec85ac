// The stand-ins' state files when they are damaged: each stand-in sets its file aside (kept, with
// its bytes, beside the original), starts from its empty state with one warning that names the
// file and quotes none of its content, and keeps what it writes next across a restart. Also the
// shared helper's own rules: a missing file reads nothing, set-aside names never overwrite.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "engine/log/Log.h"
#include "platform/PlatformError.h"
#include "platform/app/AppBootstrap.h"
#include "platform/auth/HostedAuth.h"
#include "platform/database/RealtimeDatabase.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/securestore/SecureStore.h"
#include "platform/signin/GoogleSignIn.h"
#include "platform/storage/StateFile.h"

namespace {

using platform::OpStatus;
using platform_testing::PlatformTest;

constexpr const char* kDatabaseUrl = "https://damaged.stand-in.local";
// Planted in damaged files and in stored values, so that finding it in the log text proves that
// content was quoted.
const std::string kSecret = "stored-secret-text";

// One stand-in's file: how to give it a state, whether it is empty, and its damaged contents.
struct StandIn {
    const char* name;
    // Takes the platform because the secure store and the database tell their own paths; the other
    // rows build theirs from the test folder.
    std::function<std::filesystem::path(platform::Platform&)> file;
    // Must leave something that the empty check below still notices after a restart.
    std::function<void(platform::Platform&)> fill;
    // Also serves as the first use after a damaged start: the one expected warning is counted
    // right after this call, so it has to touch the file's state.
    std::function<bool(platform::Platform&)> empty;
    // Each entry is the whole content of the file for one run of the scenario.
    std::vector<std::string> damaged;
};

class DamagedStateFileTest : public PlatformTest {
protected:
    static platform::GoogleSignInUser Account(const std::string& id) {
        return {id, id + "@example.test", "Player", "", ""};
    }

    // The rows capture this to reach the folder and Settle, so they must not outlive the fixture.
    // Contents with a zero byte inside need an explicit length, or the string would end there: the
    // hosted auth one has 30 characters of JSON, the zero, 8 letters and the literal's closing
    // zero, which makes 40.
    std::vector<StandIn> StandIns() {
        // These 5,242,880 spaces stay below the 8 << 20 (8,388,608) bytes that the test allows
        // when it reads the set-aside copy back.
        const std::string tooLarge(5 * 1024 * 1024, ' ');
        return {
            {"hosted auth",
             [this](platform::Platform&) { return folder.path / platform::HostedAuth::kStateFile; },
             [this](platform::Platform& platform) {
                 // A fatal assertion leaves only this lambda, not the test that called it, and it
                 // compiles here because the lambda returns nothing.
                 ASSERT_EQ(Settle(platform.Auth().SignInAnonymouslyAsync()).Status(), OpStatus::Completed);
             },
             [](platform::Platform& platform) { return !platform.Auth().CurrentUser(); },
             {R"({"users": {"u1": {"anonymous": 1}}, "current": "u1"})",
              "{\"users\": {\"u1\": {\"email\": \"" + kSecret, "[\"" + kSecret + "\"]", R"({"users": []})",
              R"({"users": {"u1": {"email": 7}}, "current": "u1"})",
              R"({"users": {"u1": "x"}, "current": "u1"})",
              R"({"users": {"u1": {"salt": {"a": {"b": {"c": {"d": 1}}}}}}})",
              std::string("{\"users\": {}, \"current\": \"u1\"}\0trailing", 40), tooLarge}},
            {"Google sign-in",
             [this](platform::Platform&) { return folder.path / platform::GoogleSignIn::kStateFile; },
             [this](platform::Platform& platform) {
                 platform::GoogleSignInConfiguration configuration;
                 configuration.webClientId = "test-web-client";
                 platform.Google().SetConfiguration(configuration);
                 // Setting an account does not sign in to it, and the empty check asks IsSignedIn,
                 // so the SignIn below has to complete as well.
                 platform.Google().SetAccount(Account("player-1"));
                 ASSERT_EQ(Settle(platform.Google().SignIn()).Status(), OpStatus::Completed);
             },
             [](platform::Platform& platform) { return !platform.Google().IsSignedIn(); },
             {"{\"account\": ", "[\"" + kSecret + "\"]",
              "{\"account\": \"" + kSecret + "\", \"signedIn\": true}",
              "{\"account\": {\"userId\": 7}, \"signedIn\": true}",
              "{\"account\": {\"userId\": \"\"}, \"signedIn\": true}",
              "{\"account\": {\"userId\": \"" + kSecret + "\"}, \"signedIn\": \"" + kSecret + "\"}",
              "{\"account\": {\"userId\": {\"a\": {\"b\": {\"c\": 1}}}}}",
              std::string(platform::GoogleSignIn::kMaxStateBytes + 1, ' ')}},
            {"local notifications",
             [this](platform::Platform&) { return folder.path / platform::LocalNotifications::kFileName; },
             [](platform::Platform& platform) {
                 // Nothing is sent here, so after the restart it is the channel alone that makes
                 // the state count as not empty.
                 platform.Notifications().RegisterChannel(
                     {"news", "News", "", 3, false, true, false, false, {}, 1});
             },
             [](platform::Platform& platform) {
                 // Both halves are checked because the file holds sent notifications and channels,
                 // and the damaged contents below break one or the other. An unknown channel comes
                 // back with an empty id.
                 return platform.Notifications().Sent().empty() &&
                        platform.Notifications().GetChannel("news").id.empty();
             },
             {"{not json", "[]", R"({"sent":[{"id":1,"status":7,"notification":{}}]})",
              R"({"sent":[{"id":99999999999,"status":1,"notification":{}}]})", R"({"channels":[{"id":5}]})",
              R"({"channels": "x"})"}},
            {"secure store",
             [](platform::Platform& platform) { return platform.Secure().FilePath(); },
             [](platform::Platform& platform) { platform.Secure().Set("key", kSecret); },
             [](platform::Platform& platform) { return !platform.Secure().Has("key"); },
             {"RSS", "not a secure store at all", std::string(64, '\0')}},
            {"realtime database",
             [](platform::Platform& platform) { return platform.Database(kDatabaseUrl).FilePath(); },
             [](platform::Platform& platform) {
                 platform.Database(kDatabaseUrl).Write({"a"}, nlohmann::json{{"b", 1}});
             },
             [](platform::Platform& platform) {
                 // No value and a JSON null both count as empty.
                 const auto value = platform.Database(kDatabaseUrl).Read({"a"});
                 return !value || value->is_null();
             },
             {std::string(4096, 'x'), "SQLite format 3" + std::string(100, '\x01')}},
        };
    }

    // Restarts with the damaged bytes in place of the stand-in's file.
    void StartOnDamaged(const std::filesystem::path& file, const std::string& bytes) {
        // The old engine goes first, so that it can neither hold the file open nor write its own
        // state over the damaged bytes.
        engine.reset();
        for (const char* journal : {"-wal", "-shm"})
            std::filesystem::remove(file.string() + journal);
        platform::PrivateFile::Write(file, bytes);
        StartEngine();
    }
};

TEST_F(DamagedStateFileTest, EachStandInSetsItsDamagedFileAsideAndStartsEmpty) {
    for (const StandIn& standIn : StandIns()) {
        for (const std::string& bytes : standIn.damaged) {
            SCOPED_TRACE(std::string(standIn.name) + ": " + bytes.substr(0, 60));
            const std::filesystem::path file = standIn.file(Platform());
            // Frees the name that the previous content used. Otherwise this copy would be set
            // aside as .damaged-2, and the comparison below would read the earlier bytes.
            std::filesystem::remove(file.string() + ".damaged");
            StartOnDamaged(file, bytes);
            // Capturing starts after the restart, so the single warning has to come from the first
            // use of the state and not from the engine's start.
            engine::LogCapture log;
            ASSERT_NO_THROW(EXPECT_TRUE(standIn.empty(Platform())));
            EXPECT_EQ(log.Count(engine::LogKind::Warning), 1u) << log.AllText();
            EXPECT_EQ(log.Count(engine::LogKind::Error) + log.Count(engine::LogKind::Exception), 0u);
            EXPECT_NE(log.AllText().find(file.filename().string() + ".damaged"), std::string::npos)
                << log.AllText();
            EXPECT_EQ(log.AllText().find(kSecret), std::string::npos) << "no stored value is logged";
            // The damaged bytes are kept as they were.
            EXPECT_EQ(platform::PrivateFile::Read(file.string() + ".damaged", 8 << 20),
                      std::optional<std::string>(bytes));

            // What the stand-in writes next is whole again after a restart.
            standIn.fill(Platform());
            StartEngine();
            EXPECT_FALSE(standIn.empty(Platform()));
            // Still the one warning from before: the second start read the newly written file
            // without complaint.
            EXPECT_EQ(log.Count(engine::LogKind::Warning), 1u) << log.AllText();
        }
    }
}

TEST_F(DamagedStateFileTest, ADamagedInstallationIdIsSetAsideAndMadeAnew) {
    const std::filesystem::path file = folder.path / platform::Installations::kIdFile;
    // An id has 32 characters, so the first text is too short with its 8 and the second too long
    // with its 300.
    for (const std::string& bytes : {std::string("damaged\n"), std::string(300, 'a')}) {
        StartOnDamaged(file, bytes);
        engine::LogCapture log;
        const auto id = Settle(Platform().Installs().GetIdAsync());
        ASSERT_EQ(id.Status(), OpStatus::Completed);
        EXPECT_EQ(id.Value()->size(), 32u);
        EXPECT_EQ(log.Count(engine::LogKind::Warning), 1u) << log.AllText();
        std::filesystem::remove(file.string() + ".damaged");
    }
}

TEST(StateFile, ReadsNothingWithoutAFileAndNeverOverwritesAnEarlierDamagedCopy) {
    platform_testing::TempFolder folder;
    const std::filesystem::path file = folder.path / "state.json";
    bool called = false;
    // A missing file counts as a successful read, and the callback is not run, so a caller simply
    // keeps its empty state.
    EXPECT_TRUE(platform::StateFile::Read(file, 100, "The state", "starts empty",
                                          [&](const std::string&) { called = true; }));
    EXPECT_FALSE(called);
    EXPECT_FALSE(platform::StateFile::SetAside(file)) << "nothing to set aside";

    engine::LogCapture log;
    // Each round writes a new file at the same path and has the callback refuse it. Read then
    // returns false and moves the file away, which leaves the path free for the next round.
    for (const char* bytes : {"first", "second", "third"}) {
        platform::PrivateFile::Write(file, bytes);
        EXPECT_FALSE(
            platform::StateFile::Read(file, 100, "The state", "starts empty",
                                      [](const std::string&) { throw platform::PlatformError("refused"); }));
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    EXPECT_EQ(platform::PrivateFile::Read(file.string() + ".damaged", 100),
              std::optional<std::string>("first"));
    EXPECT_EQ(platform::PrivateFile::Read(file.string() + ".damaged-2", 100),
              std::optional<std::string>("second"));
    EXPECT_EQ(platform::PrivateFile::Read(file.string() + ".damaged-3", 100),
              std::optional<std::string>("third"));
    // One for each refused read; the read of the missing file came before the capture was made.
    EXPECT_EQ(log.Count(engine::LogKind::Warning), 3u);
    // A library's own error text (which may quote the bytes) is not logged.
    platform::PrivateFile::Write(file, kSecret);
    // The text is 18 bytes, well within the limit of 100, so the callback does run and throws with
    // the secret in its message. This is not a PlatformError, yet Read must still catch it, as an
    // escaping exception would fail the test.
    platform::StateFile::Read(file, 100, "The state", "starts empty", [](const std::string& bytes) {
        throw std::runtime_error("bad value " + bytes);
    });
    EXPECT_EQ(log.AllText().find(kSecret), std::string::npos) << log.AllText();
}

} // namespace
