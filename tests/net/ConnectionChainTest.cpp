// The connection service's sign-in chain on the real stand-ins (providers, hosted auth, realtime
// database, the backend over mutual TLS): the stages in order from a fresh data folder, the wallet
// registration, quick sign-ins of a stored Apple session and of a Google sign-in after a restart
// and of the configured e-mail account, a refused registration, a provider cancel, the
// backend's 412 refusal, an unreachable backend, a statistics failure, unusable stored variants,
// a second chain started while one runs, a revoked credential and the sign-out.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/wallet/Wallet.h"
#include "tests/net/LiveSignIn.h"

namespace {

using live_signin::LiveSignInTest;
using net::ConnectionService;

// Drives the connection service through whole sign-ins and compares what its recorders collected.
// A test sets up the provider accounts or stored preference keys, starts a chain, pumps the engine
// until the chain ends, then reads the raised events, the calls made to the backend client, the
// reported messages and the stored keys. These recorders belong to the fixture and keep growing
// through a test, so a test with several phases clears the ones it compares exactly before the
// next phase. Hosted user ids are generated, so expectations take them from HostedUser after a
// run.
std::string NewAddress() {
    return platform::Wallet::AccountFromMnemonic(platform::Wallet::GenerateMnemonic(), "").address;
}

class ConnectionChainTest : public LiveSignInTest {
protected:
    // Counts exact matches of the full event text, so an event recorded with an argument, such as
    // "SecureAuthRequestError 412", has to be asked for with that argument. A count of zero is how
    // tests show that an event was not raised.
    std::size_t Count(const std::string& event) const {
        return static_cast<std::size_t>(std::count(events.begin(), events.end(), event));
    }
};

// Covers three phases on one account: a first sign-in that stops at CreatePassPhrase because no
// wallet is registered, the registration, and a repeat sign-in that now reaches
// GetMyStatSuccessful. The phases build on each other and can't be reordered.
TEST_F(ConnectionChainTest, AFreshGoogleSignInRunsEveryStageInOrderAndAWalletCompletesIt) {
    GoogleAccount("google-1");
    Connection().CheckMode();
    // Checked with no frames run in between, so CheckMode has to answer within the call when no
    // session is stored.
    EXPECT_EQ(events, (std::vector<std::string>{"QuickAuthFailed"}));
    events.clear();

    Connection().SignWithGoogle();
    ASSERT_TRUE(RunUntilEnded());
    EXPECT_EQ(events, (std::vector<std::string>{"TryAuthConnection GoogleAuthHandler", "AuthSuccessful",
                                                "SecureGetStatsUpdate", "SecureGetStatsReceive",
                                                "CreatePassPhrase"}));
    // GetLogs is missing here and appears only after SecureSetupWallet below. Together the two
    // lists pin the journal read to the moment a wallet exists.
    EXPECT_EQ(client->calls,
              (std::vector<std::string>{"SecureAuthUser", "SecureGetStats", "SendAuth", "SendGetMyStatistic"}))
        << "no journal read before a wallet exists";
    const std::string user = HostedUser();
    ASSERT_FALSE(user.empty());
    EXPECT_EQ(spots, (std::vector<std::string>{"Auth.UserId ConnectionService " + user}))
        << "the spot is announced before the keys are written";
    EXPECT_EQ(Preferences().GetString(ConnectionService::UserIdKey), user);
    EXPECT_EQ(Preferences().GetString(ConnectionService::AuthVariant), "WithGoogle");
    // Both responses are optionals, so the test stops here if one is absent instead of
    // dereferencing an empty one below.
    ASSERT_TRUE(Connection().recentAuthResponse && Connection().recentStatResponse);
    EXPECT_EQ(Connection().recentStatResponse->result->user_id, user);
    EXPECT_EQ(Connection().ActiveAuthHandler(), Connection().GoogleHandler());

    // Both recorders are emptied so that the exact lists below hold the registration step alone.
    events.clear();
    client->calls.clear();
    const std::string address = NewAddress();
    Connection().RequestCreateWallet(address);
    ASSERT_TRUE(RunUntilEnded());
    EXPECT_EQ(events, (std::vector<std::string>{"GetMyStatSuccessful"}));
    EXPECT_EQ(client->calls, (std::vector<std::string>{"SecureSetupWallet " + address, "GetLogs"}));
    EXPECT_EQ(Connection().recentStatResponse->result->walletAddress, address);

    // The same account again: the backend knows the wallet, so the chain ends in success.
    events.clear();
    // The client's calls are not cleared for this phase, so it is judged by events alone.
    Connection().SignWithGoogle();
    ASSERT_TRUE(RunUntilEnded());
    EXPECT_EQ(events.back(), "GetMyStatSuccessful");
    EXPECT_EQ(Count("CreatePassPhrase"), 0u);
}

TEST_F(ConnectionChainTest, AStoredAppleSessionSignsInQuietlyAfterARestart) {
    Apple().SetAccount("apple-7", "seven@example.test");
    Connection().SignWithApple();
    ASSERT_TRUE(RunUntilEnded());
    ASSERT_EQ(events.back(), "CreatePassPhrase");
    const std::string user = HostedUser();
    events.clear();
    Connection().RequestCreateWallet(NewAddress());
    ASSERT_TRUE(RunUntilEnded());
    ASSERT_EQ(events.back(), "GetMyStatSuccessful");
    EXPECT_EQ(Preferences().GetString(ConnectionService::AuthVariant), "WithApple");

    // The first half must end with a registered wallet, otherwise the quick sign-in below would
    // stop at CreatePassPhrase instead of GetMyStatSuccessful.
    Restart();
    // The Apple account and its credential state are given again after the restart and before
    // CheckMode, which then reports QuickAuthReady from the stored keys.
    Apple().SetAccount("apple-7", "seven@example.test");
    Apple().SetCredentialState("apple-7", platform::AppleCredentialState::Authorized);
    Connection().CheckMode();
    EXPECT_EQ(events, (std::vector<std::string>{"QuickAuthReady"}));
    events.clear();
    Connection().QuickSignIn();
    ASSERT_TRUE(RunUntilEnded());
    EXPECT_EQ(events, (std::vector<std::string>{"AuthSuccessful", "TryAuthConnection AppleIdAuthHandler",
                                                "SecureGetStatsUpdate", "SecureGetStatsReceive",
                                                "GetMyStatSuccessful"}))
        << "the restore answers before its provider event";
    // The user id saved before the restart is compared with the one after it, proving that the
    // same hosted account was restored and not a new one created.
    EXPECT_EQ(HostedUser(), user);
    EXPECT_EQ(Apple().Calls().Count("LoginWithAppleId"), 0u) << "no interactive login";
}

TEST_F(ConnectionChainTest, AGoogleSignInIsRestoredSilentlyAfterARestart) {
    GoogleAccount("google-5");
    Connection().SignWithGoogle();
    ASSERT_TRUE(RunUntilEnded());
    ASSERT_EQ(events.back(), "CreatePassPhrase");
    const std::string user = HostedUser();
    events.clear();
    Connection().RequestCreateWallet(NewAddress());
    ASSERT_TRUE(RunUntilEnded());
    ASSERT_EQ(events.back(), "GetMyStatSuccessful");

    // The device still holds the account the game signed in with.
    Restart();
    Connection().QuickSignIn();
    ASSERT_TRUE(RunUntilEnded());
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "GetMyStatSuccessful");
    EXPECT_EQ(HostedUser(), user);
    // The pair of counts tells the two routes apart: one silent attempt that succeeds, and no
    // fallback like the one exercised in the next test.
    EXPECT_EQ(Google().Calls().Count("SignInSilently"), 1u);
    EXPECT_EQ(Google().Calls().Count("SignIn"), 0u) << "no interactive sign-in";
}

