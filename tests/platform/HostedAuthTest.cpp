// The hosted-auth stand-in: sign-in variants, the current user across a restart, ID tokens
// that verify with the public key, and the clear errors of expired, foreign or forged tokens.

#include <gtest/gtest.h>

#include "PlatformFixture.h"
#include "engine/core/WallClock.h"
#include "platform/PlatformError.h"
#include "platform/auth/HostedAuth.h"
#include "platform/auth/IdToken.h"
#include "platform/auth/ProviderToken.h"

namespace {

using platform::AuthCredential;
using platform::OpStatus;
using platform_testing::PlatformTest;

std::int64_t Seconds(const engine::Engine& engine) {
    return std::chrono::duration_cast<std::chrono::seconds>(engine.Clock().UtcNow().time_since_epoch())
        .count();
}

class HostedAuthTest : public PlatformTest {
protected:
    // Looked up at each call, so that after StartEngine the tests reach the new engine's object
    // and not a reference to the old one.
    platform::HostedAuth& Auth() { return Platform().Auth(); }
};

TEST_F(HostedAuthTest, IdTokensAreSignedJwtsWithTheAgreedClaims) {
    auto created = Settle(Auth().CreateUserWithEmailAndPasswordAsync("player@example.test", "hunter22"));
    ASSERT_EQ(created.Status(), OpStatus::Completed) << created.Error();
    // Creating the account also signed it in, so a token can be asked for without a separate
    // sign-in.
    auto token = Settle(Auth().GetIdTokenAsync(true));
    ASSERT_EQ(token.Status(), OpStatus::Completed) << token.Error();
    const auto claims = platform::IdToken::Verify(*token.Value(), platform_testing::TestKeys().publicPem,
                                                  "runner-test", Seconds(*engine));
    EXPECT_EQ(claims.userId, created.Value()->userId);
    EXPECT_EQ(claims.email, "player@example.test");
    EXPECT_EQ(claims.issuer, "https://auth.stand-in.local/runner-test");
    EXPECT_EQ(claims.expiresAt - claims.issuedAt, 3600);

    // A JWT is three base64url parts joined by dots, and the header is everything before the first
    // one. It is compared as exact text, so the order of its fields matters too.
    const std::string header =
        platform::Crypto::FromBase64Url(token.Value()->substr(0, token.Value()->find('.')));
    EXPECT_EQ(header, R"({"alg":"RS256","typ":"JWT","kid":"runner-dev-1"})");

    auto again = Settle(Auth().GetIdTokenAsync(true));
    EXPECT_EQ(Auth().TokensIssued(), 2u) << "a forced refresh always signs a new token";
    (void)again;
}

TEST_F(HostedAuthTest, BadTokensRaiseClearErrors) {
    ASSERT_EQ(Settle(Auth().SignInAnonymouslyAsync()).Status(), OpStatus::Completed);
    const std::string token = *Settle(Auth().GetIdTokenAsync(true)).Value();
    const auto& keys = platform_testing::TestKeys();
    // Read after the token was issued. With the lifetime of 3600 seconds, now + 3600 is therefore
    // at or past the expiry, which the first case below relies on.
    const auto now = Seconds(*engine);
    const auto other = platform_testing::GenerateRsaKeyPair();
    // A header whose algorithm or key id is not a text, over the real claims and signature.
    const auto withHeader = [&token](const char* header) {
        // The rest of the token is taken from the first dot onward, so the separator comes along
        // with it.
        return platform::Crypto::Base64Url(header) + token.substr(token.find('.'));
    };
    std::string forged = token;
    // Changes the fifth character of the claims part, the dot itself being at offset 0. Picking B
    // when it is already A makes sure the text really differs, while the signature stays that of
    // the old claims.
    forged[token.find('.') + 5] = forged[token.find('.') + 5] == 'A' ? 'B' : 'A';
    const struct {
        std::string token;
        std::string publicKey;
        std::string project;
        std::int64_t now;
        // A piece of the message that the refusal must contain, so a case cannot pass by failing
        // for another reason that has its own text.
        const char* fault;
    } cases[] = {
        {token, keys.publicPem, "runner-test", now + 3600, "expired"},
        {token, other.publicPem, "runner-test", now, "signature"},
        {forged, keys.publicPem, "runner-test", now, ""},
        {token, keys.publicPem, "another-project", now, "another project"},
        {withHeader(R"({"alg":1,"kid":"runner-dev-1"})"), keys.publicPem, "runner-test", now, "RS256"},
        {withHeader(R"({"alg":"RS256","kid":["runner-dev-1"]})"), keys.publicPem, "runner-test", now,
         "key id"},
        {"a.b", keys.publicPem, "runner-test", now, "three"},
        {"", keys.publicPem, "runner-test", now, "empty"},
    };
    for (const auto& c : cases) {
        try {
            platform::IdToken::Verify(c.token, c.publicKey, c.project, c.now);
            // Reached only when Verify did not throw; the loop then goes on, so one accepted token
            // does not hide the other cases.
            ADD_FAILURE() << "accepted: " << c.fault;
        } catch (const platform::PlatformError& error) {
            EXPECT_NE(std::string(error.what()).find(c.fault), std::string::npos) << error.what();
            EXPECT_EQ(std::string(error.what()).find(token), std::string::npos)
                << "the token is never quoted";
        }
    }
}

TEST_F(HostedAuthTest, TheCurrentUserIsKeptBetweenLaunchesAndSignOutForgetsIt) {
    auto first = Settle(Auth().SignInAnonymouslyAsync());
    ASSERT_EQ(first.Status(), OpStatus::Completed);
    // The first restart shows that the user was stored, the second that signing out was stored as
    // well and did not just clear memory.
    StartEngine();
    ASSERT_TRUE(Auth().CurrentUser());
    EXPECT_EQ(Auth().CurrentUser()->userId, first.Value()->userId);
    Auth().SignOut();
    StartEngine();
    EXPECT_FALSE(Auth().CurrentUser());
    auto token = Settle(Auth().GetIdTokenAsync(true));
    EXPECT_EQ(token.Status(), OpStatus::Faulted);
}

TEST_F(HostedAuthTest, EmailAndCredentialSignIns) {
    ASSERT_EQ(Settle(Auth().CreateUserWithEmailAndPasswordAsync("a@b.test", "secret1")).Status(),
              OpStatus::Completed);
    // Without this the new account would still be signed in, and the check that a wrong password
    // leaves no current user would mean nothing.
    Auth().SignOut();
    auto wrong = Settle(Auth().SignInWithEmailAndPasswordAsync("a@b.test", "nope123"));
    EXPECT_EQ(wrong.Status(), OpStatus::Faulted);
    // The error must not repeat the address that was typed in.
    EXPECT_EQ(wrong.Error().find("a@b.test"), std::string::npos);
    EXPECT_FALSE(Auth().CurrentUser());
    EXPECT_EQ(Settle(Auth().SignInWithEmailAndPasswordAsync("a@b.test", "secret1")).Status(),
              OpStatus::Completed);

    // A provider's account maps to one hosted user however many tokens it hands out.
    const auto google1 = platform::ProviderToken::Make("google.com", "g-123", "x");
    const auto google2 = platform::ProviderToken::Make("google.com", "g-123", "y");
    auto g1 = Settle(Auth().SignInWithCredentialAsync(AuthCredential::Google(google1, "")));
    auto g2 = Settle(Auth().SignInWithCredentialAsync(AuthCredential::Google(google2, "")));
    ASSERT_EQ(g1.Status(), OpStatus::Completed) << g1.Error();
    EXPECT_EQ(g1.Value()->userId, g2.Value()->userId);

    const std::string nonce = "raw-nonce";
    // The token carries the hex SHA-256 of the nonce, while the credential carries the raw text.
    // The sign-in can therefore hash what it is given and compare: raw-nonce matches, other does
    // not.
    const auto apple = platform::ProviderToken::Make("apple.com", "apple-user",
                                                     platform::Crypto::Hex(platform::Crypto::Sha256(nonce)));
    EXPECT_EQ(
        Settle(Auth().SignInWithCredentialAsync(AuthCredential::OAuth("apple.com", apple, nonce, "code")))
            .Status(),
        OpStatus::Completed);
    EXPECT_EQ(
        Settle(Auth().SignInWithCredentialAsync(AuthCredential::OAuth("apple.com", apple, "other", "code")))
            .Status(),
        OpStatus::Faulted)
        << "the raw nonce must match the token";
    EXPECT_EQ(Settle(Auth().SignInWithCredentialAsync(AuthCredential::Google("not-a-token", ""))).Status(),
              OpStatus::Faulted);
    EXPECT_FALSE(AuthCredential::Google("", "").IsValid());
    EXPECT_TRUE(AuthCredential::Facebook("t").IsValid());
}

TEST_F(HostedAuthTest, AMissingSigningKeyFaultsTheTokenRequest) {
    // The engine is already running when the key file goes, and the request still faults, so the
    // key is needed at the time of signing. Signing in anonymously does not need it and completes.
    std::filesystem::remove(folder.path / "settings/auth_signing_key.pem");
    ASSERT_EQ(Settle(Auth().SignInAnonymouslyAsync()).Status(), OpStatus::Completed);
    auto token = Settle(Auth().GetIdTokenAsync(true));
    EXPECT_EQ(token.Status(), OpStatus::Faulted);
    EXPECT_NE(token.Error().find("signing key"), std::string::npos);
}

} // namespace
