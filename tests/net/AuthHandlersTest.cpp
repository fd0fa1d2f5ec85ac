// The sign-in provider handlers over the scripted provider stand-ins: nonces, the Apple
// credential's stored values and their removal, the Google sign-in paths and their failures,
// the e-mail and Facebook handlers.

#include <gtest/gtest.h>

#include <set>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "net/AuthHandlers.h"
#include "platform/PlatformFixture.h"
#include "platform/auth/HostedAuth.h"
#include "platform/securestore/SecureStore.h"

namespace {

using net::AppleIdAuthHandler;
using platform::AppleCredentialState;
using platform::Outcome;

class AuthHandlersTest : public platform_testing::PlatformTest {
protected:
    engine::PreferencesStore& Preferences() { return engine->System<engine::Application>().Preferences(); }
    platform::AppleSignIn& Apple() { return Platform().Apple(); }
    platform::GoogleSignIn& Google() { return Platform().Google(); }
    // The Apple credential is spread over two stores: the user id in the preferences, the token
    // and the code in the secure store. They must be present or absent together, so a partial set
    // fails the test here, whatever the caller expects of the result.
    bool Stored() {
        const bool inPreferences = Preferences().HasKey(AppleIdAuthHandler::AppleUserIdKey);
        const bool token = Platform().Secure().Has(AppleIdAuthHandler::AppleIdTokenKey);
        const bool code = Platform().Secure().Has(AppleIdAuthHandler::AppleAuthorizationCodeKey);
        EXPECT_EQ(inPreferences, token);
        EXPECT_EQ(token, code);
        return inPreferences && token && code;
    }