TEST_F(ConnectionChainTest, AStoredGoogleVariantWithoutASilentAccountFallsBackToTheInteractiveSignIn) {
    // Writes the keys by hand without any earlier Google sign-in, so the silent attempt has no
    // session to restore although an account is available for the interactive one. The placeholder
    // id "someone" must be replaced by the real hosted id at the end.
    Preferences().SetString(ConnectionService::UserIdKey, "someone");
    Preferences().SetString(ConnectionService::AuthVariant, "WithGoogle");
    GoogleAccount("google-2");
    Connection().QuickSignIn();
    ASSERT_TRUE(RunUntilEnded());
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "TryAuthConnection GoogleAuthHandler");
    EXPECT_EQ(events.back(), "CreatePassPhrase");
    EXPECT_EQ(Preferences().GetString(ConnectionService::UserIdKey), HostedUser());
}

TEST_F(ConnectionChainTest, AStoredEmailVariantSignsInWithTheConfiguredAccount) {
    auto created = Platform().Auth().CreateUserWithEmailAndPasswordAsync(kEmail, kPassword);
    ASSERT_TRUE(net_test::Pump(*engine, [&] { return created->IsDone(); }));
    ASSERT_EQ(created->Status(), platform::OpStatus::Completed);
    // Creating the account also signs it in. Signing out first makes the quick sign-in establish
    // the session itself, so the later HostedUser check isn't met by a leftover one.
    Platform().Auth().SignOut();
    Preferences().SetString(ConnectionService::UserIdKey, created->Value()->userId);
    Preferences().SetString(ConnectionService::AuthVariant, "WithEmail");
    Connection().QuickSignIn();
    ASSERT_TRUE(RunUntilEnded());
    // The e-mail route raises no TryAuthConnection event, unlike the Google and Apple routes. The
    // new account has no wallet, so it ends at CreatePassPhrase.
    EXPECT_EQ(events, (std::vector<std::string>{"AuthSuccessful", "SecureGetStatsUpdate", "SecureGetStatsReceive",
                                                "CreatePassPhrase"}));
    EXPECT_EQ(HostedUser(), created->Value()->userId);
    EXPECT_EQ(Connection().ActiveAuthHandler(), Connection().EmailHandler());
    EXPECT_FALSE(log.Contains(kPassword));
    EXPECT_FALSE(log.Contains(kEmail));
}

