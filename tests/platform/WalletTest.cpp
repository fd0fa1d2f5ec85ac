// The wallet library against published vectors: the BIP39 seed of "abandon ... about", the
// SLIP-0010 Ed25519 test vector 1, and Base58 round trips with leading zero bytes.

#include <gtest/gtest.h>

#include <set>

#include "platform/PlatformError.h"
#include "platform/crypto/Crypto.h"
#include "platform/wallet/Wallet.h"

namespace {

namespace Wallet = platform::Wallet;

// Checks mnemonics, seeds, key derivation and Base58 against fixed expected values. FromHex turns
// the hex text of the tables into bytes for the library, and Crypto::Hex turns results back into
// text, so a mismatch prints readably. The tests share only the constant kAbandon and can run in
// any order.
Wallet::Bytes FromHex(const std::string& hex) {
    Wallet::Bytes bytes;
    // Takes two digits at a time; empty text gives no bytes, and an odd last digit is dropped, so
    // "616" gives only 0x61.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// This is the phrase of sixteen zero bytes: 128 bits and a 4-bit checksum make twelve 11-bit word
// indices. Eleven are 0, "abandon"; the last holds seven zero bits and the checksum 3, and index 3
// is "about".
const std::string kAbandon =
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon "
    "abandon about";

TEST(Wallet, Bip39PublishedVectors) {
    EXPECT_EQ(Wallet::EnglishWords().size(), 2048u);
    EXPECT_EQ(Wallet::EnglishWords().front(), "abandon");
    EXPECT_EQ(Wallet::EnglishWords().back(), "zoo");
    EXPECT_EQ(Wallet::EntropyToMnemonic(Wallet::Bytes(16, 0)), kAbandon);
    EXPECT_TRUE(Wallet::IsValidMnemonic(kAbandon));
    EXPECT_EQ(platform::Crypto::Hex(Wallet::MnemonicToSeed(kAbandon, "")),
              "5eb00bbddcf069084889a8ab9155568165f5c453ccb85e70811aaed6f6da5fc1"
              "9a5ac40b389cd370d086206dec8aa6c43daea6690f20ad3d8d48b2d2ce9e38e4");
    // The same words with a passphrase give an unrelated seed, so the passphrase must reach the
    // derivation.
    EXPECT_EQ(platform::Crypto::Hex(Wallet::MnemonicToSeed(kAbandon, "TREZOR")),
              "c55257c360c07c72029aebc1b53c05ed0362ada38ead3e3e9efa3708e5349553"
              "1f09a6987599d18264c1e1c92f2cf141630c7a3c4ab7c81b2f001698e7463b04");
    EXPECT_EQ(Wallet::EntropyToMnemonic(Wallet::Bytes(16, 0x7f)),
              "legal winner thank year wave sausage worth useful legal winner thank yellow");
}

TEST(Wallet, InvalidMnemonicsAreRefused) {
    // In order: a wrong checksum, a doubled space, a word outside the list, too few words, and no
    // words at all. The first uses only listed words and has the right length, so only the
    // checksum can refuse it.
    for (const std::string& bad : {std::string("abandon abandon abandon abandon abandon abandon abandon "
                                               "abandon abandon abandon abandon abandon"),
                                   std::string("abandon  abandon abandon abandon abandon abandon abandon "
                                               "abandon abandon abandon abandon about"),
                                   std::string("notaword abandon abandon abandon abandon abandon abandon "
                                               "abandon abandon abandon abandon about"),
                                   std::string("abandon about"), std::string()})
        EXPECT_FALSE(Wallet::IsValidMnemonic(bad)) << bad;
    EXPECT_THROW(Wallet::AccountFromMnemonic("abandon about", ""), platform::PlatformError);
}

TEST(Wallet, GeneratedMnemonicsAreValidTwelveWords) {
    std::set<std::string> seen;
    for (int i = 0; i < 8; ++i) {
        const std::string mnemonic = Wallet::GenerateMnemonic();
        EXPECT_TRUE(Wallet::IsValidMnemonic(mnemonic));
        // Eleven spaces separate twelve words.
        EXPECT_EQ(std::count(mnemonic.begin(), mnemonic.end(), ' '), 11);
        seen.insert(mnemonic);
    }
    // Twelve words carry 128 bits of entropy, so a repeat among eight phrases means the randomness
    // is broken, not bad luck.
    EXPECT_EQ(seen.size(), 8u);
}

TEST(Wallet, Slip10Ed25519Vector1) {
    const auto seed = FromHex("000102030405060708090a0b0c0d0e0f");
    // Path elements are written without the hardened bit, which DerivePath adds: {0, 1, 2} means
    // m/0'/1'/2'. The empty path yields the master key itself.
    const struct {
        std::vector<std::uint32_t> path;
        const char* chainCode;
        const char* privateKey;
        const char* publicKey;
    } cases[] = {
        {{},
         "90046a93de5380a72b5e45010748567d5ea02bbf6522f979e05c0d8d8ca9fffb",
         "2b4be7f19ee27bbf30c667b642d5f4aa69fd169872f8fc3059c08ebae2eb19e7",
         "a4b2856bfec510abab89753fac1ac0e1112364e7d250545963f135f2a33188ed"},
        {{0},
         "8b59aa11380b624e81507a27fedda59fea6d0b779a778918a2fd3590e16e9c69",
         "68e0fe46dfb67e368c75379acec591dad19df3cde26e63b93a8e704f1dade7a3",
         "8c8a13df77a28f3445213a0f432fde644acaa215fc72dcdf300d5efaa85d350c"},
        {{0, 1, 2},
         "2e69929e00b5ab250f49c3fb1c12f252de4fed2c1db88387094a0f8c4c9ccd6c",
         "92a5b23c0b8a99e37d07df3fb9966917f5d06e02ddbd909c7e184371463e9fc9",
         "ae98736566d30ed0e9d2f4486a64bc95740d89c7db33f52121f8ea8f76ff0fc1"},
    };
    for (const auto& c : cases) {
        const auto key = Wallet::DerivePath(seed, c.path);
        EXPECT_EQ(platform::Crypto::Hex(key.chainCode), c.chainCode);
        EXPECT_EQ(platform::Crypto::Hex(key.privateKey), c.privateKey);
        EXPECT_EQ(platform::Crypto::Hex(Wallet::Ed25519PublicKey(key.privateKey)), c.publicKey);
    }
    // Index 0x80000000 already has the hardened bit set, so it is refused rather than hardened
    // twice.
    EXPECT_THROW(Wallet::DeriveHardened(Wallet::MasterKey(seed), 0x80000000u), platform::PlatformError);
}

TEST(Wallet, Base58RoundTripsIncludingLeadingZeros) {
    // Each leading zero byte becomes one "1", which a plain number conversion would lose. The rest
    // is base 58: 0x61 is 97 = 1 x 58 + 39, and digits 1 and 39 are "2" and "g".
    const struct {
        const char* hex;
        const char* text;
    } cases[] = {
        {"", ""},
        {"00", "1"},
        {"0000", "11"},
        {"61", "2g"},
        {"626262", "a3gV"},
        {"00000000000000000000", "1111111111"},
        {"00eb15231dfceb60925886b67d065299925915aeb172c06647", "1NS17iag9jJgTHD1VXjvLCEnZuQ3rJDE9L"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Wallet::Base58Encode(FromHex(c.hex)), c.text);
        EXPECT_EQ(platform::Crypto::Hex(Wallet::Base58Decode(c.text)), c.hex);
    }
    // Base58 leaves out these four characters because they look alike.
    EXPECT_THROW(Wallet::Base58Decode("0OIl"), platform::PlatformError);
    const auto account = Wallet::AccountFromMnemonic(kAbandon, "");
    EXPECT_EQ(account.publicKey.size(), 32u);
    // The address is the Base58 text of the bare public key, with no prefix or checksum.
    EXPECT_EQ(Wallet::Base58Decode(account.address), account.publicKey);
}

} // namespace
