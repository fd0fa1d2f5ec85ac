/*
 * Turns entropy into a recovery phrase, and a phrase into a key pair with its Base58 address. On
 * the way to an account the phrase is checked, stretched to a 64-byte seed, hashed to a master key
 * and walked down the default path one hardened step at a time; the last private key gives the
 * public key, whose text is the address. The word list and the default path are built on first use
 * and then only read.
 */
#include "platform/wallet/Wallet.h"

#include <algorithm>
#include <memory>
#include <sstream>

#include <openssl/evp.h>

#include "platform/PlatformError.h"
#include "platform/crypto/Crypto.h"

namespace platform::detail {
extern const char* const kBip39EnglishText;
} // namespace platform::detail

namespace platform::Wallet {

namespace {

// Top bit of a 32-bit index, so plain indexes stay below it and DeriveHardened can set it without
// losing a bit.
constexpr std::uint32_t kHardened = 0x80000000u;
constexpr char kBase58[] = "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz";

std::vector<std::string> ReadWordList() {
    std::vector<std::string> words;
    std::istringstream in(detail::kBip39EnglishText);
    std::string word;
    while (std::getline(in, word)) {
        // Strips line ends of either style and trailing spaces, which would otherwise make each
        // lookup of the word fail.
        while (!word.empty() && (word.back() == '\r' || word.back() == ' '))
            word.pop_back();
        if (!word.empty())
            words.push_back(word);
    }
    // The count must be 2048 because a word stands for 11 bits (2^11), and the order matters
    // because IsValidMnemonic searches by bisection.
    if (words.size() != 2048 || !std::is_sorted(words.begin(), words.end()))
        throw PlatformError("The embedded BIP39 word list is not 2048 sorted words");
    return words;
}

// Splits at each single space without merging runs, so a double, leading or trailing space yields
// an empty word, which the list lookup then refuses.
std::vector<std::string> SplitWords(std::string_view mnemonic) {
    std::vector<std::string> words;
    std::size_t begin = 0;
    while (begin <= mnemonic.size()) {
        const std::size_t space = mnemonic.find(' ', begin);
        words.emplace_back(
            mnemonic.substr(begin, space == std::string_view::npos ? std::string_view::npos : space - begin));
        if (space == std::string_view::npos)
            break;
        begin = space + 1;
    }
    return words;
}

} // namespace

const std::vector<std::string>& EnglishWords() {
    // Built once, on the first call; if ReadWordList throws, the next call tries again.
    static const std::vector<std::string> words = ReadWordList();
    return words;
}

std::string EntropyToMnemonic(const Bytes& entropy) {
    if (entropy.size() < 16 || entropy.size() > 32 || entropy.size() % 4 != 0)
        throw PlatformError("BIP39 entropy must be 16 to 32 bytes, a multiple of 4");
    // The checksum is the first bits of this digest, one for every 32 bits of entropy.
    const Bytes digest =
        Crypto::Sha256(std::string_view(reinterpret_cast<const char*>(entropy.data()), entropy.size()));
    const std::size_t entropyBits = entropy.size() * 8;
    const std::size_t checksumBits = entropyBits / 32;
    // Reads entropy and checksum as one bit string, highest bit of each byte first. With 16 bytes,
    // indexes 0 to 127 come from the entropy and 128 to 131 from the digest.
    auto bit = [&](std::size_t index) {
        const std::uint8_t byte =
            index < entropyBits ? entropy[index / 8] : digest[(index - entropyBits) / 8];
        return (byte >> (7 - index % 8)) & 1;
    };
    std::string mnemonic;
    // 16 bytes give 128 + 4 = 132 bits, so 12 words; the last one mixes 7 entropy bits with the 4
    // checksum bits.
    for (std::size_t word = 0; word < (entropyBits + checksumBits) / 11; ++word) {
        std::size_t index = 0;
        for (std::size_t i = 0; i < 11; ++i)
            index = (index << 1) | static_cast<std::size_t>(bit(word * 11 + i));
        if (!mnemonic.empty())
            mnemonic += ' ';
        mnemonic += EnglishWords()[index];
    }
    return mnemonic;
}

std::string GenerateMnemonic(std::size_t words) {
    if (words < 12 || words > 24 || words % 3 != 0)
        throw PlatformError("A BIP39 mnemonic has 12, 15, 18, 21 or 24 words");
    // Of every 33 phrase bits 32 are entropy: 12 words are 132 bits, 128 of them entropy, so 16
    // bytes; 24 words need 32. The multiplications come first so that the integer divisions leave
    // no remainder.
    return EntropyToMnemonic(Crypto::RandomBytes(words * 11 * 32 / 33 / 8));
}

bool IsValidMnemonic(std::string_view mnemonic) {
    // List words have at most 8 letters, so 24 of them with spaces fit in 216 characters; longer
    // text is refused before it is split.
    if (mnemonic.size() > 24 * 9)
        return false;
    const std::vector<std::string> words = SplitWords(mnemonic);
    if (words.size() < 12 || words.size() > 24 || words.size() % 3 != 0)
        return false;
    const auto& list = EnglishWords();
    std::vector<std::uint8_t> bits;
    for (const std::string& word : words) {
        // The search returns the first word not less than this one, so an unknown word lands on a
        // neighbour and needs the equality test.
        auto found = std::lower_bound(list.begin(), list.end(), word);
        if (found == list.end() || *found != word)
            return false;
        const auto index = static_cast<std::size_t>(found - list.begin());
        // Highest bit first, the order in which EntropyToMnemonic assembles an index.
        for (int i = 10; i >= 0; --i)
            bits.push_back(static_cast<std::uint8_t>((index >> i) & 1));
    }
    // Drops the checksum bits at the end: 132 bits leave 128. They are not compared here but
    // through the phrase built below.
    const std::size_t entropyBits = bits.size() * 32 / 33;
    Bytes entropy(entropyBits / 8, 0);
    for (std::size_t i = 0; i < entropyBits; ++i)
        entropy[i / 8] = static_cast<std::uint8_t>(entropy[i / 8] | (bits[i] << (7 - i % 8)));
    // Encoding the entropy again recomputes the checksum, so a wrong one shows up as a different
    // last word.
    return EntropyToMnemonic(entropy) == mnemonic;
}

// Does not check the phrase: any text gives a seed, so a mistyped phrase or passphrase leads to
// another account, not to an error. AccountFromMnemonic validates the phrase first.
Bytes MnemonicToSeed(std::string_view mnemonic, std::string_view passphrase) {
    return Crypto::Pbkdf2Sha512(mnemonic, "mnemonic" + std::string(passphrase), 2048, 64);
}

ExtendedKey MasterKey(const Bytes& seed) {
    if (seed.size() < 16 || seed.size() > 64)
        throw PlatformError("A SLIP-0010 seed must be 16 to 64 bytes");
    const std::string curve = "ed25519 seed";
    const Bytes digest = Crypto::HmacSha512(Bytes(curve.begin(), curve.end()), seed);
    // The left half of the 64-byte digest is the key, the right half the chain code that keys the
    // next derivation step.
    return {Bytes(digest.begin(), digest.begin() + 32), Bytes(digest.begin() + 32, digest.end())};
}

ExtendedKey DeriveHardened(const ExtendedKey& parent, std::uint32_t index) {
    if (index >= kHardened)
        throw PlatformError("A hardened index must be below 2^31 (the hardened bit is added)");
    const std::uint32_t hardened = index | kHardened;
    if (parent.privateKey.size() != 32)
        throw PlatformError("A SLIP-0010 parent key is 32 bytes");
    // 0x00 || private key || index, big-endian.
    Bytes data(1 + 32 + 4, 0);
    // Byte 0 stays zero, the key fills bytes 1 to 32 and the index bytes 33 to 36; index 44
    // becomes 80 00 00 2c.
    std::copy(parent.privateKey.begin(), parent.privateKey.end(), data.begin() + 1);
    for (std::size_t i = 0; i < 4; ++i)
        data[33 + i] = static_cast<std::uint8_t>((hardened >> (24 - 8 * i)) & 0xff);
    const Bytes digest = Crypto::HmacSha512(parent.chainCode, data);
    return {Bytes(digest.begin(), digest.begin() + 32), Bytes(digest.begin() + 32, digest.end())};
}

// Each step needs both halves of the previous result, so the order of the path matters; an empty
// path returns the master key.
ExtendedKey DerivePath(const Bytes& seed, const std::vector<std::uint32_t>& hardenedPath) {
    ExtendedKey key = MasterKey(seed);
    for (std::uint32_t index : hardenedPath)
        key = DeriveHardened(key, index);
    return key;
}

Bytes Ed25519PublicKey(const Bytes& privateKey) {
    if (privateKey.size() != 32)
        throw PlatformError("An Ed25519 private key is 32 bytes");
    // The smart pointer frees the OpenSSL key on each way out, including the throw below.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, privateKey.data(), privateKey.size()),
        EVP_PKEY_free);
    Bytes publicKey(32);
    // In and out: the buffer's capacity going in, the bytes written coming out.
    std::size_t length = publicKey.size();
    if (!key || EVP_PKEY_get_raw_public_key(key.get(), publicKey.data(), &length) != 1 || length != 32)
        throw PlatformError("The Ed25519 public key cannot be computed");
    return publicKey;
}