TEST_F(ConnectionChainTest, AProviderCancelFailsTheConnectionAndStoresNothing) {
    // An empty account makes the provider's sign-in end without a user. The chain must then stop
    // before the hosted sign-in, which is why neither a stored key nor a backend call is expected.
    Google().SetAccount(std::nullopt);
    Connection().SignWithGoogle();
    ASSERT_TRUE(RunUntilEnded());
    EXPECT_EQ(events, (std::vector<std::string>{"TryAuthConnection GoogleAuthHandler", "FailedConnection"}));
    EXPECT_FALSE(Preferences().HasKey(ConnectionService::UserIdKey));
    EXPECT_TRUE(client->calls.empty());
}

TEST_F(ConnectionChainTest, TheBackendsBadUserRefusalReachesTheAuthErrorWithoutTheToken) {
    GoogleAccount("google-3");
    std::string sentToken;
    // Changes the request just before it goes out: the token still belongs to the signed-in user
    // while user_id names another, and the backend answers that mismatch with 412. The hook also
    // keeps the token for the search in the message below.
    client->alterSignIn = [&](net::SecureAuthUserRequest& request) {
        sentToken = request.id_token;
        request.user_id = "another-user";
    };
    Connection().SignWithGoogle();
    ASSERT_TRUE(RunUntilEnded());
    EXPECT_EQ(events.back(), "SecureAuthRequestError 412");
    // An authentication error is an end of its own: it is not followed by FailedConnection,
    // whereas a statistics error is.
    EXPECT_EQ(Count("FailedConnection"), 0u);
    EXPECT_EQ(Count("OnSignOut"), 0u) << "no sign-out on an authentication error";
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Auth user: " + HostedUser() + " || 412");
    // The token must be non-empty for the next check to mean anything, since searching for an
    // empty string matches at position 0.
    ASSERT_FALSE(sentToken.empty());
    EXPECT_EQ(messages[0].find(sentToken), std::string::npos);
    EXPECT_FALSE(Connection().recentAuthResponse.has_value());
}

TEST_F(ConnectionChainTest, AnUnreachableBackendEndsInTheAuthErrorWithNoReplyCode) {
    GoogleAccount("google-4");
    // Removes only the backend. The hosted sign-in still works, so the chain gets as far as
    // storing the user id and fails at the first backend request, with 0 in place of a reply code.
    server.reset();
    Connection().SignWithGoogle();
    ASSERT_TRUE(RunUntilEnded());
    EXPECT_EQ(events.back(), "SecureAuthRequestError 0");
    EXPECT_EQ(Preferences().GetString(ConnectionService::UserIdKey), HostedUser())
        << "the hosted sign-in is kept for the next quick sign-in";
}

TEST_F(ConnectionChainTest, ARefusedRegistrationSignsOutOfTheProviderAndTheHostedService) {
    GoogleAccount("google-10");
    client->alterSignInReply = [](net::SecureAuthUserResponse& reply) { reply.registration_allowed = false; };
    Connection().SignWithGoogle();
    ASSERT_TRUE(RunUntilEnded());
    // AuthSuccessful comes first because the backend did answer the request; the refusal is inside
    // the reply. The sign-out then precedes the failure event, and no statistics request follows.
    EXPECT_EQ(events, (std::vector<std::string>{"TryAuthConnection GoogleAuthHandler", "AuthSuccessful",
                                                "OnSignOut", "FailedConnection"}));
    EXPECT_TRUE(HostedUser().empty());
    EXPECT_FALSE(Google().IsSignedIn());
    EXPECT_EQ(client->calls, (std::vector<std::string>{"SecureAuthUser"}));
}

TEST_F(ConnectionChainTest, AStoredAppleVariantWithoutAnAppleUserTriesTheQuickThenTheFullLogin) {
    Preferences().SetString(ConnectionService::UserIdKey, "someone");
    Preferences().SetString(ConnectionService::AuthVariant, "WithApple");
    Apple().SetAccount(std::nullopt);
    Connection().QuickSignIn();
    ASSERT_TRUE(RunUntilEnded());
    // Two login attempts are made, yet TryAuthConnection is raised once and FailedConnection comes
    // only after the second attempt also fails.
    EXPECT_EQ(events, (std::vector<std::string>{"TryAuthConnection AppleIdAuthHandler", "FailedConnection"}));
    EXPECT_EQ(Apple().Calls().Count("QuickLogin"), 1u);
    EXPECT_EQ(Apple().Calls().Count("LoginWithAppleId"), 1u);
}

