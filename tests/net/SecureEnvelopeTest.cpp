// The message envelope against the openssl command line: AES-CBC under the reversed key text
// (AES-128 and AES-256, the empty body), the HS256 JWS and the whole sealed body; and the
// refusals: wrong signature, other algorithms, expiry, malformed tokens, unusable keys.

#include <gtest/gtest.h>

#include <string>

#include "engine/json/JsonUtility.h"
#include "net/Crypto.h"
#include "net/SecureEnvelope.h"
#include "tests/net/ShellOracle.h"

namespace {

using net::AesBodyCipher;
using net::EnvelopeError;
using net_test::RunShell;

// Compares the envelope code with the same computation done by the openssl command line, and
// checks that altered, malformed or expired input ends in EnvelopeError. A sealed body is a signed
// JWS that is then encrypted with AES-CBC, so the expected value comes from passing the result of
// the JWS helper to the AES helper. The refusal tests sign their odd headers and payloads
// correctly, so that a bad signature cannot be what hides a missing check.
std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (const char raw : bytes) {
        // char may be signed, and a negative value would index outside digits. As unsigned, the
        // byte 0xE9 is 233 and gives digits[14] and digits[9], "e9".
        const auto c = static_cast<unsigned char>(raw);
        hex.push_back(digits[c >> 4]);
        hex.push_back(digits[c & 15]);
    }
    return hex;
}

std::string Reversed(std::string text) {
    return {text.rbegin(), text.rend()};
}

// openssl enc with the key and IV the cipher derives from the key text.
std::string OpensslAes(const std::string& keyText, const std::string& plain) {
    const std::string key = Reversed(keyText);
    // The key length picks the cipher name: 16 characters give 128, 24 give 192 and 32 give 256.
    const std::string bits = std::to_string(key.size() * 8);
    const net_test::TempInput input(plain);
    // With -K and -iv openssl uses the given bytes directly and derives nothing from a password.
    // -A keeps the base64 on one line, the form the result is compared in.
    return RunShell("openssl enc -in " + input.Path() + " -aes-" + bits + "-cbc -K " + Hex(key) + " -iv " +
                    Hex(key.substr(0, 16)) + " -base64 -A");
}

std::string OpensslBase64Url(const std::string& text) {
    const net_test::TempInput input(text);
    // Turns standard base64 into base64url: + and / become - and _, and the = padding is dropped.
    return RunShell("openssl base64 -in " + input.Path() + " -A | tr \"+/\" \"-_\" | tr -d =");
}

// The JWS compact form computed by openssl from the header and payload texts.
std::string OpensslJws(const std::string& header, const std::string& payload, const std::string& key) {
    // The signature covers the two encoded parts and the dot between them, not the raw JSON texts.
    const std::string input = OpensslBase64Url(header) + "." + OpensslBase64Url(payload);
    const net_test::TempInput signedInput(input);
    // -binary passes on the 32 raw digest bytes; encoding the hex form would give another
    // signature. The key stands in the script as it is, so it must be a plain word without quotes
    // or spaces.
    const std::string signature =
        RunShell("openssl dgst -sha256 -mac HMAC -macopt key:" + key + " -binary " + signedInput.Path() +
                 " | openssl base64 -A | tr \"+/\" \"-_\" | tr -d =");
    return input + "." + signature;
}

// The name becomes the test's suffix, so it must be unique and hold only letters, digits and
// underscores.
struct AesCase {
    const char* name;
    std::string keyText;
    std::string plain;
};

void PrintTo(const AesCase& c, std::ostream* out) {
    *out << c.name;
}

class AesKnownAnswerTest : public ::testing::TestWithParam<AesCase> {};

// Decrypt is fed the openssl text and not the output of Encrypt, so a mistake shared by both
// directions cannot cancel out.
TEST_P(AesKnownAnswerTest, MatchesOpensslBothWays) {
    const AesCase& c = GetParam();
    const std::string expected = OpensslAes(c.keyText, c.plain);
    // Even an empty body gives one padded block, so empty text here means that openssl did not
    // run.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(AesBodyCipher::Encrypt(c.keyText, c.plain), expected);
    EXPECT_EQ(AesBodyCipher::Decrypt(c.keyText, expected), c.plain);
}