const std::vector<std::uint32_t>& DefaultAccountPath() {
    // Plain numbers without the hardened bit, since DeriveHardened adds it and refuses an index
    // that already has it.
    static const std::vector<std::uint32_t> path = {44, 501, 0, 0};
    return path;
}

Account AccountFromMnemonic(std::string_view mnemonic, std::string_view passphrase) {
    if (!IsValidMnemonic(mnemonic))
        throw PlatformError("The recovery phrase is not a valid BIP39 English mnemonic");
    const ExtendedKey key = DerivePath(MnemonicToSeed(mnemonic, passphrase), DefaultAccountPath());
    Account account;
    account.privateKey = key.privateKey;
    account.publicKey = Ed25519PublicKey(key.privateKey);
    account.address = Base58Encode(account.publicKey);
    return account;
}

std::string Base58Encode(const Bytes& bytes) {
    std::size_t zeros = 0;
    // Leading zero bytes vanish in the number's value, so they are counted and written as one '1'
    // each: 00 00 01 becomes "112".
    while (zeros < bytes.size() && bytes[zeros] == 0)
        ++zeros;
    // Base-256 to base-58 by repeated division; digits little-endian.
    std::vector<std::uint8_t> digits;
    for (std::size_t i = zeros; i < bytes.size(); ++i) {
        std::uint32_t carry = bytes[i];
        // Multiplies the number so far by 256 and adds the new byte. For 01 00 the digits go from
        // [1] to 256 = 4 * 58 + 24, stored as [24, 4] and written "5R".
        for (std::uint8_t& digit : digits) {
            carry += static_cast<std::uint32_t>(digit) << 8;
            digit = static_cast<std::uint8_t>(carry % 58);
            carry /= 58;
        }
        while (carry > 0) {
            digits.push_back(static_cast<std::uint8_t>(carry % 58));
            carry /= 58;
        }
    }
    std::string text(zeros, '1');
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit)
        text += kBase58[*digit];
    return text;
}