TEST_F(ConnectionChainTest, AStatisticsFailureIsReportedAndThenFailsTheConnection) {
    GoogleAccount("google-5");
    client->failStatistics = 500;
    Connection().SignWithGoogle();
    ASSERT_TRUE(RunUntilEnded());
    // The specific error comes before the general failure, and no OnSignOut appears between them,
    // unlike after a refused registration.
    EXPECT_EQ(events, (std::vector<std::string>{"TryAuthConnection GoogleAuthHandler", "AuthSuccessful",
                                                "SecureGetStatsRequestError 500", "FailedConnection"}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Get stats: 500");
}

TEST_F(ConnectionChainTest, AStoredVariantWithoutAQuietProviderFailsTheConnection) {
    // Variant names are matched exactly: "withgoogle" is refused although "WithGoogle" is a valid
    // value. The event is checked without running frames, so the failure must be raised inside
    // QuickSignIn.
    for (const char* stored : {"", "None", "Anonymously", "WithFacebook", "withgoogle", "Google!"}) {
        SCOPED_TRACE(stored);
        events.clear();
        Preferences().SetString(ConnectionService::AuthVariant, stored);
        Connection().QuickSignIn();
        EXPECT_EQ(events, (std::vector<std::string>{"FailedConnection"}));
    }
    events.clear();
    // A missing key has to behave like the stored empty string in the loop above.
    Preferences().DeleteKey(ConnectionService::AuthVariant);
    Connection().QuickSignIn();
    EXPECT_EQ(events, (std::vector<std::string>{"FailedConnection"}));
}

TEST_F(ConnectionChainTest, ASecondChainStartedWhileOneRunsLeavesOnlyItsOwnEnd) {
    GoogleAccount("google-6");
    Apple().SetAccount("apple-6", "six@example.test");
    Connection().SignWithGoogle();
    // The Google hand-over is on its way to the hosted service when the Apple sign-in starts.
    net_test::Pump(*engine, [&] { return Connection().ActiveAuthHandler() != nullptr; });
    Connection().SignWithApple();
    ASSERT_TRUE(RunUntilEnded());
    // The extra frames give the replaced Google chain time to raise anything it still had pending.
    // Without them a late second end could go unnoticed.
    Settle(60);
    // Adds up the possible ends, because what matters is that exactly one chain finishes,
    // whichever way. The single SecureAuthUser call below shows that the Google chain never
    // reached the backend.
    EXPECT_EQ(Count("CreatePassPhrase") + Count("FailedConnection") + Count("GetMyStatSuccessful"), 1u);
    EXPECT_EQ(Count("AuthSuccessful"), 1u);
    EXPECT_EQ(std::count(client->calls.begin(), client->calls.end(), "SecureAuthUser"), 1);
    EXPECT_EQ(Preferences().GetString(ConnectionService::AuthVariant), "WithApple");
    EXPECT_EQ(Connection().recentStatResponse->result->user_id, HostedUser());
}

TEST_F(ConnectionChainTest, ARevokedCredentialSignsOutOfTheHostedServiceOnly) {
    Apple().SetAccount("apple-8", "eight@example.test");
    Connection().SignWithApple();
    ASSERT_TRUE(RunUntilEnded());
    events.clear();
    Apple().Revoke("revoked");
    ASSERT_TRUE(RunUntilEnded());
    // The exact list also rules out OnSignOut: a revocation asks for a new sign-in and does not
    // report a user sign-out, although the hosted session is closed.
    EXPECT_EQ(events, (std::vector<std::string>{"RequiredReAuth"}));
    EXPECT_TRUE(HostedUser().empty());
}

TEST_F(ConnectionChainTest, SignOutEndsTheRunningChainAndKeepsTheStoredKeys) {
    // The first complete chain puts the keys in place; the second is cut off right after its
    // start, so a key found at the end shows that SignOut left it alone.
    GoogleAccount("google-9");
    Connection().SignWithGoogle();
    ASSERT_TRUE(RunUntilEnded());
    events.clear();
    Connection().SignWithGoogle();
    Connection().SignOut();
    // Runs a fixed number of frames because the test looks for the absence of late events from the
    // cancelled chain, such as AuthSuccessful or FailedConnection.
    Settle(120);
    EXPECT_EQ(events, (std::vector<std::string>{"TryAuthConnection GoogleAuthHandler", "OnSignOut"}));
    EXPECT_TRUE(Preferences().HasKey(ConnectionService::UserIdKey));
}

} // namespace
