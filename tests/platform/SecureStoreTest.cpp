// The secure store: values survive a restart, the file is owner-only and holds no value in the
// clear; a missing or malformed key gives a clear error, and a store sealed under another key is
// set aside.

#include <gtest/gtest.h>

#include "engine/log/Log.h"

#include <sys/stat.h>

#include "PlatformFixture.h"
#include "platform/PlatformError.h"
#include "platform/securestore/SecureStore.h"

namespace {

using platform_testing::PlatformTest;

class SecureStoreTest : public PlatformTest {};

TEST_F(SecureStoreTest, ValuesSurviveARestartInAnOwnerOnlyFileWithoutClearText) {
    Platform().Secure().Set("AppleIdToken", "secret-token-text");
    Platform().Secure().Set("phrase", "words words");
    EXPECT_TRUE(Platform().Secure().Remove("phrase"));
    EXPECT_FALSE(Platform().Secure().Remove("phrase"));
    const auto file = Platform().Secure().FilePath();
    StartEngine();
    EXPECT_EQ(Platform().Secure().Get("AppleIdToken"), "secret-token-text");
    EXPECT_FALSE(Platform().Secure().Has("phrase"));

    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const auto bytes = platform::PrivateFile::Read(file, 1 << 20);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->find("secret-token-text"), std::string::npos);
    EXPECT_EQ(bytes->find("AppleIdToken"), std::string::npos);
}

TEST_F(SecureStoreTest, BadKeysRaiseAndAStoreSealedUnderAnotherKeyIsSetAsideWhole) {
    Platform().Secure().Set("key", "value");
    const auto file = Platform().Secure().FilePath();
    const auto before = platform::PrivateFile::Read(file, 1 << 20);

    for (const char* key :
         {"", "not-hex", "zz00000000000000000000000000000000000000000000000000000000000000"}) {
        platform::SecureStore unset(folder.path, key);
        EXPECT_THROW(unset.Get("key"), platform::PlatformError) << key;
    }
    EXPECT_EQ(platform::PrivateFile::Read(file, 1 << 20), before) << "a bad key setting touches no file";

    // Another key cannot tell the store from a damaged one: it is kept aside, byte for byte, and
    // the store starts empty (damaged files: DamagedStateFileTest).
    engine::LogCapture log;
    platform::SecureStore otherKey(folder.path, platform::Crypto::Hex(platform::Crypto::RandomBytes(32)));
    EXPECT_EQ(otherKey.Get("key"), std::nullopt);
    EXPECT_EQ(platform::PrivateFile::Read(file.string() + ".damaged", 1 << 20), before);
    EXPECT_EQ(log.Count(engine::LogKind::Warning), 1u);
}

TEST(PlatformSettings, MissingFileKeepsDefaultsAndBadTextRaises) {
    platform_testing::TempFolder folder;
    const auto defaults = platform::PlatformSettings::Read(folder.path);
    EXPECT_EQ(defaults.projectId, "runner-dev");
    EXPECT_EQ(defaults.authSigningKeyFile, folder.path / "settings/auth_signing_key.pem");
    EXPECT_TRUE(defaults.secureStoreKey.empty());

    platform::PrivateFile::Write(folder.path / "settings/platform.json",
                                 R"({"projectId":"p","authSigningKeyFile":"k.pem","secureStoreKey":"ab"})");
    const auto read = platform::PlatformSettings::Read(folder.path);
    EXPECT_EQ(read.projectId, "p");
    EXPECT_EQ(read.authSigningKeyFile, folder.path / "k.pem");

    for (const char* bad :
         {"[1]", "{\"projectId\":3}", "{\"projectId\":\"\"}", "{", "[[[[[[[[[[]]]]]]]]]]"}) {
        platform::PrivateFile::Write(folder.path / "settings/platform.json", bad);
        EXPECT_THROW(platform::PlatformSettings::Read(folder.path), platform::PlatformError) << bad;
    }
}

} // namespace
