// The sign-in's ID-token check against tokens the tests mint with their own RSA key: the good
// token passes; every kind of bad token is refused with TokenError.

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "backend/IdTokenVerifier.h"
#include "net/Crypto.h"
#include "tests/backend/BackendTestKit.h"

namespace {

using backend_test::TokenMinter;

// The moment at which tokens are checked. It is passed to Verify, so the results do not depend on
// the system clock.
constexpr std::int64_t T = 1'700'000'000;

// One RSA key pair serves the whole suite, since generating one is slow. Each test writes its
// public half to a file and builds a verifier from it for the project "runner-dev".
class IdTokenVerifierTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_minter = new TokenMinter(); }
    static void TearDownTestSuite() {
        delete s_minter;
        s_minter = nullptr;
    }
    IdTokenVerifierTest() {
        // The process id keeps test processes that run side by side from overwriting each other's
        // key file.
        file = std::filesystem::temp_directory_path() /
               ("runner-auth-key-" + std::to_string(::getpid()) + ".pem");
        // The key file must be written first, because the verifier reads it in its constructor and
        // throws when it is missing.
        s_minter->WritePublicKey(file);
        verifier = std::make_unique<backend::IdTokenVerifier>(file, "runner-dev");
    }
    ~IdTokenVerifierTest() override { std::filesystem::remove(file); }

    // The baseline the bad tokens are made from: issued ten seconds before T and valid for an hour
    // after it. Project, issuer, key id and algorithm keep the minter's defaults, which the
    // verifier accepts.
    static TokenMinter::Claims Good() {
        TokenMinter::Claims claims;
        claims.userId = "user-1";
        claims.issuedAt = T - 10;
        claims.expires = T + 3600;
        return claims;
    }

    static TokenMinter* s_minter;
    std::filesystem::path file;
    std::unique_ptr<backend::IdTokenVerifier> verifier;
};

TokenMinter* IdTokenVerifierTest::s_minter = nullptr;

TEST_F(IdTokenVerifierTest, AcceptsTheStandInsTokens) {
    EXPECT_EQ(verifier->Verify(s_minter->Mint(Good()), T).userId, "user-1");
}

TEST_F(IdTokenVerifierTest, RefusesBadTokens) {
    const std::string good = s_minter->Mint(Good());
    struct Case {
        const char* name;
        // A function instead of a finished token, so each one is minted only when its case runs.
        std::function<std::string()> token;
    };
    // Applies one change to otherwise good claims and signs the result with the right key, so a
    // refusal can only come from that change. The change is captured by value because the inner
    // function outlives this call.
    const auto with = [](std::function<void(TokenMinter::Claims&)> change) {
        return [change] {
            auto claims = Good();
            change(claims);
            return s_minter->Mint(claims);
        };
    };
    // The expired case sits on the boundary: a token whose expiry equals the checking time is
    // already refused.
    const Case cases[] = {
        {"expired", with([](auto& c) { c.expires = T; })},
        {"issued in the future", with([](auto& c) { c.issuedAt = T + 120; })},
        {"other project", with([](auto& c) { c.projectId = "elsewhere"; })},
        {"other issuer", with([](auto& c) { c.issuer = "https://evil.example/runner-dev"; })},
        {"other key id", with([](auto& c) { c.keyId = "other"; })},
        {"HS256 header", with([](auto& c) { c.alg = "HS256"; })},
        {"no subject", with([](auto& c) { c.userId = ""; })},
        {"tampered payload",
         [&] {
             // Joins the header and signature of the good token with the payload of a token for
             // user-2. Each part is well formed by itself, so only checking the signature over
             // header and payload can reveal the swap.
             auto claims = Good();
             claims.userId = "user-2";
             const std::string other = s_minter->Mint(claims);
             return good.substr(0, good.find('.')) +
                    other.substr(other.find('.'), other.rfind('.') - other.find('.')) +
                    good.substr(good.rfind('.'));
         }},
        {"two parts", [&] { return good.substr(0, good.rfind('.')); }},
        {"empty", [] { return std::string(); }},
        {"too large", [] { return std::string(backend::IdTokenVerifier::MaxTokenBytes + 1, 'a'); }},
        {"not base64", [] { return std::string("!!.!!.!!"); }},
    };
    // Only TokenError passes. Any other exception, for example one from decoding malformed text,
    // fails the case.
    for (const Case& c : cases)
        EXPECT_THROW(verifier->Verify(c.token(), T), backend::TokenError) << c.name;
}

TEST_F(IdTokenVerifierTest, RefusesKeysThatCannotServe) {
    // An unusable key is reported when the verifier is built, not at the first sign-in.
    EXPECT_THROW(backend::IdTokenVerifier("/nonexistent/key.pem", "runner-dev"), backend::TokenError);
    const auto weak =
        std::filesystem::temp_directory_path() / ("runner-weak-key-" + std::to_string(::getpid()));
    // A valid RSA key that is merely too short. It is written as a proper PEM public key, so the
    // refusal is about its 1024 bits and not about the file's format.
    EVP_PKEY* small = EVP_RSA_gen(1024);
    FILE* out = std::fopen(weak.string().c_str(), "wb");
    PEM_write_PUBKEY(out, small);
    std::fclose(out);
    EVP_PKEY_free(small);
    EXPECT_THROW(backend::IdTokenVerifier(weak, "runner-dev"), backend::TokenError);
    std::filesystem::remove(weak);
}

} // namespace
