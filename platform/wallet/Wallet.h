#pragma once
// The wallet library: BIP39 English mnemonics (generation from the strong random source,
// checksum validation, the seed by PBKDF2-HMAC-SHA512 with 2048 rounds), SLIP-0010 Ed25519
// derivation along hardened paths (HMAC-SHA512 through OpenSSL), Ed25519 public keys through
// OpenSSL's raw-key interface, and Base58 texts of keys. The default account lies at
// m/44'/501'/0'/0'. Mnemonics and seeds are secrets: nothing here logs them, and errors never
// quote them. Stateless; any thread.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::Wallet {

using Bytes = std::vector<std::uint8_t>;

// The 2048 words, in list order.
const std::vector<std::string>& EnglishWords();

// A mnemonic of `words` words (12, 15, 18, 21 or 24) from fresh entropy.
std::string GenerateMnemonic(std::size_t words = 12);
// The mnemonic of the given entropy (16 to 32 bytes, a multiple of 4).
std::string EntropyToMnemonic(const Bytes& entropy);
// Whether every word is in the list and the checksum matches (single spaces between words).
bool IsValidMnemonic(std::string_view mnemonic);
// The 64-byte seed; `passphrase` is used as given (ASCII texts need no normalisation).
Bytes MnemonicToSeed(std::string_view mnemonic, std::string_view passphrase);

struct ExtendedKey {
    Bytes privateKey; // 32 bytes
    Bytes chainCode;  // 32 bytes
};

// SLIP-0010 Ed25519: the master key of a seed, then hardened children (indexes below 2^31;
// the hardened bit is added). Raises PlatformError for a seed outside 16 to 64 bytes.
ExtendedKey MasterKey(const Bytes& seed);
ExtendedKey DeriveHardened(const ExtendedKey& parent, std::uint32_t index);
ExtendedKey DerivePath(const Bytes& seed, const std::vector<std::uint32_t>& hardenedPath);
// The Ed25519 public key (32 bytes) of a 32-byte private key.
Bytes Ed25519PublicKey(const Bytes& privateKey);

// m/44'/501'/0'/0'.
const std::vector<std::uint32_t>& DefaultAccountPath();

struct Account {
    Bytes privateKey;
    Bytes publicKey;
    std::string address; // Base58 of the public key
};
Account AccountFromMnemonic(std::string_view mnemonic, std::string_view passphrase);

std::string Base58Encode(const Bytes& bytes);
// Raises PlatformError for a character outside the Base58 alphabet or a text over 1024 bytes.
Bytes Base58Decode(std::string_view text);

} // namespace platform::Wallet
