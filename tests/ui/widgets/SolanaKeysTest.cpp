// Solana keys as the token label uses them: base-58 keys, the curve check behind program-derived
// addresses (published vectors), and the associated token account rule.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/widgets/SolanaKeys.h"

namespace {

using namespace ui::SolanaKeys;

// Copies the bytes as they stand, with no terminator, so Seed("") is a seed of length 0 and "☉"
// becomes its three UTF-8 bytes.
std::vector<std::uint8_t> Seed(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(SolanaKeysTest, Base58KeysReadBackAndBadTextsAreRefused) {
    // The text of 32 ones is the edge case: a leading 1 in base 58 stands for one zero byte, so
    // the key is 32 zero bytes, and both directions have to keep leading zeros for the text to
    // come back unchanged.
    for (const char* text : {kTokenProgramId, kAssociatedTokenProgramId, "11111111111111111111111111111111",
                             "BPFLoader1111111111111111111111111111111111"}) {
        const auto key = ParsePublicKey(text);
        ASSERT_TRUE(key) << text;
        EXPECT_EQ(ToBase58(*key), text);
    }
    // Each text breaks a different rule: no characters, characters outside the base-58 alphabet,
    // too few bytes, one character too many, and a whole key followed by a space and more text.
    for (const char* bad : {"", "0OIl", "abc", "TokenkegQfeZyiNwAJbNbGKPFXCWuBvf9Ss623VQ5DAA",
                            "TokenkegQfeZyiNwAJbNbGKPFXCWuBvf9Ss623VQ5DA TokenkegQfeZyiNwAJbNbGKP"})
        EXPECT_FALSE(ParsePublicKey(bad)) << bad;
}

TEST(SolanaKeysTest, ProgramAddressesMatchThePublishedVectors) {
    const PublicKey program = *ParsePublicKey("BPFLoader1111111111111111111111111111111111");
    const PublicKey seedKey = *ParsePublicKey("SeedPubey1111111111111111111111111111111111");
    const struct {
        std::vector<std::vector<std::uint8_t>> seeds;
        const char* address;
    } cases[] = {
        {{Seed(""), {1}}, "3gF2KMe9KiC6FNVBmfg9i267aMPvK37FewCip4eGBFcT"},
        {{Seed("☉")}, "7ytmC1nT1xY4RfxCV2ZgyA7UakC93do5ZdyhdF3EtPj7"},
        {{Seed("Talking"), Seed("Squirrels")}, "HwRVBufQ4haG5XSgpspwKtNd3PC9GM9m1196uJW36vds"},
        {{{seedKey.begin(), seedKey.end()}}, "GUs5qLUfsEHkcMB9T38vjr18ypEhRuNWiePW2LoK4E3K"},
    };
    for (const auto& c : cases) {
        // The result is empty when a seed is too long or the hash lands on the curve, so it is
        // asserted before it is dereferenced.
        const auto address = CreateProgramAddress(c.seeds, program);
        ASSERT_TRUE(address) << c.address;
        EXPECT_EQ(ToBase58(*address), c.address);
    }
    // A seed may hold at most 32 bytes, so 33 is the first length to be refused.
    EXPECT_FALSE(CreateProgramAddress({std::vector<std::uint8_t>(33, 1)}, program));
}

TEST(SolanaKeysTest, RealKeysAreOnTheCurveAndDerivedAddressesAreNot) {
    // The base point of ed25519 (y = 4/5) is on the curve; y = 2 is not.
    PublicKey basePoint{};
    // An encoded point is its y in little-endian order with the sign of x in the top bit, so 0x58
    // is the lowest byte and the clear top bit of the last 0x66 selects the even x.
    const std::uint8_t encoded[] = {0x58, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66,
                                    0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66,
                                    0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66};
    std::copy(std::begin(encoded), std::end(encoded), basePoint.begin());
    EXPECT_TRUE(IsOnCurve(basePoint));
    PublicKey two{};
    two[0] = 2;
    EXPECT_FALSE(IsOnCurve(two));

    const PublicKey wallet = *ParsePublicKey("SeedPubey1111111111111111111111111111111111");
    // The derivation only hashes the 32 bytes of each key, so a program id can stand in for a
    // mint.
    const PublicKey mint = *ParsePublicKey(kTokenProgramId);
    const PublicKey account = AssociatedTokenAddress(wallet, mint);
    // An address off the curve has no private key, which is why the derivation has to go on until
    // it finds one.
    EXPECT_FALSE(IsOnCurve(account));
    EXPECT_EQ(AssociatedTokenAddress(wallet, mint), account);
    // Wallet and mint are separate seeds, so swapping them has to give another account.
    EXPECT_NE(AssociatedTokenAddress(mint, wallet), account);
}

} // namespace