    engine::LogCapture log;
};

TEST(AppleNonce, LengthAlphabetAndHash) {
    std::set<std::string> seen;
    // Fifty nonces of 32 symbols from a 64-symbol alphabet carry 192 bits each, so a repeat among
    // them would point to a poor random source and not to chance.
    for (int i = 0; i < 50; ++i) {
        const std::string nonce = AppleIdAuthHandler::GenerateRandomString(32);
        ASSERT_EQ(nonce.size(), 32u);
        EXPECT_EQ(nonce.find_first_not_of(AppleIdAuthHandler::kNonceAlphabet), std::string::npos);
        // The alphabet has no W. Over 1600 drawn symbols, one that belonged to it would almost
        // surely have appeared.
        EXPECT_EQ(nonce.find('W'), std::string::npos);
        seen.insert(nonce);
    }
    EXPECT_EQ(seen.size(), 50u);
    EXPECT_EQ(std::string(AppleIdAuthHandler::kNonceAlphabet).size(), 64u);
    EXPECT_EQ(AppleIdAuthHandler::GenerateRandomString(1).size(), 1u);
    // An empty nonce is refused with an exception instead of being returned.
    EXPECT_THROW(AppleIdAuthHandler::GenerateRandomString(0), std::invalid_argument);
    // A known input fixes the output form as well as the hash: 64 lowercase hex digits, with no
    // prefix or separator.
    EXPECT_EQ(AppleIdAuthHandler::GenerateSHA256NonceFromRawNonce("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST_F(AuthHandlersTest, AnAppleLoginSendsTheHashKeepsTheRawNonceAndSavesTheCredential) {
    Apple().SetAccount("apple-user-1", "player@example.test");
    AppleIdAuthHandler handler([] {});
    std::vector<net::AppleCredential> credentials;
    // Two logins through one handler show that each makes its own nonce and that the stored values
    // can be overwritten.
    for (int i = 0; i < 2; ++i) {
        handler.PerformLoginWithAppleId([&](const std::optional<net::AppleCredential>& credential) {
            ASSERT_TRUE(credential);
            credentials.push_back(*credential);
        });
        // Read before the pump, since the nonce goes out with the request and not with the answer.
        const std::string sent = Apple().LastNonce();
        EXPECT_TRUE(credentials.size() == static_cast<std::size_t>(i)) << "only the pump delivers";
        handler.Tick();
        ASSERT_EQ(credentials.size(), static_cast<std::size_t>(i + 1));
        // Apple receives the hash, and the credential carries the raw value. The sign-in service
        // needs the raw one to repeat the hash and compare it with the identity token.
        EXPECT_EQ(sent, AppleIdAuthHandler::GenerateSHA256NonceFromRawNonce(credentials.back().RawOnce));
        EXPECT_EQ(Apple().LastOptions(), 3);
    }
    EXPECT_NE(credentials[0].RawOnce, credentials[1].RawOnce);
    EXPECT_TRUE(Stored());
    EXPECT_EQ(Preferences().GetString(AppleIdAuthHandler::AppleUserIdKey, ""), "apple-user-1");

    // The hosted service accepts the credential with its own raw nonce.
    const auto& c = credentials[1];
    auto signIn = Settle(Platform().Auth().SignInWithCredentialAsync(platform::AuthCredential::OAuth(
        "apple.com", std::string(c.IdentityToken.begin(), c.IdentityToken.end()), c.RawOnce,
        std::string(c.AuthorizationCode.begin(), c.AuthorizationCode.end()))));
    EXPECT_EQ(signIn.Status(), platform::OpStatus::Completed) << signIn.Error();
    // Neither the raw nonce nor the account's e-mail may reach the log at any level.
    for (const auto& entry : log.Entries()) {
        EXPECT_EQ(entry.message.find(c.RawOnce), std::string::npos);
        EXPECT_EQ(entry.message.find("player@example.test"), std::string::npos);
    }
}

TEST_F(AuthHandlersTest, CredentialStatesAnswerAndRevokedOrNotFoundRemoveTheStoredValues) {
    // The answer and the removal are separate decisions: a transferred account is not authorized,
    // yet its stored values are kept.
    const struct {
        AppleCredentialState state;
        bool answer;
        bool keeps;
    } cases[] = {{AppleCredentialState::Authorized, true, true},
                 {AppleCredentialState::Revoked, false, false},
                 {AppleCredentialState::NotFound, false, false},
                 {AppleCredentialState::Transferred, false, true}};
    for (const auto& c : cases) {
        Apple().SetAccount("apple-user", "");
        AppleIdAuthHandler handler([] {});
        // Logs in again on each pass, because the revoked and not-found rows delete the values
        // that the next row needs.
        handler.PerformLoginWithAppleId([](const auto&) {});
        handler.Tick();
        ASSERT_TRUE(Stored());
        Apple().SetCredentialState("apple-user", c.state);
        // An optional tells a callback that answered false from one that did not run.
        std::optional<bool> answer;
        handler.CheckLoginFromApple([&](bool authorized) { answer = authorized; });
        handler.Tick();
        EXPECT_EQ(answer, c.answer) << static_cast<int>(c.state);
        EXPECT_EQ(Stored(), c.keeps) << static_cast<int>(c.state);
    }
    // The transferred row, the last one, left all three values behind. Removing the user id alone
    // is enough for the check to answer without a Tick. Stored() must not be called from here on,
    // as it would report the partial set.
    Preferences().DeleteKey(AppleIdAuthHandler::AppleUserIdKey);
    AppleIdAuthHandler handler([] {});
    std::optional<bool> answer;
    handler.CheckLoginFromApple([&](bool authorized) { answer = authorized; });
    EXPECT_EQ(answer, false) << "nothing stored: false at once";
}

TEST_F(AuthHandlersTest, ErrorsRevocationsAndUnsupportedPlatformsAnswer) {
    Apple().SetAccount("apple-user", "");
    int revoked = 0;
    AppleIdAuthHandler handler([&] { ++revoked; });
    handler.PerformLoginWithAppleId([](const auto&) {});
    handler.Tick();
    // The revocation is delivered by the next Tick, which both runs the handler's callback and
    // removes the stored values.
    Apple().Revoke("credential revoked");
    handler.Tick();
    EXPECT_EQ(revoked, 1);
    EXPECT_FALSE(Stored());

    // Scripts the two requests before a single pump: the quick login meets the error, and the full
    // login receives a password credential. Neither yields an Apple credential, so both callbacks
    // get an empty optional.
    Apple().FailNext({platform::AppleAuthorizationErrorCode::Canceled, "The user canceled."});
    std::vector<bool> answers;
    handler.PerformQuickLogin([&](const auto& credential) { answers.push_back(credential.has_value()); });
    Apple().DeliverPasswordCredentialNext();
    handler.PerformLoginWithAppleId(
        [&](const auto& credential) { answers.push_back(credential.has_value()); });
    handler.Tick();
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_TRUE(log.Contains("QuickLogin error: The user canceled.", engine::LogKind::Error));
    EXPECT_TRUE(log.Contains("code - Canceled", engine::LogKind::Error));

    // The handler is built after support is switched off, so it sees the unsupported platform from
    // its start.
    Apple().SetSupported(false);
    AppleIdAuthHandler unsupported([] {});
    EXPECT_FALSE(unsupported.IsSupported());
    std::optional<bool> none;
    unsupported.PerformLoginWithAppleId([&](const auto& credential) { none = credential.has_value(); });
    // No Tick was run: on an unsupported platform the callback is answered within the call, so a
    // caller is not left waiting for a pump.
    EXPECT_EQ(none, false);
}

TEST_F(AuthHandlersTest, ASecureStoreFailureDoesNotEscapeTheLogin) {
    platform::PlatformSettings settings = Platform().Settings();
    // Makes the save step fail while the sign-in itself succeeds.
    settings.secureStoreKey.clear();
    Platform().SetSettings(settings);
    Apple().SetAccount("apple-user", "");
    AppleIdAuthHandler handler([] {});
    std::optional<bool> delivered;
    handler.PerformLoginWithAppleId([&](const auto& credential) { delivered = credential.has_value(); });
    // The store's exception must stay inside the pump. The player still gets the credential, and
    // the failure is left in the log as an error.
    EXPECT_NO_THROW(handler.Tick());
    EXPECT_EQ(delivered, true);
    EXPECT_TRUE(log.Contains("secure store refused", engine::LogKind::Error));
}

// The inner scope destroys the handler while its request is pending. The flag lives outside, so a
// late callback could still be seen.
TEST_F(AuthHandlersTest, AHandlerGoneBeforeThePumpIsNotCalledBack) {
    Apple().SetAccount("apple-user", "");
    bool called = false;
    {
        AppleIdAuthHandler handler([] {});
        handler.PerformLoginWithAppleId([&](const auto&) { called = true; });
    }
    // The provider is pumped directly, since the handler whose Tick would normally do so no longer
    // exists.
    Apple().Update();
    EXPECT_FALSE(called);
    // The credential is not saved either, so the whole answer is dropped and not just the caller's
    // callback.
    EXPECT_FALSE(Stored());
}

TEST_F(AuthHandlersTest, AppleSignOutOpensTheHelpPageOnlyWhenItIsHttps) {
    AppleIdAuthHandler handler([] {}, "https://help.example/stop-sign-in");
    handler.SignOut();
    AppleIdAuthHandler unsafe([] {}, "javascript:alert(1)");
    unsafe.SignOut();
    // One entry after two sign-outs: the address with the other scheme was not passed on to the
    // application.
    EXPECT_EQ(engine->System<engine::Application>().OpenedUrls(),
              (std::vector<std::string>{"https://help.example/stop-sign-in"}));
}

TEST_F(AuthHandlersTest, GoogleSignInPaths) {
    net::GoogleAuthHandler handler({"test-web-client", ""}, [] {});
    std::vector<std::optional<std::string>> tokens;
    // Collects each answer in order, with an empty optional for a failed sign-in, so back() is the
    // latest result.
    auto record = [&](const std::optional<std::string>& token) { tokens.push_back(token); };

    handler.OnGamesSignIn(record);
    // The answer arrives over engine frames and not within the call, so each sign-in below needs
    // frames before its result is read.
    engine->RunFrames(2);
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_FALSE(tokens[0]) << "no account: the picker was cancelled";
    EXPECT_TRUE(log.Contains("Got Error: Canceled", engine::LogKind::Warning));

    Google().SetAccount(platform::GoogleSignInUser{"g-1", "g@example.test", "G", "", ""});
    // Drops the calls of the cancelled attempt, so the list below describes this sign-in alone.
    Google().Calls().Clear();
    handler.OnGamesSignIn(record);
    EXPECT_EQ(Google().Calls().Calls(), (std::vector<std::string>{"SetConfiguration", "SignOut", "SignIn"}))
        << "an interactive sign-in always signs out first";
    engine->RunFrames(2);
    ASSERT_TRUE(tokens.back());
    // Having a token is not enough; the hosted service must also accept it as a Google credential.
    auto signIn = Settle(
        Platform().Auth().SignInWithCredentialAsync(platform::AuthCredential::Google(*tokens.back(), "")));
    EXPECT_EQ(signIn.Status(), platform::OpStatus::Completed) << signIn.Error();

    handler.OnSignInSilently(record);
    engine->RunFrames(2);
    ASSERT_TRUE(Google().LastRequest());
    EXPECT_TRUE(Google().LastRequest()->requestEmail)
        << "a silent sign-in after an interactive one keeps asking";
    EXPECT_TRUE(Google().LastRequest()->requestAuthCode);
    EXPECT_TRUE(tokens.back());

    // The scripted outcome overrides the account that is still set, so this silent sign-in ends
    // without a token.
    Google().script().Push("SignInSilently", Outcome::Cancel());
    handler.OnSignInSilently(record);
    engine->RunFrames(2);
    EXPECT_FALSE(tokens.back());
    EXPECT_TRUE(log.Contains("Canceled", engine::LogKind::Warning));
    // An unexpected fault is handled like a cancel for the caller, an empty token, but is logged
    // with its own text.
    Google().script().Push("SignInSilently", Outcome::Fault("socket closed"));
    handler.OnSignInSilently(record);
    engine->RunFrames(2);
    EXPECT_FALSE(tokens.back());
    EXPECT_TRUE(log.Contains("Got Unexpected Exception?!?socket closed", engine::LogKind::Warning));
    // Goes over the tokens of all the paths above, so it has to stay at the end of the test.
    for (const auto& token : tokens) {
        if (token) {
            EXPECT_FALSE(log.Contains(*token));
        }
    }
}

TEST_F(AuthHandlersTest, EmailCallsBackAtOnceAndFacebookNever) {
    net::EmailAuthHandler email({"dev@stand-in.local", "pw-from-settings"}, [] {});
    std::optional<net::EmailCredential> got;
    email.PerformLoginWithEmail([&](const net::EmailCredential& credential) { got = credential; });
    ASSERT_TRUE(got) << "before returning";
    EXPECT_EQ(got->Email, "dev@stand-in.local");
    // A null callback is accepted and simply not called.
    email.PerformLoginWithEmail(nullptr);

    net::FacebookAuthHandler facebook([] {});
    EXPECT_FALSE(facebook.IsSupported());
    bool called = false;
    facebook.PerformLoginWithFacebook([&](const auto&) { called = true; });
    facebook.CheckLoginFromFacebook([&](const auto&) { called = true; });
    // Gives a delayed callback the chance to appear before the flag is checked.
    engine->RunFrames(3);
    EXPECT_FALSE(called);
    EXPECT_TRUE(facebook.IsReady().IsCompleted());
    // The e-mail handler's readiness takes frames to complete, unlike Facebook's above, so a
    // caller has to wait for it and cannot expect it at once.
    auto ready = email.IsReady();
    EXPECT_FALSE(ready.IsCompleted());
    engine->RunFrames(2);
    EXPECT_TRUE(ready.IsCompleted());
}

} // namespace
