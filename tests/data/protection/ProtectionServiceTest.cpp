// Local data protection: the key derivation pinned against ciphertexts made by the openssl tool,
// failures that must come back as an empty text, UTF-8 texts kept whole, and the debug plain mode.

#include <gtest/gtest.h>

#include <string>

#include "data/protection/ProtectionService.h"
#include "engine/loop/Engine.h"

namespace {

using Services::Protection::ProtectionError;
using Services::Protection::ProtectionService;
using Services::Protection::Utils::Extension;

class ProtectionTest : public ::testing::Test {
protected:
    ProtectionTest() { engine.SetDebugBuild(false); }
    engine::Engine engine;
};

struct KnownCipher {
    const char* key;
    const char* plain;
    const char* cipher; // openssl enc -aes-N-cbc -K <derived key> -iv <first 16 derived> -base64
};

TEST_F(ProtectionTest, EncryptionMatchesTheKnownDerivation) {
    const KnownCipher cases[] = {
        // 8 characters: doubled to 16 and reversed, the whole text is key and vector (AES-128).
        {"abcdefgh", "{\"a\":1}", "vv72FTFnLL/Zm8+4SQ/y9Q=="},
        // 32 characters: reversed (AES-256); the vector is the last 16 characters reversed.
        {"0123456789abcdefghijklmnopqrstuv", "runner", "4E0y9tS7x/qFbVJ1zo1RIg=="},
        // An empty text is one padding block.
        {"abcdefgh", "", "TOiEskcyzfX6lIy2o4hBtQ=="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ProtectionService::Encryption(c.plain, c.key), c.cipher);
        EXPECT_EQ(ProtectionService::Decryption(c.cipher, c.key), c.plain);
    }
    EXPECT_EQ(Extension::GetKey("abcdefgh"), "hgfedcbahgfedcba");
    EXPECT_EQ(Extension::GetIv("0123456789abcdefghijklmnopqrstuv"), "vutsrqponmlkjihg");
}

TEST_F(ProtectionTest, UndecryptableTextsGiveAnEmptyText) {
    const std::string key = "abcdefgh";
    const std::string good = ProtectionService::Encryption("{\"gems\":5}", key);
    const std::string inputs[] = {
        "not base64!",                                             // outside the alphabet
        good.substr(0, good.size() - 4),                           // cut short
        "QUJD",                                                    // Base64, but not a whole block
        ProtectionService::Encryption("{\"gems\":5}", "otherkey"), // another key
        "{\"gems\":5}",                                            // plain JSON left by a debug build
    };
    for (const auto& input : inputs) {
        SCOPED_TRACE(input);
        EXPECT_EQ(ProtectionService::Decryption(input, key), "");
    }
}

TEST_F(ProtectionTest, KeysThatDeriveNoAesKeyAreRefused) {
    // 15 characters derive 30: no AES key size.
    EXPECT_THROW(ProtectionService::Encryption("x", "abcdefghijklmno"), ProtectionError);
    EXPECT_EQ(ProtectionService::Decryption("TOiEskcyzfX6lIy2o4hBtQ==", "abcdefghijklmno"), "");
    // 4 characters derive 8: too short even for the vector.
    EXPECT_THROW(ProtectionService::Decryption("TOiEskcyzfX6lIy2o4hBtQ==", "abcd"), ProtectionError);
    EXPECT_FALSE(Extension::IsUsableKey("abcdefghijklmno"));
    EXPECT_FALSE(Extension::IsUsableKey("abcdefg\xC3\xA9")); // not ASCII
    EXPECT_TRUE(Extension::IsUsableKey("abcdefghijkl"));     // 12 -> 24: AES-192
}

TEST_F(ProtectionTest, TextsBeyondAsciiSurviveARoundTrip) {
    const std::string season = "{\"seasonIdVal\":\"\xC3\xA9t\xC3\xA9 \xE2\x98\x80\"}";
    const std::string key = "0123456789abcdef";
    EXPECT_EQ(ProtectionService::Decryption(ProtectionService::Encryption(season, key), key), season);
}

TEST_F(ProtectionTest, DebugBuildsKeepTextsPlain) {
    engine.SetDebugBuild(true);
    EXPECT_TRUE(ProtectionService::IsCleanData());
    EXPECT_EQ(ProtectionService::Encryption("{\"a\":1}", "abcdefgh"), "{\"a\":1}");
    EXPECT_EQ(ProtectionService::Decryption("vv72FTFnLL/Zm8+4SQ/y9Q==", "abcdefgh"),
              "vv72FTFnLL/Zm8+4SQ/y9Q==");
}

} // namespace