Bytes Base58Decode(std::string_view text) {
    // The work grows with the square of the length, so the length is bounded before the loops.
    if (text.size() > 1024)
        throw PlatformError("A Base58 text is longer than 1024 characters");
    std::size_t ones = 0;
    while (ones < text.size() && text[ones] == '1')
        ++ones;
    std::vector<std::uint8_t> bytes; // little-endian
    for (std::size_t i = ones; i < text.size(); ++i) {
        // Searches just the 58 digits, so the array's closing NUL is not taken for a digit.
        const char* at = std::char_traits<char>::find(kBase58, 58, text[i]);
        if (!at)
            throw PlatformError("A Base58 text holds a character outside its alphabet");
        std::uint32_t carry = static_cast<std::uint32_t>(at - kBase58);
        // The reverse of the encoder: times 58 plus the new digit. "5R" gives 4, then 4 * 58 + 24
        // = 256, stored as [0, 1] and returned as 01 00.
        for (std::uint8_t& byte : bytes) {
            carry += static_cast<std::uint32_t>(byte) * 58;
            byte = static_cast<std::uint8_t>(carry & 0xff);
            carry >>= 8;
        }
        while (carry > 0) {
            bytes.push_back(static_cast<std::uint8_t>(carry & 0xff));
            carry >>= 8;
        }
    }
    Bytes result(ones, 0);
    result.insert(result.end(), bytes.rbegin(), bytes.rend());
    return result;
}

} // namespace platform::Wallet