// The long body is exactly 48 characters, three full blocks, so its padding takes a whole fourth
// block.
INSTANTIATE_TEST_SUITE_P(Keys, AesKnownAnswerTest,
                         ::testing::Values(AesCase{"Aes128", "0123456789abcdef", "{\"jar_type\":\"gold\"}"},
                                           AesCase{"Aes192", "0123456789abcdefGHIJKLMN", "hello"},
                                           AesCase{"Aes256", "0123456789abcdefGHIJKLMNopqrstuv",
                                                   "a longer text spanning several blocks of sixteen"},
                                           AesCase{"EmptyBody", "0123456789abcdef", ""}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(AesBodyCipherTest, EmptyTextIsOneBlockAndIvIsTheReversedKeysHead) {
    // Padding adds 1 to 16 bytes, so no text becomes 16 bytes, and 16 bytes are 24 base64
    // characters.
    EXPECT_EQ(AesBodyCipher::Encrypt("0123456789abcdef", "").size(), 24u);
    // A 32-character key: the IV is the last 16 characters of the key text, reversed.
    const std::string key = "0123456789abcdefGHIJKLMNopqrstuv";
    const std::string cipher = net::Crypto::Base64Decode(AesBodyCipher::Encrypt(key, "x"));
    // The reversed key begins with "vutsrqpoNMLKJIHG". Spelling the IV out and using the
    // lower-level call checks the derivation apart from AesBodyCipher::Decrypt.
    EXPECT_EQ(net::Crypto::AesCbcDecrypt(Reversed(key), "vutsrqpoNMLKJIHG", cipher), "x");
}

TEST(AesBodyCipherTest, RefusesUnusableKeysAndBodies) {
    // AES takes keys of 16, 24 or 32 bytes. Both 9 bytes and 17 must be refused, so a key is
    // neither filled up nor cut to fit.
    EXPECT_THROW(AesBodyCipher::Encrypt("short key", "x"), EnvelopeError);
    EXPECT_THROW(AesBodyCipher::Encrypt("0123456789abcdefg", "x"), EnvelopeError); // 17 bytes
    EXPECT_THROW(AesBodyCipher::Decrypt("0123456789abcdef", "not base64!"), EnvelopeError);
    // Valid base64 for "ABC", but ciphertext must be a whole number of 16-byte blocks.
    EXPECT_THROW(AesBodyCipher::Decrypt("0123456789abcdef", "QUJD"), EnvelopeError); // 3 bytes
    // Sealed under another key: the padding check fails.
    const std::string other = AesBodyCipher::Encrypt("fedcba9876543210", "payload");
    EXPECT_THROW(AesBodyCipher::Decrypt("0123456789abcdef", other), EnvelopeError);
    EXPECT_THROW(AesBodyCipher::Decrypt("0123456789abcdef", std::string(net::MaxEnvelopeBytes + 4, 'A')),
                 EnvelopeError);
}

TEST(SecureEnvelopeTest, SealMatchesOpensslAndOpensBack) {
    const std::string json = "{\"id\":\"c1\",\"jar_type\":\"silver\"}";
    const std::string signingKey = "signing-key-for-tests";
    const std::string bodyKey = "0123456789abcdefGHIJKLMNopqrstuv";
    // The signature covers the exact header bytes, so SignJws must write typ before alg, without
    // spaces, to produce this token.
    const std::string token = OpensslJws("{\"typ\":\"JWT\",\"alg\":\"HS256\"}", json, signingKey);
    EXPECT_EQ(net::SignJws(json, signingKey, "JWT"), token);
    const std::string sealed = net::SealRequest(json, signingKey, bodyKey, "JWT");
    EXPECT_EQ(sealed, OpensslAes(bodyKey, token));
    // The keys swap places here: SealRequest takes the signing key first, OpenReply the body key.
    // Both are strings, so a mix-up would compile and fail only at run time.
    EXPECT_EQ(net::OpenReply(sealed, bodyKey, signingKey, 0), json);
    EXPECT_EQ(net::OpenReply(net::SealRequest("{}", signingKey, bodyKey, "JWT"), bodyKey, signingKey, 0),
              "{}");
}

// A token with any header, correctly signed with HMAC-SHA-256 under key: only the header's
// algorithm can make it fail.
std::string SignedWithHeader(const std::string& header, const std::string& payload, const std::string& key) {
    const std::string input =
        net::Crypto::Base64UrlEncode(header) + "." + net::Crypto::Base64UrlEncode(payload);
    return input + "." + net::Crypto::Base64UrlEncode(net::Crypto::HmacSha256(key, input));
}

TEST(SecureEnvelopeTest, AcceptsOnlyTheHs256Algorithm) {
    const std::string key = "signing-key-for-tests";
    EXPECT_EQ(net::VerifyJws(SignedWithHeader("{\"alg\":\"HS256\"}", "{}", key), key, 0), "{}");
    // The algorithm must match exactly: lower-case "hs256" is refused like "HS512", and a missing
    // alg is not taken as HS256. The array shows that a header of the wrong JSON type ends in
    // EnvelopeError too.
    for (const char* header : {"{\"typ\":\"JWT\",\"alg\":\"none\"}", "{\"typ\":\"JWT\",\"alg\":\"HS512\"}",
                               "{\"typ\":\"JWT\",\"alg\":\"hs256\"}", "{\"typ\":\"JWT\"}", "[\"HS256\"]"})
        EXPECT_THROW(net::VerifyJws(SignedWithHeader(header, "{}", key), key, 0), EnvelopeError) << header;
}

TEST(SecureEnvelopeTest, RefusesForgedAndMalformedTokens) {
    const std::string key = "signing-key-for-tests";
    const std::string good = net::SignJws("{\"a\":1}", key, "JWT");
    EXPECT_THROW(net::VerifyJws(good, "another key", 0), EnvelopeError);
    std::string flipped = good;
    // The replacement differs from the old character in both branches, so flipped cannot equal
    // good.
    flipped.back() = flipped.back() == 'A' ? 'B' : 'A';
    // In order: a changed signature, two parts, four parts, no text, three parts of junk and three
    // empty parts.
    const std::string cases[] = {
        flipped, good.substr(0, good.rfind('.')), good + ".extra", "", "a.b.c", "..",
    };
    for (const std::string& token : cases)
        EXPECT_THROW(net::VerifyJws(token, key, 0), EnvelopeError) << token;
}

TEST(SecureEnvelopeTest, JudgesExpiryAgainstTheGivenClock) {
    const std::string key = "signing-key-for-tests";
    // exp is the first second at which the token is refused: 1000 passes at clock 999 and fails at
    // 1000.
    EXPECT_EQ(net::VerifyJws(net::SignJws("{\"exp\":1000}", key, "JWT"), key, 999), "{\"exp\":1000}");
    EXPECT_THROW(net::VerifyJws(net::SignJws("{\"exp\":1000}", key, "JWT"), key, 1000), EnvelopeError);
    // An expiry that is text or a fraction is an error even at clock 0. Ignoring it would make
    // such a token valid without limit.
    EXPECT_THROW(net::VerifyJws(net::SignJws("{\"exp\":\"soon\"}", key, "JWT"), key, 0), EnvelopeError);
    EXPECT_THROW(net::VerifyJws(net::SignJws("{\"exp\":1.5}", key, "JWT"), key, 0), EnvelopeError);
}

TEST(SecureEnvelopeTest, BoundsNestingOfReceivedJson) {
    // The brackets are balanced, so the text is valid JSON and only its depth can be the reason
    // for refusal.
    EXPECT_THROW(net::ParseBoundedJson(std::string(200, '[') + std::string(200, ']')), EnvelopeError);
    // Three levels deep; the four brackets inside the string are text and open no level.
    EXPECT_NO_THROW(net::ParseBoundedJson("[[[\"[[[[\"]]]"));
    EXPECT_THROW(net::ParseBoundedJson("{not json"), EnvelopeError);
}

// Received text is all its bytes: a NUL byte does not end it, wherever it stands.
TEST(SecureEnvelopeTest, RefusesANulByteInReceivedJsonWithItsPosition) {
    using namespace std::string_literals;
    const struct {
        // The s suffix keeps the bytes after the NUL, where a plain literal turned into a string
        // would end at it.
        std::string text;
        // Positions count from 1: in "123\0" the NUL is byte 4.
        const char* position;
    } cases[] = {
        {"123\0"s, "byte 4"},
        {"{\"result\":{}}\0,\"x\":1}"s, "byte 14"},
        {"{\"a\":\0}"s, "byte 6"},
    };
    for (const auto& c : cases) {
        try {
            (void)net::ParseBoundedJson(c.text);
            ADD_FAILURE() << "accepted " << testing::PrintToString(c.text);
        } catch (const EnvelopeError& error) {
            EXPECT_NE(std::string(error.what()).find(c.position), std::string::npos) << error.what();
        }
    }
    // A correctly signed token whose header has bytes after a NUL.
    const std::string key = "signing-key-for-tests";
    // The part before the NUL is an acceptable header by itself, so a parser that stopped there
    // would let the token through.
    EXPECT_THROW(
        net::VerifyJws(SignedWithHeader("{\"alg\":\"HS256\"}\0,\"alg\":\"none\"}"s, "{}", key), key, 0),
        EnvelopeError);
    // The expiry of 1 is still ahead of clock 0, so the NUL in the payload is the only reason to
    // refuse.
    EXPECT_THROW(net::VerifyJws(SignedWithHeader("{\"alg\":\"HS256\"}", "{\"exp\":1}\0"s, key), key, 0),
                 EnvelopeError);
}

TEST(SecureEnvelopeTest, TokenBodyKeyRemovesEveryOccurrence) {
    EXPECT_EQ(net::TokenBodyKey("rk-abc-rk-def", "rk-"), "abc-def");
    // The match starts at the second character: "r", "rk-", "-x" leaves "r-x".
    EXPECT_EQ(net::TokenBodyKey("rrk--x", "rk-"), "r-x");
    // An empty text to remove matches at any position, so it has to leave the key as it is.
    EXPECT_EQ(net::TokenBodyKey("plain", ""), "plain");
}

} // namespace
