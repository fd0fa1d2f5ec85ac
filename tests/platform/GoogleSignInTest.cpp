// The Google sign-in stand-in keeps the device's account and whether the game is signed in to it
// across launches, in an owner-only state file; a damaged file is set aside and reads as no
// account, and the next account set is kept again.

#include <gtest/gtest.h>

#include "engine/log/Log.h"

#include <sys/stat.h>

#include <string>

#include "PlatformFixture.h"
#include "platform/signin/GoogleSignIn.h"

namespace {

using platform::GoogleSignInConfiguration;
using platform::GoogleSignInUser;
using platform::OpStatus;
using platform_testing::PlatformTest;

class GoogleSignInTest : public PlatformTest {
protected:
    platform::GoogleSignIn& Google() {
        platform::GoogleSignIn& google = Platform().Google();
        GoogleSignInConfiguration configuration;
        configuration.webClientId = "test-web-client";
        configuration.requestIdToken = true;
        configuration.requestEmail = true;
        google.SetConfiguration(configuration);
        return google;
    }
    std::filesystem::path StateFile() const { return folder.path / platform::GoogleSignIn::kStateFile; }
    static GoogleSignInUser Account(const std::string& id) {
        return GoogleSignInUser{id, id + "@example.test", "Player " + id, "", ""};
    }
};

TEST_F(GoogleSignInTest, ARelaunchSignsInSilentlyToTheAccountSignedInBefore) {
    Google().SetAccount(Account("player-1"));
    EXPECT_EQ(Settle(Google().SignInSilently()).Status(), OpStatus::Faulted) << "not signed in yet";
    ASSERT_EQ(Settle(Google().SignIn()).Status(), OpStatus::Completed);

    StartEngine();
    EXPECT_TRUE(Google().IsSignedIn());
    auto silent = Settle(Google().SignInSilently());
    ASSERT_EQ(silent.Status(), OpStatus::Completed) << silent.Error();
    EXPECT_EQ(silent.Value()->userId, "player-1");
    EXPECT_EQ(silent.Value()->email, "player-1@example.test");
    EXPECT_FALSE(silent.Value()->idToken.empty());

    // The launcher setting the same device account again keeps the sign-in.
    Google().SetAccount(Account("player-1"));
    StartEngine();
    EXPECT_EQ(Settle(Google().SignInSilently()).Status(), OpStatus::Completed);

    struct stat info {};
    ASSERT_EQ(::stat(StateFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(GoogleSignInTest, ASignOutOrAnotherAccountLastsAcrossLaunches) {
    const struct {
        const char* name;
        void (*change)(platform::GoogleSignIn&);
    } cases[] = {
        {"sign-out", [](platform::GoogleSignIn& google) { google.SignOut(); }},
        {"another account", [](platform::GoogleSignIn& google) { google.SetAccount(Account("player-2")); }},
        {"no account", [](platform::GoogleSignIn& google) { google.SetAccount(std::nullopt); }},
    };
    for (const auto& test : cases) {
        Google().SetAccount(Account("player-1"));
        ASSERT_EQ(Settle(Google().SignIn()).Status(), OpStatus::Completed) << test.name;
        test.change(Google());
        StartEngine();
        EXPECT_FALSE(Google().IsSignedIn()) << test.name;
        EXPECT_EQ(Settle(Google().SignInSilently()).Status(), OpStatus::Faulted) << test.name;
    }
}

// A damaged state (its cases are in DamagedStateFileTest) reads as no account: the next silent
// sign-in asks for an interactive one, as on a fresh device.
TEST_F(GoogleSignInTest, ADamagedStateReadsAsNoAccount) {
    platform::PrivateFile::Write(StateFile(), "{\"account\": ");
    StartEngine();
    engine::LogCapture log;
    EXPECT_FALSE(Google().IsSignedIn());
    auto silent = Settle(Google().SignInSilently());
    EXPECT_EQ(silent.Status(), OpStatus::Faulted);
    EXPECT_NE(silent.Error().find("SignInRequired"), std::string::npos) << silent.Error();
    Google().SetAccount(Account("player-1"));
    EXPECT_EQ(Settle(Google().SignIn()).Status(), OpStatus::Completed);
    StartEngine();
    EXPECT_EQ(Settle(Google().SignInSilently()).Status(), OpStatus::Completed);
}

} // namespace
